/*
 * Runs the weapon shop from events and a redraw on every frame. The handlers change the choice,
 * held both as `i`, the index into gunsArray, and as the gun type and number in Constants. onFrame
 * reads Constants and the stored settings afresh, works out gunPrice and gunPref, and updates the
 * price, balance and ownership displays, so the handlers leave those alone. buyClick then spends
 * by the gunPrice and gunPref held at that moment. Ownership is a stored 1 under the gun's key.
 */
#include "game/frontend/UIManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "game/ads/AdsManager.h"
#include "game/frontend/BriefMessage.h"
#include "game/frontend/FrontendSupport.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/state/StoredKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

namespace {

// Only these guns have a fixed price; any other keeps the price set last.
std::optional<std::int32_t> listedPrice(GunType type, std::int32_t number)
{
    if (type != GunType::Sniper) {
        return std::nullopt;
    }
    // Numbers count from 0 within a category, so the first sniper, which onStarted marks as owned,
    // has no listed price.
    switch (number) {
    case 1:
        return 2000;
    case 2:
        return 4000;
    case 3:
        return 5000;
    default:
        return std::nullopt;
    }
}

// An amount of 2000 reads "2000 $", for the price and the balance alike.
void setText(eng::Text& text, std::int32_t amount) { text.text = std::to_string(amount) + " $"; }

} // namespace

// Each subscription needs its twin in onDisabled with the same handler and object; one left out
// there would keep a disabled shop on the hub.
void UIManager::onEnabled()
{
    EventManager::NextGun.subscribe<&UIManager::NextGun>(this);
    EventManager::PrevGun.subscribe<&UIManager::PrevGun>(this);
    EventManager::PistolsSelect.subscribe<&UIManager::PistolsSelect>(this);
    EventManager::SniperSelect.subscribe<&UIManager::SnipersSelect>(this);
    EventManager::RiflesSelect.subscribe<&UIManager::RiflesSelect>(this);
    EventManager::NextWeaponSelection.subscribe<&UIManager::NextWeaponSelection>(this);
    EventManager::Back.subscribe<&UIManager::Back>(this);
    EventManager::buyClick.subscribe<&UIManager::buyClick>(this);
}

void UIManager::onDisabled()
{
    EventManager::NextGun.unsubscribe<&UIManager::NextGun>(this);
    EventManager::PrevGun.unsubscribe<&UIManager::PrevGun>(this);
    EventManager::PistolsSelect.unsubscribe<&UIManager::PistolsSelect>(this);
    EventManager::SniperSelect.unsubscribe<&UIManager::SnipersSelect>(this);
    EventManager::RiflesSelect.unsubscribe<&UIManager::RiflesSelect>(this);
    EventManager::NextWeaponSelection.unsubscribe<&UIManager::NextWeaponSelection>(this);
    EventManager::Back.unsubscribe<&UIManager::Back>(this);
    EventManager::buyClick.unsubscribe<&UIManager::buyClick>(this);
}

// The remembered gun number is kept: a second visit opens on the first
// sniper while the number (and the gun of the next mission) is still the
// last one shown, until the player browses.
void UIManager::onStarted()
{
    Constants& state = Constants::of(*this);
    audioSource = getComponent<eng::AudioSource>();
    state.constSelectedGunType = GunType::Sniper;
    gunPref = keys::gun(state.constSelectedGunType, state.constSelectedGunNumber);
    // Whatever the scene put in gunsArray is hidden before copyCategory replaces the list, as
    // these entries can't be reached through it afterwards.
    for (const eng::ObjectRef& gun : gunsArray) {
        setActiveChecked(*this, gun, false, "a gunsArray entry");
    }
    copyCategory(snipersArray);
    if (!gunsArray.empty()) {
        setActiveChecked(*this, gunsArray.front(), true, "gunsArray entry 0");
    }

    eng::Settings& stored = engine().settings();
    const std::string firstSniper = keys::gun(GunType::Sniper, 0);
    // The first sniper is given to a player who has no entry for it yet. The key is tested first
    // so that a value already stored, here or for the coins below, is not overwritten.
    if (!stored.hasKey(firstSniper)) {
        stored.setInt(firstSniper, 1);
    }
    if (!stored.hasKey(state.totalCoins)) {
        stored.setInt(state.totalCoins, 0);
    }
    reportMissingDisplays();
}

// Called once, from onStarted, because the frame code skips an unset display without a word.
// shortfallMessage is left out of the list as it is optional.
void UIManager::reportMissingDisplays() const
{
    const std::pair<const char*, bool> displays[] = {{"priceText", bool(priceText)},
                                                     {"totalCoinsText", bool(totalCoinsText)},
                                                     {"nextButton", bool(nextButton)},
                                                     {"lockImage", bool(lockImage)},
                                                     {"buyButton", bool(buyButton)}};
    for (const auto& [name, set] : displays) {
        if (!set) {
            reportFault(fmt::format("{} is not set", name));
        }
    }
}

