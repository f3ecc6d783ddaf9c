#pragma once
// String division: separated fields, replacement, percent-decoding, numbered and valid file names.
// These rules are part of the program's file formats and naming, odd corners included: every other
// module uses these functions and never a private variant. Positions in comments are 1-based.
#include <string>
#include <string_view>

namespace tramel {

// Field `index` (from 0) of `text`; `sep` defaults to ";" and `quote` to '"' when empty, a quote
// text longer than one character means no quote character.
std::string GetField(std::string_view text, std::string_view sep = ";", std::string_view quote = "\"",
                     int index = 0);
// The raw rest of `text` from field `index` on (quotes and separators kept).
std::string GetFieldRest(std::string_view text, std::string_view sep = ";", std::string_view quote = "\"",
                         int index = 0);
// Every `oldText` replaced by `newText`, repeated until none is left (so "  " -> " " reduces any run).
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
std::string PercentDecode(std::string_view text);
std::string HashToEscape(std::string_view text);
char BoolChar(bool flag);
bool IsValidName(std::string_view text);
std::string NextNumberedName(std::string_view path);
std::string ValidDirName(std::string_view text);
// A shorter form of a URL for display (the label-fitting loop lives with the windows).
std::string ShortenForDisplay(std::string_view text);

}  // namespace tramel
