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

// Hands web addresses to the desktop's opener (xdg-open), started directly
// with an argument list: no shell ever sees the address. Each opener started
// is waited for as soon as it ends, so none is left a zombie of the game.
class SystemUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace eng
