/*
 * Swaps whole screen objects in and out around the settings dialogue. Open, Close and EditLayout
 * share the flag covered_, which records that Open itself hid coveredScreen. It outlasts a trip to
 * the layout editor, so Close can still bring that screen back.
 */
#include "game/frontend/SettingsMenu.h"

#include "game/frontend/FrontendSupport.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/audio/AudioSource.h"

namespace sniper {

void SettingsMenu::onStarted()
{
    audioSource_ = getComponent<eng::AudioSource>();
    if (eng::GameObject* button = layoutButton.get()) {
        // The button shows only where layoutEditor is set, the same condition EditLayout tests
        // before it does anything.
        button->setActive(static_cast<bool>(layoutEditor));
    }
}

void SettingsMenu::click()
{
    if (buttonSound) {
        playClick(*this, audioSource_, buttonSound);
    }
}

void SettingsMenu::Open()
{
    click();
    eng::GameObject* covered = coveredScreen.get();
    // Opened again from the layout editor, the pause screen is already hidden.
    if (covered && covered->activeSelf()) {
        covered->setActive(false);
        covered_ = true;
    }
    setActiveChecked(*this, dialogue, true, "dialogue");
}

void SettingsMenu::Close()
{
    click();
    setActiveChecked(*this, dialogue, false, "dialogue");
    // Only a screen that Open hid comes back; one that was already inactive stays so.
    if (covered_) {
        setActiveChecked(*this, coveredScreen, true, "coveredScreen");
        covered_ = false;
    }
}

void SettingsMenu::EditLayout()
{
    // This test comes first, so without an editor the dialogue stays up and no click sounds.
    if (!layoutEditor) {
        return;
    }
    click();
    setActiveChecked(*this, dialogue, false, "dialogue");
    setActiveChecked(*this, layoutEditor, true, "layoutEditor");
}

namespace {
const eng::Registration<SettingsMenu> registration("SettingsMenu", [](eng::TypeBuilder<SettingsMenu>& t) {
    t.field("dialogue", &SettingsMenu::dialogue)
        .field("coveredScreen", &SettingsMenu::coveredScreen)
        .field("layoutEditor", &SettingsMenu::layoutEditor)
        .field("layoutButton", &SettingsMenu::layoutButton)
        .field("buttonSound", &SettingsMenu::buttonSound)
        .method("Open", &SettingsMenu::Open)
        .method("Close", &SettingsMenu::Close)
        .method("EditLayout", &SettingsMenu::EditLayout);
});
} // namespace

} // namespace sniper
