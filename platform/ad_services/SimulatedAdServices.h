#pragma once

#include <memory>
#include <string>

#include "platform/ad_services.h"
#include "platform/engine/core/Subsystem.h"

namespace eng {

class Engine;
struct SimulatedAdState;

// What the desktop's stand-in services have ready, and how showings end.
struct SimulatedAdConfig {
    bool bannerLoads = true;
    bool interstitialLoads = true;
    bool videoReady = true;
    // How a show of a named placement ends while a video is ready; with none
    // ready it fails.
    ShowResult rewardedResult = ShowResult::Finished;
    bool preloadReady = true;
    bool incentivisedReady = true;
    // The status the location-ad service reports once callbacks are attached.
    bool locationAdInitializes = true;
    // Whether a location ad is there to show, or fails to load.
    bool locationAdLoads = true;
};

// Stand-ins for the four services on the desktop: nothing leaves the
// machine. Each showing is a log line ("ads: showing interstitial"), and the
// callbacks come as a real service would send them, on the game thread:
//
// - what a showing reports (the opening and closed events, a named
//   placement's result, the location ad's dismiss and close) is delivered
//   synchronously, inside the show call, so a result can never reach a
//   component that has gone in between;
// - what loading reports (an interstitial's loaded or failed event, the
//   location-ad service's initialisation) comes at the start of the next
//   frame, as the services answer only after their callers have attached
//   their handlers.
//
// It is a subsystem because the next-frame deliveries need the frame's tick.
class SimulatedAdServices : public AdServices, public Subsystem {
public:
    explicit SimulatedAdServices(SimulatedAdConfig config = {});
    ~SimulatedAdServices() override;
    SimulatedAdServices(const SimulatedAdServices&) = delete;
    SimulatedAdServices& operator=(const SimulatedAdServices&) = delete;

    // Makes a set the engine's services and gives it the frame's tick.
    static SimulatedAdServices& install(Engine& engine, SimulatedAdConfig config = {});

    BannerAdService& banner() override { return *banner_; }
    VideoAdService& video() override { return *video_; }
    PreloadAdService& preload() override { return *preload_; }
    LocationAdService& locationAds() override { return *locationAds_; }

    // Changes take effect from the next call.
    SimulatedAdConfig& config();

    // Delivers what was waiting for this frame.
    void beginFrame() override;

private:
    std::shared_ptr<SimulatedAdState> state_;
    std::unique_ptr<BannerAdService> banner_;
    std::unique_ptr<VideoAdService> video_;
    std::unique_ptr<PreloadAdService> preload_;
    std::unique_ptr<LocationAdService> locationAds_;
};

} // namespace eng
