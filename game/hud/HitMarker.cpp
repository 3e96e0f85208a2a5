/*
 * Flashes one of two markers for a hit and hides it again once a countdown runs out. Show() sets
 * the countdown, switches the markers and plays the matching clip; onFrame() then takes real time
 * off until it is spent.
 */
#include "game/hud/HitMarker.h"

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void HitMarker::onStarted() { setShown(false, false); }

void HitMarker::Show(bool head)
{
    // Set afresh, not added to, so a second hit during the display restarts the full time.
    left_ = showSeconds;
    setShown(!head, head);
    const eng::AudioClipRef& clip = head ? headSound : bodySound;
    auto* source = getComponent<eng::AudioSource>();
    if (clip && source) {
        source->playOneShot(clip);
    }
}

void HitMarker::onFrame()
{
    if (left_ <= 0.0f) {
        return;
    }
    left_ -= time().unscaledDeltaTime;
    // With 0.35 s and frames of 0.1 s the rest goes 0.25, 0.15, 0.05, -0.05, so the fourth frame
    // hides the marker.
    if (left_ <= 0.0f) {
        setShown(false, false);
    }
}

void HitMarker::setShown(bool body, bool head)
{
    if (eng::GameObject* marker = bodyMarker.get()) {
        marker->setActive(body);
    }
    if (eng::GameObject* marker = headMarker.get()) {
        marker->setActive(head);
    }
}

namespace {
const eng::Registration<HitMarker> registration("HitMarker", [](eng::TypeBuilder<HitMarker>& t) {
    t.field("bodyMarker", &HitMarker::bodyMarker)
        .field("headMarker", &HitMarker::headMarker)
        .field("bodySound", &HitMarker::bodySound)
        .field("headSound", &HitMarker::headSound)
        .field("showSeconds", &HitMarker::showSeconds)
        .method("Show", &HitMarker::Show);
});
} // namespace

} // namespace sniper
