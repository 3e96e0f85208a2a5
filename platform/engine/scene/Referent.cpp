/*
 * Lends out one shared block per target until cut, after which link starts a fresh one.
 */
#include "platform/engine/scene/Referent.h"

namespace eng {

RefLink Referent::link(void* self)
{
    if (!block_) {
        // The 1 is this referent's own hold, dropped in cut.
        block_ = new RefLink::Block{self, 1};
    }
    return RefLink(block_);
}

void Referent::cut()
{
    if (block_) {
        block_->target = nullptr;
        RefLink::release(block_);
        block_ = nullptr;
    }
}

} // namespace eng
