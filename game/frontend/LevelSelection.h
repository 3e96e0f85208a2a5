#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
}

namespace sniper {

// The mission cards, one on show at a time: browse, see the locks, unlock a
// card with a rewarded video, and Play the card on show. Its controls call it
// directly; there is no hub in between.
//
// Scene contract: card k (mission k + 1) has its lock overlay as first child,
// and the overlay has the watch-a-video badge as its first child.
class LevelSelection : public eng::Component {
public:
    // Shown only for unlocked missions while browsing.
    eng::ObjectRef playButton;
    // Shown while the mission scene loads.
    eng::ObjectRef loading;
    eng::AudioClipRef buttonSound;
    // The audio source on this object, found at start.
    eng::ComponentRef<eng::AudioSource> aud;
    // The unlock count read at start.
    std::int32_t lastunlock = 0;
    std::vector<eng::ObjectRef> levels;
    // One highlight per card.
    std::vector<eng::ObjectRef> hover;
    // The stored key of the card the lock refresh is at.
    std::string levelNumber;
    // The card on show.
    std::int32_t i = 0;

    // The card to open on, once, instead of the first: a mission's Next asks
    // for the mission after the one just won, so its card is the one on show.
    static inline std::int32_t cardOnArrival = -1;

    // `lvl` counts from 1.
    void LevelSelected(int lvl);
    void Play();
    void Back();
    void NextLevel();
    void PrevLevel();
    // `levelNumber` counts from 0.
    void WatchVideoToUnlock(int levelNumber);
    void LockingLevel();

protected:
    void onStarted() override;

private:
    void click();
    void showOnly(std::int32_t card);
    void showPlayForSelection();
    // The card's lock overlay, or nullptr with an error line.
    eng::GameObject* lockOverlay(std::size_t card) const;
    eng::GameObject* videoBadge(std::size_t card) const;
    void unlockFirstCards();
    // The card to show first, taking up `cardOnArrival`.
    std::int32_t firstCard();
    int cardCount() const { return static_cast<int>(levels.size()); }
};

} // namespace sniper
