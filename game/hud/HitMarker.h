#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The sign that a shot landed on a target, at the aim point: a marker for a
// body and one of its own for a head, each with its tick. Animals take two or
// three hits and a soldier can live through a head shot, so every hit shows,
// not only the kill. It counts real seconds, so it also fades on a frozen
// screen and behind the bullet camera.
class HitMarker : public eng::Component {
public:
    eng::ObjectRef bodyMarker;
    eng::ObjectRef headMarker;
    eng::AudioClipRef bodySound;
    eng::AudioClipRef headSound;
    float showSeconds = 0.35f;

    // Shows the marker of a body hit, or of a head hit, from now.
    void Show(bool head);

    // The object name the weapon finds it by.
    static constexpr const char* kName = "HitMarker";

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void setShown(bool body, bool head);
    float left_ = 0.0f;
};

} // namespace sniper
