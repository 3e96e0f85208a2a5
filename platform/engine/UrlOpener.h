#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// True for an http or https address with a host and no spaces or control
// characters: the only kind the game hands to the system.
bool isWebAddress(std::string_view url);

// Opens an address for the player, outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false (with an error line) for anything but a web address.
    virtual bool open(const std::string& url) = 0;
};

// Hands web addresses to the desktop's opener (xdg-open), started directly
// with an argument list: no shell ever sees the address.
class SystemUrlOpener : public UrlOpener {
public:
    ~SystemUrlOpener() override;
    bool open(const std::string& url) override;

private:
    void reapFinished();
    std::vector<int> children_;
};

} // namespace eng
