#pragma once
// The names skins get in the skins folder. A skin may be dropped from anywhere, so a name taken from an
// address must stay a plain file name in that folder.
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

// Whether `name` ends in ".bmp" or ".bm_" (in any case): the two forms a skin comes in.
bool IsSkinFileName(std::string_view name);

// The file name a skin dropped or imported from `url` gets in the skins folder: the last component of
// the percent-decoded address. Nothing when that is no skin file name, or could leave the folder or hide
// in it (it holds "/" or "\", or begins with ".").
std::optional<std::string> SkinImportName(std::string_view url);

// The name a compressed skin ("x.bm_") is expanded to: its last character becomes "p".
std::string ExpandedSkinName(std::string_view packedName);

}  // namespace tramel
