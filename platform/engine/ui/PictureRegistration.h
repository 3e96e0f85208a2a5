#pragma once

#include <string>

#include "platform/engine/ui/PictureRegistry.h"

namespace eng {

// Adds a picture to the registry while the program starts, from a static in
// the .cpp that paints it, the way components register themselves:
//
//   const eng::PictureRegistration pictures[] = {
//       {{"badge"}, paintBadge},
//       {{"overlay", 1024, 1024, 0.0f, eng::Color::black()}, paintOverlay},
//   };
class PictureRegistration {
public:
    PictureRegistration(PictureInfo info, PictureRegistry::Paint paint) : name_(info.name)
    {
        PictureRegistry::instance().add(std::move(info), std::move(paint));
    }

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

} // namespace eng
