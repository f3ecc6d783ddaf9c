#pragma once
// The shipped skins built into the program as resources.
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The file names of the shipped skins ("Slate.bmp", ...).
std::vector<std::string> ShippedSkinNames();
// The bytes of the shipped skin `fileName`; empty for any other name.
std::string ShippedSkinResource(std::string_view fileName);

}  // namespace tramel
