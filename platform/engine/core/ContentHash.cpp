/*
 * Folds the bytes one at a time into a running state, so splitting the same input across several
 * calls changes nothing.
 */
#include "platform/engine/core/ContentHash.h"

namespace eng {

ContentHash& ContentHash::add(const void* data, std::size_t size)
{
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = state_;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ bytes[i]) * kPrime;
    }
    state_ = h;
    return *this;
}

} // namespace eng
