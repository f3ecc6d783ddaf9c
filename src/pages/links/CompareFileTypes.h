#pragma once
// The loose file-type test of the reports: a name is taken when it contains one of the patterns of a
// type list with the wildcards dropped, so "*.jp" takes photo.jpeg as well.
#include <string_view>

namespace tramel {

// True when the lower-cased `name` contains one of the ";"-separated parts of the lower-cased `types`
// after every "*" has been removed; the parts are read from the first up to the first empty one.
bool compareFileTypes(std::string_view name, std::string_view types);

}  // namespace tramel
