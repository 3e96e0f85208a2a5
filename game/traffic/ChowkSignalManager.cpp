#include "game/traffic/ChowkSignalManager.h"

#include <array>
#include <cstddef>
#include <span>

#include <fmt/format.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

namespace {

constexpr int kRed = 0;
constexpr int kYellow = 1;
constexpr int kGreen = 2;
constexpr int kLampsPerPost = 3;

// Which of the three delays a step waits for.
enum class Wait { Green, Yellow, Red };

struct Step {
    std::array<int, 4> lamps; // the lit lamp of each post; a three-way pass uses the first three
    Wait wait;
};

constexpr std::array<Step, 6> kThreeWay{{
    {{kGreen, kRed, kRed, kRed}, Wait::Green},
    {{kYellow, kYellow, kRed, kRed}, Wait::Yellow},
    {{kRed, kGreen, kRed, kRed}, Wait::Red},
    {{kRed, kYellow, kYellow, kRed}, Wait::Yellow},
    {{kRed, kRed, kGreen, kRed}, Wait::Green},
    {{kYellow, kRed, kYellow, kRed}, Wait::Yellow},
}};

constexpr std::array<Step, 8> kFourWay{{
    {{kGreen, kRed, kRed, kRed}, Wait::Green},
    {{kYellow, kYellow, kRed, kRed}, Wait::Yellow},
    {{kRed, kGreen, kRed, kRed}, Wait::Red},
    {{kRed, kYellow, kYellow, kRed}, Wait::Yellow},
    {{kRed, kRed, kGreen, kRed}, Wait::Green},
    {{kRed, kRed, kYellow, kYellow}, Wait::Yellow},
    {{kRed, kRed, kRed, kGreen}, Wait::Red},
    {{kYellow, kRed, kRed, kYellow}, Wait::Yellow},
}};

} // namespace

void ChowkSignalManager::onStarted() { startRoutine("StartSignal", StartSignal()); }

// A switched-off junction keeps its lamps as they were and does not resume.
void ChowkSignalManager::onDisabled() { stopRoutine("StartSignal"); }

int ChowkSignalManager::postsFor(std::int32_t chowkType) { return chowkType == 3 ? 3 : 4; }

eng::Routine ChowkSignalManager::StartSignal()
{
    // The type is taken once per pass; a change shows from the next pass on.
    const int posts = postsFor(signalChowkType);
    const std::span<const Step> cycle = posts == 3 ? std::span<const Step>(kThreeWay) : std::span<const Step>(kFourWay);
    for (const Step& step : cycle) {
        // Checked at every step: game code may remove a lamp while the cycle waits.
        if (!layoutFits(posts)) {
            co_return;
        }
        for (int post = 0; post < posts; ++post) {
            lightPost(post, step.lamps[static_cast<std::size_t>(post)]);
        }
        const float wait = step.wait == Wait::Green    ? greenLightDelay
                           : step.wait == Wait::Yellow ? YellowLightDelay
                                                       : RedLightDelay;
        co_await eng::seconds(wait);
    }
    // The next pass begins in this same frame, with no gap between passes.
    startRoutine("StartSignal", StartSignal());
}

bool ChowkSignalManager::layoutFits(int posts) const
{
    const auto& children = gameObject().children();
    if (children.size() < static_cast<std::size_t>(posts)) {
        reportFault(fmt::format("signalChowkType {} needs {} signal posts as children, found {}; the lights stay as they are",
                                signalChowkType, posts, children.size()));
        return false;
    }
    for (int post = 0; post < posts; ++post) {
        const eng::GameObject& p = *children[static_cast<std::size_t>(post)];
        if (p.children().size() < static_cast<std::size_t>(kLampsPerPost)) {
            reportFault(fmt::format("signal post '{}' needs red, yellow and green lamps as its first three children, found {}; the lights stay as they are",
                                    p.name(), p.children().size()));
            return false;
        }
    }
    return true;
}

// Red first, then yellow, then green, so that each post ends with one lamp lit.
void ChowkSignalManager::lightPost(int post, int lamp)
{
    const eng::GameObject& p = *gameObject().children()[static_cast<std::size_t>(post)];
    for (int l = 0; l < kLampsPerPost; ++l) {
        p.children()[static_cast<std::size_t>(l)]->setActive(l == lamp);
    }
}

namespace {
const eng::Registration<ChowkSignalManager> registration(
    "ChowkSignalManager", [](eng::TypeBuilder<ChowkSignalManager>& t) {
        t.field("signalChowkType", &ChowkSignalManager::signalChowkType)
            .field("greenLightDelay", &ChowkSignalManager::greenLightDelay)
            .field("YellowLightDelay", &ChowkSignalManager::YellowLightDelay)
            .field("RedLightDelay", &ChowkSignalManager::RedLightDelay);
    });
} // namespace

} // namespace sniper
