#pragma once
// Passwords at rest: "enc:" + base64 of a libsodium secretbox (nonce + ciphertext) under a random
// per-user key, kept by the desktop keyring when one answers and otherwise in a file of mode 0600 (see
// PasswordKeys). Plain values written by older versions are still read.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyVault.h"
#include "platform/PasswordKeys.h"

namespace tramel {

class SecretStore {
public:
    // The key file is created on first use; by default $XDG_CONFIG_HOME/Marquil/tramel.key. Without a
    // `keyring` the key file alone is used.
    explicit SecretStore(std::filesystem::path keyFile, std::unique_ptr<KeyVault> keyring = nullptr);
    static std::filesystem::path DefaultKeyFile();

    // The stored form of a secret ("enc:..."); throws std::runtime_error when the key cannot be made.
    std::string Protect(std::string_view plain);
    // The secret of a stored form; a plain (unprotected) value is returned as it is; nothing when the
    // value is protected but cannot be opened (another user's file, a lost key).
    std::optional<std::string> Reveal(std::string_view stored);
    static bool IsProtected(std::string_view stored);

    // Where the reasons go why the desktop keyring is not used for the key.
    void OnNote(PasswordKeys::NoteSink sink) { keys_.OnNote(std::move(sink)); }

private:
    PasswordKeys keys_;
};

}  // namespace tramel
