#include "game/mission/ScreenKeys.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/mission/TextTyping.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputUse.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/ui/Button.h"

namespace sniper {

void ScreenKeys::onEnabled()
{
    open_.push_back(this);
    takeKeys();
}

void ScreenKeys::onDisabled()
{
    const bool hadKeys = !open_.empty() && open_.back() == this;
    std::erase(open_, this);
    if (hadKeys && !open_.empty()) {
        open_.back()->takeKeys();
    }
    // The last screen going (a scene load) hands the pointer back.
    releaseUnlessCaptured();
}

// A screen that opens releases the pointer at once; the in-play screen
// takes it back only in its own frame, so a scene that opens on a briefing
// never grabs the pointer for the moment before the briefing is up.
void ScreenKeys::takeKeys()
{
    keysSince_ = time().frameCount;
    releaseUnlessCaptured();
}

void ScreenKeys::releaseUnlessCaptured()
{
    if (open_.empty() || !open_.back()->capturesPointer) {
        engine().input().setCursorLocked(false);
    }
}

void ScreenKeys::onFrame()
{
    if (open_.empty() || open_.back() != this) {
        return;
    }
    eng::Input& input = engine().input();
    input.setCursorLocked(capturesPointer);
    if (keysSince_ == time().frameCount) {
        return;
    }
    if (typing && typing->typing() && input.buttonDown("Submit")) {
        typing->FinishTyping();
    } else if (submit && input.buttonDown("Submit")) {
        press(submit, "submit");
    } else if (cancel && input.buttonDown(cancelButton)) {
        press(cancel, "cancel");
    }
}

void ScreenKeys::press(const eng::ObjectRef& control, const char* field)
{
    auto* button = control->getComponent<eng::Button>();
    if (!button) {
        reportFault(fmt::format("{} '{}' is not a button", field, control->path()));
        return;
    }
    if (control->activeInHierarchy() && button->enabled()) {
        button->click();
    }
}

namespace {
const eng::Registration<ScreenKeys> registration("ScreenKeys", [](eng::TypeBuilder<ScreenKeys>& t) {
    t.field("submit", &ScreenKeys::submit)
        .field("cancel", &ScreenKeys::cancel)
        .field("typing", &ScreenKeys::typing)
        .field("capturesPointer", &ScreenKeys::capturesPointer)
        .inputField("cancelButton", &ScreenKeys::cancelButton, eng::InputKind::Button)
        .readsInput(eng::InputKind::Button, {"Submit"});
});
} // namespace

} // namespace sniper
