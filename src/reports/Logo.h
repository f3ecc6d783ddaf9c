#pragma once
// The program's logo picture "tramel.gif" that the report's start page shows.
#include <string>
#include <string_view>

namespace tramel {

inline constexpr const char* kLogoFileName = "tramel.gif";

// The bytes of the logo (a GIF picture built into the program).
std::string_view LogoPicture();

// Writes the logo into `programDir` when it is not there yet; false when it could not be written.
bool EnsureLogo(const std::string& programDir);

}  // namespace tramel
