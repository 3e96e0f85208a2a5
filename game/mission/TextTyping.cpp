/*
 * Types a text into a widget one character at a time. StartTyping splits the text into characters
 * and starts a routine that appends one after each wait. The routine and FinishTyping share count,
 * the number of characters already typed, so FinishTyping can stop the routine and append just the
 * rest.
 */
#include "game/mission/TextTyping.h"

#include <fmt/format.h>

#include "platform/engine/scene/Reflection.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

namespace {

constexpr const char* kRoutine = "startType";

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9), C3 masks to C0 and starts a
// character, while A9 masks to 80 and continues it.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

} // namespace

// Split by UTF-8 sequence, so that a half-typed letter never shows as a
// broken one.
std::vector<std::string> TextTyping::characters(const std::string& s)
{
    std::vector<std::string> out;
    for (const char byte : s) {
        // The empty test also gives a stray continuation byte at the very start an entry to go
        // into, so back() is never called on an empty list.
        if (out.empty() || !continuesCharacter(byte)) {
            out.emplace_back();
        }
        out.back() += byte;
    }
    return out;
}

void TextTyping::StartTyping(const std::string& s)
{
    // Two chains would type the old and the new text in turns.
    stopRoutine(kRoutine);
    line = characters(s);
    startRoutine(kRoutine, startType(line));
}

bool TextTyping::typing() const { return static_cast<std::size_t>(count) < line.size(); }

void TextTyping::FinishTyping()
{
    // Stopped first, so that the routine cannot wake later and type on after the full text is
    // shown.
    stopRoutine(kRoutine);
    eng::Text* widget = text.get();
    if (!widget) {
        return;
    }
    for (; typing(); ++count) {
        widget->text += line[static_cast<std::size_t>(count)];
    }
}

// Takes its own copy of the characters, so the routine does not depend on line while it is
// suspended.
eng::Routine TextTyping::startType(std::vector<std::string> s)
{
    for (;;) {
        // The wait comes before every character, the first included. With unscaledTime set, typing
        // goes on while the game clock is stopped.
        co_await (unscaledTime ? eng::realSeconds(textSpeed) : eng::seconds(textSpeed));
        if (static_cast<std::size_t>(count) >= s.size()) {
            break;
        }
        eng::Text* widget = text.get();
        if (!widget) {
            reportFault("text is not set: there is no widget to type into");
            break;
        }
        widget->text += s[static_cast<std::size_t>(count)];
        ++count;
    }
    stopAllRoutines();
}

namespace {
const eng::Registration<TextTyping> registration("TextTyping", [](eng::TypeBuilder<TextTyping>& t) {
    t.field("text", &TextTyping::text)
        .field("count", &TextTyping::count,
               [](std::int32_t typed) {
                   if (typed < 0) {
                       throw eng::FieldError(fmt::format("count must be 0 or more, found {}", typed));
                   }
               })
        .field("textSpeed", &TextTyping::textSpeed,
               [](float speed) {
                   // Written as a negated comparison so that NaN is refused too; speed < 0 would
                   // let it through.
                   if (!(speed >= 0.0f)) {
                       throw eng::FieldError(fmt::format("textSpeed must be 0 or more seconds, found {}", speed));
                   }
               })
        .field("unscaledTime", &TextTyping::unscaledTime)
        .method("StartTyping", &TextTyping::StartTyping)
        .method("FinishTyping", &TextTyping::FinishTyping);
});
} // namespace

} // namespace sniper
