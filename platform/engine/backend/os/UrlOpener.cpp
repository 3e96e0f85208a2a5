/*
 * Judges an address by its text alone, without parsing it fully or looking the host up: the
 * scheme, the bytes it contains, then how the host begins.
 */
#include "platform/engine/backend/os/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // tolower needs a value in unsigned char's range, and a plain char may be negative.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [&](char a, char b) { return lower(a) == lower(b); });
}

} // namespace

bool isWebAddress(std::string_view url)
{
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    // A rest of "host/page?x" gives "host"; one that starts with "/" gives an empty host and is
    // refused.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}

} // namespace eng
