#pragma once

#include <string>
#include <string_view>

namespace eng {

// True for an http or https address (the scheme in any case) with a host and
// no spaces or control characters: the only kind the game hands to the system.
bool isWebAddress(std::string_view url);

// Opens an address for the player, outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false (with an error line) for anything but a web address.
    virtual bool open(const std::string& url) = 0;
};

} // namespace eng
