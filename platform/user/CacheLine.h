// The size of a processor cache line: data that one thread writes often and others read is
// given lines of its own, so that neither side pays for the other's writes.
#pragma once

#include <cstddef>

namespace hh {

inline constexpr std::size_t kCacheLine = 64;

} // namespace hh
