#pragma once
// The file-type table: rows "display name|mask;mask;..." of which the first three are built in (in the
// user's language) and the rest are the user's own, stored program-wide. The checked rows make the
// pattern filter used when links are followed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

inline constexpr std::size_t kBuiltInFileTypes = 3;
inline constexpr std::size_t kMaxFileTypes = 16;

// The built-in rows followed by the user's rows, at most kMaxFileTypes rows in all.
std::vector<std::string> ComposeFileTypes(char lang, const std::vector<std::string>& userRows);
// The pattern list of a row: the text after its first "|" (empty without one).
std::string PatternsOf(std::string_view row);
// The checked rows' pattern lists in row order, each followed by ";" unless it already ends with one.
std::string BuildSelectedPatterns(const std::vector<std::string>& rows, const std::vector<bool>& checked);
// The checked rows named by a "types" value ("0;2;"): fields are read while below `rowCount` and not
// empty; a field that is not a number or names no row is passed over.
std::vector<bool> ReadCheckedTypes(std::string_view types, std::size_t rowCount);
// The "types" value of the checked rows: each index in decimal followed by ";".
std::string CheckedTypesText(const std::vector<bool>& checked);

}  // namespace tramel
