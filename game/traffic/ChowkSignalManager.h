#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Routine.h"

namespace sniper {

// The traffic lights of one road junction. The junction's children are its
// signal posts (post 0 first); each post's children 0, 1 and 2 are its red,
// yellow and green lamps. The green right of way goes round the posts, with
// both the post losing it and the post about to get it on yellow in between.
class ChowkSignalManager : public eng::Component {
public:
    // 3: a three-way junction; anything else: a four-way crossing.
    std::int32_t signalChowkType = 3;
    // Green of posts 0 and 2.
    float greenLightDelay = 0.0f;
    float YellowLightDelay = 0.0f;
    // Green of posts 1 and 3.
    float RedLightDelay = 0.0f;

    // One pass of the cycle; it starts the next pass itself when it is done.
    eng::Routine StartSignal();

protected:
    void onStarted() override;
    void onDisabled() override;

private:
    // The posts a pass with this type switches, and whether the junction has
    // them all, each with its three lamps.
    static int postsFor(std::int32_t chowkType);
    bool layoutFits(int posts) const;
    void lightPost(int post, int lamp);
};

} // namespace sniper
