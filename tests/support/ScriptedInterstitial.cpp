/*
 * Writes each call on the interstitial to the shared log under its own name while the services'
 * state lives; after that, calls leave no trace.
 */
#include "tests/support/ScriptedInterstitial.h"

#include "tests/support/ScriptedAdState.h"

namespace testing_support {

ScriptedInterstitial::ScriptedInterstitial(std::weak_ptr<ScriptedAdState> state, std::string name)
    : state_(std::move(state)), name_(std::move(name))
{
}

void ScriptedInterstitial::record(const std::string& call) const
{
    if (auto state = state_.lock()) {
        state->record(name_ + "." + call);
    }
}

void ScriptedInterstitial::load(const eng::AdRequest&) { record("load(request)"); }

bool ScriptedInterstitial::isLoaded() const
{
    record("isLoaded()");
    // The state may be gone by now, which counts as not loaded.
    const auto state = state_.lock();
    return state && state->interstitialLoaded;
}

void ScriptedInterstitial::show() { record("show()"); }
void ScriptedInterstitial::destroy() { record("destroy()"); }

void ScriptedInterstitial::subscribe(eng::InterstitialEvent event, eng::AdEventHandler handler)
{
    record("subscribe(" + std::string(eng::interstitialEventName(event)) + ")");
    // Handlers are kept in this object, not in the shared state, so they outlast the services.
    handlers_.add(event, std::move(handler));
}

} // namespace testing_support
