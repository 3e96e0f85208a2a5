#pragma once

#include <string>
#include <vector>

namespace eng {

// The names of a list of start-up registrations (clips, pictures), in their
// order: what a file of content makes, for tools and tests.
template <class Registrations> std::vector<std::string> registeredNames(const Registrations& registrations)
{
    std::vector<std::string> out;
    for (const auto& r : registrations) {
        out.push_back(r.name());
    }
    return out;
}

} // namespace eng
