#pragma once

#include "platform/engine/scene/RefLink.h"

namespace eng {

// What handles point at: every object and component carries one. The shared
// block is made when the first handle points here, so an object nobody
// refers to costs one null pointer.
class Referent {
public:
    Referent() = default;
    ~Referent() { cut(); }
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;

    // A hold on the block, which reads `self` until `cut`.
    RefLink link(void* self);
    // Every handle made so far reads nullptr from now on.
    void cut();

private:
    RefLink::Block* block_ = nullptr;
};

} // namespace eng
