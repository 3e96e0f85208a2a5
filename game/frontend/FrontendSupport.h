#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
}

namespace sniper {

class AdsManager;

// The ad manager of the running scene, or nullptr with an error line from
// `caller` when the scene holds none: the screen then carries on without the ad.
AdsManager* adsManager(const eng::Component& caller);

// A control's click: `clip` once on `source`. A screen without either is
// faulty level data and stays silent.
void playClick(const eng::Component& caller, const eng::ComponentRef<eng::AudioSource>& source,
               const eng::AudioClipRef& clip);

// Activation of a level-data entry that may be missing or removed: an error
// line from `caller` naming `what` instead of a crash.
void setActiveChecked(const eng::Component& caller, const eng::ObjectRef& object, bool active,
                      const std::string& what);

} // namespace sniper
