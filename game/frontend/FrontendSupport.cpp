/*
 * Helpers shared by the menu screens; each reports a missing piece through the calling component
 * and returns, so the screen goes on without it.
 */
#include "game/frontend/FrontendSupport.h"

#include "game/ads/AdsManager.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

AdsManager* adsManager(const eng::Component& caller)
{
    // Looked up on each call rather than kept. Callers must test the result for nullptr.
    AdsManager* ads = AdsManager::instance();
    if (!ads) {
        caller.reportFault("the scene holds no AdsManager; the ad is skipped");
    }
    return ads;
}

void playClick(const eng::Component& caller, const eng::ComponentRef<eng::AudioSource>& source,
               const eng::AudioClipRef& clip)
{
    eng::AudioSource* player = source.get();
    if (!player) {
        caller.reportFault("there is no AudioSource on this object to play the click");
        return;
    }
    // The source is tested first, so when both are missing the error line names the AudioSource
    // alone.
    if (!clip) {
        caller.reportFault("buttonSound is not set");
        return;
    }
    player->playOneShot(clip);
}

void setActiveChecked(const eng::Component& caller, const eng::ObjectRef& object, bool active,
                      const std::string& what)
{
    eng::GameObject* target = object.get();
    if (!target) {
        // `what` opens the error line: "loading" gives "loading is not set".
        caller.reportFault(what + " is not set");
        return;
    }
    target->setActive(active);
}

} // namespace sniper
