#include "platform/engine/backend/os/SystemUrlOpener.h"

#include <emscripten.h>
#include <fmt/format.h>

#include "platform/engine/core/Log.h"

// With "noopener" the browser gives no handle back, so a blocked tab cannot
// be told from an opened one; the browser tells the player itself.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace eng {

// In the browser an address opens in a new tab; "noopener" keeps the page it
// opens from reaching back into the game's.
bool SystemUrlOpener::open(const std::string& url)
{
    if (!isWebAddress(url)) {
        Log::error(fmt::format("not opening \"{}\": only http and https addresses are opened", url));
        return false;
    }
    openInNewTab(url.c_str());
    Log::info(fmt::format("opened {}", url));
    return true;
}

} // namespace eng
