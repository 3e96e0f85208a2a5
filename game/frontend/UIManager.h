#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/GunType.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace eng {
class AudioSource;
class Text;
} // namespace eng

namespace sniper {

class BriefMessage;

// The weapon shop ("_UIManager" in scene files): browse the guns of three
// categories, buy one with coins, and go on with the gun on show, which the
// mission state remembers for the next mission. Its handlers are on the hub
// only while it is enabled.
class UIManager : public eng::Component {
public:
    // The models of the category on show: a copy of one category array.
    std::vector<eng::ObjectRef> gunsArray;
    // One picture per gun number, whatever the category.
    std::vector<eng::ObjectRef> sniperSprites;
    // The gun on show in gunsArray.
    std::int32_t i = 0;
    // How many entries the last category copy held.
    std::int32_t guns = 0;
    std::vector<eng::ObjectRef> snipersArray;
    std::vector<eng::ObjectRef> riflesArray;
    std::vector<eng::ObjectRef> PistolsArray;
    eng::ComponentRef<eng::Text> priceText;
    // Goes on to the level selection; shown for owned guns.
    eng::ObjectRef nextButton;
    eng::ObjectRef lockImage;
    eng::ComponentRef<eng::Text> totalCoinsText;
    eng::ObjectRef buyButton;
    // The stored key of the gun on show.
    std::string gunPref;
    // The price of the gun on show; the price table sets it for the guns it lists.
    std::int32_t gunPrice = 0;
    eng::AudioClipRef buttonSound;
    // The audio source on this object, found at start.
    eng::ComponentRef<eng::AudioSource> audioSource;
    // Says how many coins a Buy lacked; optional.
    eng::ComponentRef<BriefMessage> shortfallMessage;

    void NextGun();
    void PrevGun();
    void PistolsSelect();
    void SnipersSelect();
    void RiflesSelect();
    void NextWeaponSelection();
    void Back();
    void buyClick();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;

private:
    void click();
    void selectCategory(GunType type, const std::vector<eng::ObjectRef>& models);
    void copyCategory(const std::vector<eng::ObjectRef>& models);
    void showOnlyGun(std::int32_t index);
    void showPicture(std::int32_t number);
    void applyPriceTable();
    void showOwnership(bool owned);
    void sayCoinsMissing(std::int32_t balance) const;
    void reportMissingDisplays() const;
};

} // namespace sniper
