#pragma once

#include <memory>
#include <string>

#include "platform/ad_services.h"
#include "platform/ad_services/InterstitialHandlers.h"

namespace testing_support {

struct ScriptedAdState;

// An interstitial of the scriptable banner service. It reports the loaded
// state the test sets on the services, and fires its events only when the
// test says so.
class ScriptedInterstitial : public eng::InterstitialAd {
public:
    ScriptedInterstitial(std::weak_ptr<ScriptedAdState> state, std::string name);

    void load(const eng::AdRequest& request) override;
    bool isLoaded() const override;
    void show() override;
    void destroy() override;
    void subscribe(eng::InterstitialEvent event, eng::AdEventHandler handler) override;

    // Calls the handlers added for `event` with `text`.
    void fire(eng::InterstitialEvent event, const std::string& text) const { handlers_.fire(event, text); }
    int handlerCount(eng::InterstitialEvent event) const { return handlers_.count(event); }
    // "interstitial#1" for the first one the services made.
    const std::string& name() const { return name_; }

private:
    void record(const std::string& call) const;

    std::weak_ptr<ScriptedAdState> state_;
    std::string name_;
    eng::InterstitialHandlers handlers_;
};

} // namespace testing_support