void UIManager::onFrame()
{
    Constants& state = Constants::of(*this);
    // The price is settled before it is written to the text below, so a newly chosen gun with a
    // listed price never shows the previous one for a frame.
    applyPriceTable();
    eng::Settings& stored = engine().settings();
    if (eng::Text* coins = totalCoinsText.get()) {
        setText(*coins, stored.getInt(state.totalCoins));
    }
    if (eng::Text* price = priceText.get()) {
        setText(*price, gunPrice);
    }
    // The key is rebuilt from the current choice before ownership is looked up. As storage is read
    // on every frame, a purchase shows on the next one without buyClick touching a button.
    gunPref = keys::gun(state.constSelectedGunType, state.constSelectedGunNumber);
    showOwnership(stored.getInt(gunPref) == 1);
}

void UIManager::applyPriceTable()
{
    Constants& state = Constants::of(*this);
    if (const auto price = listedPrice(state.constSelectedGunType, state.constSelectedGunNumber)) {
        gunPrice = *price;
    }
}

// Runs every frame: a missing text or control was reported once at start
// and is skipped quietly here, as is one removed since.
void UIManager::showOwnership(bool owned)
{
    if (nextButton) {
        nextButton->setActive(owned);
    }
    if (lockImage) {
        lockImage->setActive(!owned);
    }
    if (buyButton) {
        buyButton->setActive(!owned);
    }
    if (priceText) {
        priceText->gameObject().setActive(!owned);
    }
}

void UIManager::NextGun()
{
    Constants& state = Constants::of(*this);
    click();
    // The size is made signed before 1 is taken off: for an empty list that gives -1 and the test
    // fails, where the unsigned size would wrap to a huge number. With three guns `i` goes 0, 1, 2
    // and then stays at 2.
    if (i < static_cast<std::int32_t>(gunsArray.size()) - 1) {
        ++i;
        showOnlyGun(i);
    }
    // Written even when `i` did not move, which brings Constants back in line with the index if
    // the remembered number differed.
    state.constSelectedGunNumber = i;
    showPicture(state.constSelectedGunNumber);
}

void UIManager::PrevGun()
{
    Constants& state = Constants::of(*this);
    click();
    // Stops at the first gun instead of wrapping round to the last: from 1 it goes to 0, and from
    // 0 it stays there.
    i = std::max(i - 1, 0);
    showOnlyGun(i);
    state.constSelectedGunNumber = i;
    showPicture(state.constSelectedGunNumber);
}

void UIManager::PistolsSelect() { selectCategory(GunType::Pistol, PistolsArray); }
void UIManager::SnipersSelect() { selectCategory(GunType::Sniper, snipersArray); }
void UIManager::RiflesSelect() { selectCategory(GunType::Rifle, riflesArray); }

// No click here: the category tabs are silent. The picture stays as it was.
void UIManager::selectCategory(GunType type, const std::vector<eng::ObjectRef>& models)
{
    Constants& state = Constants::of(*this);
    state.constSelectedGunType = type;
    // The old category's models must be hidden before copyCategory drops them from gunsArray, or
    // the one on show would stay visible beside the new one.
    for (const eng::ObjectRef& gun : gunsArray) {
        setActiveChecked(*this, gun, false, "a gunsArray entry");
    }
    copyCategory(models);
    i = 0;
    state.constSelectedGunNumber = 0;
    // Calling front() on an empty vector is undefined, so an empty category stops here. The type
    // and number 0 are already in Constants by then, so the choice has changed even though no
    // model shows.
    if (gunsArray.empty()) {
        reportFault(fmt::format("the {} category has no models", gunTypeName(type)));
        return;
    }
    setActiveChecked(*this, gunsArray.front(), true, "gunsArray entry 0");
}

// `models` must not be gunsArray itself, because assign may not read from the vector it is
// filling. The callers pass one of the three category arrays, which stay unchanged.
void UIManager::copyCategory(const std::vector<eng::ObjectRef>& models)
{
    guns = static_cast<std::int32_t>(models.size());
    gunsArray.assign(models.begin(), models.end());
}

