/*
 * Picks one line about the state of the stored progress and shows it in a banner. The start and
 * every frame take the same path: noticeFor turns the settings' state into a text, and show puts
 * it on screen or hides the banner when the text is empty.
 */
#include "game/frontend/ProgressNotice.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

// The first match wins, so one notice shows at a time: settings that are read-only and were also
// restored from a backup give kOpenElsewhere, not kRestored.
std::string ProgressNotice::noticeFor(const eng::Settings& settings)
{
    // What holds now comes before what happened at the start.
    if (settings.notKept()) {
        return kNotKept;
    }
    if (settings.readOnly()) {
        return kOpenElsewhere;
    }
    if (settings.saveFailing()) {
        return kNotSaving;
    }
    switch (settings.recovery()) {
    case eng::Settings::Recovery::Restored: return kRestored;
    case eng::Settings::Recovery::Salvaged: return kSalvaged;
    case eng::Settings::Recovery::Lost: return kLost;
    case eng::Settings::Recovery::None: break;
    }
    return {};
}

void ProgressNotice::onStarted()
{
    // Reported here once; show then returns quietly on each frame if either is missing.
    if (!banner || !text) {
        reportFault("banner and text must both be set");
    }
    show(noticeFor(engine().settings()));
}

// A save can fail, or work again, while the screen is open.
void ProgressNotice::onFrame() { show(noticeFor(engine().settings())); }

void ProgressNotice::show(const std::string& notice)
{
    eng::GameObject* shown = banner.get();
    eng::Text* line = text.get();
    if (!shown || !line) {
        return;
    }
    // Runs every frame, so the text is written only when it differs.
    if (line->text != notice) {
        line->text = notice;
    }
    shown->setActive(!notice.empty());
}

namespace {
const eng::Registration<ProgressNotice> registration("ProgressNotice", [](eng::TypeBuilder<ProgressNotice>& t) {
    t.field("banner", &ProgressNotice::banner).field("text", &ProgressNotice::text);
});
} // namespace

} // namespace sniper
