#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace testing_support {

// A plain tone of a known length, added to the clip library under `name`.
inline eng::AudioClipRef addToneClip(const std::string& name, float seconds, int rate = 1000)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.5f);
    auto clip = std::make_shared<const eng::AudioClip>(name, std::move(samples), rate);
    eng::AudioClipLibrary::instance().add(clip);
    return clip;
}

} // namespace testing_support