// A balance equal to the price is not enough. The gun and the balance go
// to disk in one save: a crash between two would leave the gun owned and
// the coins kept.
void UIManager::buyClick()
{
    Constants& state = Constants::of(*this);
    click();
    eng::Settings& stored = engine().settings();
    const std::int32_t balance = stored.getInt(state.totalCoins);
    // With a price of 2000, a balance of 2000 is refused and one of 2001 buys the gun and leaves 1
    // coin.
    if (gunPrice >= balance) {
        sayCoinsMissing(balance);
        return;
    }
    // A price far below zero in the scene data would take the balance past 32 bits.
    const std::int64_t left = std::int64_t{balance} - gunPrice;
    // Only the upper end needs a test, since the price is below the balance here and `left` is at
    // least 1. A balance of 100 and a price of -2147483600 would give 2147483700, above the limit
    // of 2147483647.
    if (left > std::numeric_limits<std::int32_t>::max()) {
        reportFault(fmt::format("gunPrice {} would take the balance beyond a 32-bit number", gunPrice));
        return;
    }
    stored.setInts({{gunPref, 1}, {state.totalCoins, static_cast<std::int32_t>(left)}});
}

// The player needs one coin more than the price, as a balance equal to it
// does not buy: the line names the coins that would make the next Buy work.
void UIManager::sayCoinsMissing(std::int32_t balance) const
{
    BriefMessage* message = shortfallMessage.get();
    if (!message) {
        return;
    }
    // Widened to 64 bits before subtracting, so extreme values can't overflow. A price of 4000
    // with a balance of 1500 gives 2501; equal amounts give 1, which is why the singular is
    // needed.
    const std::int64_t missing = std::int64_t{gunPrice} - balance + 1;
    message->Show(fmt::format("Need {} more {}", missing, missing == 1 ? "coin" : "coins"));
}

void UIManager::NextWeaponSelection()
{
    click();
    engine().loadScene("LevelSelection");
}

void UIManager::Back()
{
    click();
    engine().loadScene("MainMenu");
    // Going back does not depend on ads: without a manager the scene load is all that happens.
    if (AdsManager* ads = adsManager(*this)) {
        ads->ShowVideoAd();
    }
}

void UIManager::showOnlyGun(std::int32_t index)
{
    // All models go off before the index is checked, so an index out of range leaves none on show
    // and reports a fault.
    for (const eng::ObjectRef& gun : gunsArray) {
        setActiveChecked(*this, gun, false, "a gunsArray entry");
    }
    if (index < 0 || index >= static_cast<std::int32_t>(gunsArray.size())) {
        reportFault(fmt::format("gunsArray has no gun {} ({} guns)", index, gunsArray.size()));
        return;
    }
    setActiveChecked(*this, gunsArray[static_cast<std::size_t>(index)], true, fmt::format("gunsArray entry {}", index));
}

void UIManager::showPicture(std::int32_t number)
{
    for (const eng::ObjectRef& picture : sniperSprites) {
        setActiveChecked(*this, picture, false, "a sniperSprcs entry");
    }
    // The same order as in showOnlyGun: a gun number without a picture leaves no picture on show,
    // not the previous gun's.
    if (number < 0 || number >= static_cast<std::int32_t>(sniperSprites.size())) {
        reportFault(fmt::format("sniperSprcs has no picture for gun {} ({} pictures)", number, sniperSprites.size()));
        return;
    }
    setActiveChecked(*this, sniperSprites[static_cast<std::size_t>(number)], true,
                     fmt::format("sniperSprcs entry {}", number));
}

void UIManager::click() { playClick(*this, audioSource, buttonSound); }

namespace {
// The strings are separate from the member names: sniperSprites is registered as "sniperSprcs",
// the name the fault messages use too. audioSource is not listed because onStarted finds it.
const eng::Registration<UIManager> registration("_UIManager", [](eng::TypeBuilder<UIManager>& t) {
    t.field("gunsArray", &UIManager::gunsArray)
        .field("sniperSprcs", &UIManager::sniperSprites)
        .field("i", &UIManager::i)
        .field("guns", &UIManager::guns)
        .field("snipersArray", &UIManager::snipersArray)
        .field("riflesArray", &UIManager::riflesArray)
        .field("PistolsArray", &UIManager::PistolsArray)
        .field("priceText", &UIManager::priceText)
        .field("nextButton", &UIManager::nextButton)
        .field("lockImage", &UIManager::lockImage)
        .field("totalCoinsText", &UIManager::totalCoinsText)
        .field("buyButton", &UIManager::buyButton)
        .field("gunPref", &UIManager::gunPref)
        .field("gunPrice", &UIManager::gunPrice)
        .field("buttonSound", &UIManager::buttonSound)
        .field("shortfallMessage", &UIManager::shortfallMessage)
        .method("NextGun", &UIManager::NextGun)
        .method("PrevGun", &UIManager::PrevGun)
        .method("PistolsSelect", &UIManager::PistolsSelect)
        .method("SnipersSelect", &UIManager::SnipersSelect)
        .method("RiflesSelect", &UIManager::RiflesSelect)
        .method("NextWeaponSelection", &UIManager::NextWeaponSelection)
        .method("Back", &UIManager::Back)
        .method("buyClick", &UIManager::buyClick);
});
} // namespace

} // namespace sniper
