#pragma once
// Base64 (the original alphabet, with padding) for the stored forms of secrets and of the password key.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/SecretBytes.h"

namespace tramel {

std::string ToBase64(std::span<const unsigned char> bytes);
// Nothing when `text` is not base64.
std::optional<SecretBytes> FromBase64(std::string_view text);

}  // namespace tramel
