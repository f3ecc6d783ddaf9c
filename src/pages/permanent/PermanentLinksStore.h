#pragma once
// The permanent links of a configuration file as the program holds them: the stored lines, with every
// login's password in its protected form. Lines of older files with a plain password are protected on
// reading, so that the next writer of the list stores them protected.
#include <string>
#include <string_view>

#include "config/PermanentSection.h"
#include "platform/SecretStore.h"

namespace tramel {

PermanentSection LoadPermanentLinks(const std::string& configFileName, SecretStore& secrets);
// The whole list into the section (erased first). Throws std::filesystem::filesystem_error.
void SavePermanentLinks(const std::string& configFileName, const PermanentSection& permanent);
// The key "inactive" alone. Throws std::filesystem::filesystem_error.
void SaveInactiveFlags(const std::string& configFileName, std::string_view inactiveFlags);

}  // namespace tramel
