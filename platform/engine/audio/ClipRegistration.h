#pragma once

#include <string>

#include "platform/engine/audio/AudioClipLibrary.h"

namespace eng {

// Adds a clip's maker to the library while the program starts, from a static
// in the .cpp that makes it, the way components register themselves:
//
//   const eng::ClipRegistration clips[] = {{"chime", chime}, {"thump", thump}};
class ClipRegistration {
public:
    ClipRegistration(std::string name, AudioClipLibrary::Maker make) : name_(name)
    {
        AudioClipLibrary::instance().add(std::move(name), std::move(make));
    }

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

} // namespace eng
