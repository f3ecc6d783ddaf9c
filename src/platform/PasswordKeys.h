#pragma once
// Which key protects the stored passwords: the one the desktop keyring keeps when a keyring answers,
// otherwise the key file. A key file found beside an answering keyring is moved into it once: written,
// read back and compared, and only then removed, so that the key is never lost on the way.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyVault.h"
#include "platform/SecretBytes.h"

namespace tramel {

class PasswordKeys {
public:
    using NoteSink = std::function<void(const std::string&)>;

    // Without a `keyring` the key file alone is used.
    PasswordKeys(std::filesystem::path keyFile, std::unique_ptr<KeyVault> keyring);
    ~PasswordKeys();

    // The key new secrets are protected with, made on first use. Throws std::runtime_error when there
    // is none and none can be made.
    SecretBytes ForProtecting();
    // Every key a stored secret may be under, the one of ForProtecting first; none when there is no key
    // (reading never makes one).
    std::vector<SecretBytes> ForRevealing();
    // Where the reasons go why the keyring is not used (the diagnostic log); those given before a sink
    // was set are handed to it then.
    void OnNote(NoteSink sink);

private:
    void Settle(bool create);
    std::optional<SecretBytes> AskKeyring(bool create);
    void AdoptKeyringKey(SecretBytes kept, std::optional<SecretBytes> fileKey);
    void MoveIntoKeyring();
    std::string CheckKept();
    void GiveUpKeyring(const std::string& why);
    void RemoveKeyFile();
    void Note(const std::string& text);

    std::mutex mutex_;
    const std::filesystem::path keyFile_;
    std::unique_ptr<KeyVault> keyring_;  // reset once it cannot be used, so that no later use waits for it
    bool keyringAnswered_ = false;
    std::optional<SecretBytes> current_;
    std::optional<SecretBytes> former_;  // a key file that differs from the keyring's key, kept beside it
    NoteSink sink_;
    std::vector<std::string> pendingNotes_;
};

}  // namespace tramel
