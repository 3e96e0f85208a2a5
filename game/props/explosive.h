#pragma once

#include "game/props/crate.h"

namespace sniper {

// A barrel that blasts wear down: it bursts as a box does, and into a blast
// of its own as well.
class explosive : public crate {
public:
    eng::TemplateRef explosion;

protected:
    void burstExtras(const eng::Vec3& here) override;
};

} // namespace sniper
