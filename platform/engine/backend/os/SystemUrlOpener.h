#pragma once

#include <string>

#include "platform/engine/backend/os/UrlOpener.h"

namespace eng {

// The platform's own way to open a web address for the player. On the
// desktop it hands the address to xdg-open, started directly with an
// argument list: no shell ever sees the address. Each opener started is
// waited for as soon as it ends, so none is left a zombie of the game. A
// platform without processes of its own swaps SystemUrlOpener.cpp alone.
class SystemUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace eng
