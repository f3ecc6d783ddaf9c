#pragma once
// Passwords at rest: "enc:" + base64 of a libsodium secretbox (nonce + ciphertext) under a random
// per-user key kept in a file of mode 0600. Plain values written by older versions are still read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

class SecretStore {
public:
    // The key file is created on first use; by default $XDG_CONFIG_HOME/Marquil/tramel.key.
    explicit SecretStore(std::filesystem::path keyFile);
    static std::filesystem::path DefaultKeyFile();

    // The stored form of a secret ("enc:..."); throws std::runtime_error when the key cannot be made.
    std::string Protect(std::string_view plain);
    // The secret of a stored form; a plain (unprotected) value is returned as it is; nothing when the
    // value is protected but cannot be opened (another user's file, a lost key).
    std::optional<std::string> Reveal(std::string_view stored);
    static bool IsProtected(std::string_view stored);

private:
    std::filesystem::path keyFile_;
};

}  // namespace tramel
