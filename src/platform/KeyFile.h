#pragma once
// The key of the stored passwords as a file of the user's own (mode 0600): where it lives when no
// desktop keyring keeps it.
#include <filesystem>
#include <optional>

#include "platform/SecretBytes.h"

namespace tramel {

// The key in `keyFile`; nothing when the file is missing or does not hold a key.
std::optional<SecretBytes> ReadKeyFile(const std::filesystem::path& keyFile);
// Makes a new random key in `keyFile`, unless another instance made one at the same moment. Throws
// std::runtime_error when the file cannot be written.
void CreateKeyFile(const std::filesystem::path& keyFile);

}  // namespace tramel
