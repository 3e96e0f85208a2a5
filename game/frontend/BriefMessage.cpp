/*
 * Puts a line on a banner for a set time: Show writes the text, restarts the countdown and raises
 * the banner, and onFrame runs the countdown down and lowers the banner when it reaches zero.
 */
#include "game/frontend/BriefMessage.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

void BriefMessage::onStarted()
{
    if (!banner || !text) {
        reportFault("banner and text must both be set");
    }
    setShown(false);
}

void BriefMessage::Show(const std::string& line)
{
    if (eng::Text* shown = text.get()) {
        shown->text = line;
    }
    left_ = seconds;
    setShown(true);
}

void BriefMessage::onFrame()
{
    // Zero or less means that no line is up, so the hide below runs once per line, on the frame in
    // which the countdown crosses zero.
    if (left_ <= 0.0f) {
        return;
    }
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0.0f) {
        setShown(false);
    }
}

void BriefMessage::setShown(bool shown)
{
    if (eng::GameObject* b = banner.get()) {
        b->setActive(shown);
    }
}

namespace {
const eng::Registration<BriefMessage> registration("BriefMessage", [](eng::TypeBuilder<BriefMessage>& t) {
    t.field("banner", &BriefMessage::banner).field("text", &BriefMessage::text).field("seconds", &BriefMessage::seconds);
});
} // namespace

} // namespace sniper
