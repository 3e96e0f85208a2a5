#pragma once

#include <memory>

#include "platform/ad_services.h"

namespace eng {

// Services that have nothing to show: nothing is ever ready, shows do
// nothing and no callback fires. The locator's fallback, so the game can
// always reach a set of services.
class NullAdServices : public AdServices {
public:
    NullAdServices();
    ~NullAdServices() override;

    BannerAdService& banner() override { return *banner_; }
    VideoAdService& video() override { return *video_; }
    PreloadAdService& preload() override { return *preload_; }
    LocationAdService& locationAds() override { return *locationAds_; }

private:
    std::unique_ptr<BannerAdService> banner_;
    std::unique_ptr<VideoAdService> video_;
    std::unique_ptr<PreloadAdService> preload_;
    std::unique_ptr<LocationAdService> locationAds_;
};

} // namespace eng
