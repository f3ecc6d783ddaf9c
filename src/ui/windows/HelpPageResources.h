#pragma once
// The help pages built into the program as resources.
#include <string>
#include <string_view>

namespace tramel {

// The shipped help page named `fileName` ("Tramel.htm", "Tramel-d.htm"); empty for any other name.
std::string HelpPageResource(std::string_view fileName);

}  // namespace tramel
