#pragma once
// Bytes without a pattern, for bodies in which a piece twice or a gap shows and compression gains
// nothing: the same `seed` always gives the same bytes.
#include <cstdint>
#include <string>

namespace tramel {

inline std::string NoiseBytes(std::size_t size, std::uint32_t seed = 1) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

}  // namespace tramel
