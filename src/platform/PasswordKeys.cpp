#include "platform/PasswordKeys.h"

#include <stdexcept>
#include <system_error>

#include "platform/KeyFile.h"

namespace tramel {

namespace fs = std::filesystem;

PasswordKeys::PasswordKeys(fs::path keyFile, std::unique_ptr<KeyVault> keyring)
    : keyFile_(std::move(keyFile)), keyring_(std::move(keyring)) {}

PasswordKeys::~PasswordKeys() = default;

SecretBytes PasswordKeys::ForProtecting() {
    std::lock_guard lock(mutex_);
    if (!current_) Settle(true);
    if (!current_) throw std::runtime_error("the key file " + keyFile_.string() + " cannot be used");
    return *current_;
}

std::vector<SecretBytes> PasswordKeys::ForRevealing() {
    std::lock_guard lock(mutex_);
    if (!current_) Settle(false);
    std::vector<SecretBytes> keys;
    if (current_) keys.push_back(*current_);
    if (former_) keys.push_back(*former_);
    return keys;
}

void PasswordKeys::OnNote(NoteSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
    if (!sink_) return;
    for (const std::string& text : pendingNotes_) sink_(text);
    pendingNotes_.clear();
}

// A key the keyring keeps wins; otherwise the key file's, made when asked to and moved into the keyring.
void PasswordKeys::Settle(bool create) {
    std::optional<SecretBytes> kept = AskKeyring(create);
    std::optional<SecretBytes> fileKey = ReadKeyFile(keyFile_);
    if (kept) return AdoptKeyringKey(std::move(*kept), std::move(fileKey));
    if (!fileKey && create && !fs::exists(keyFile_)) {
        CreateKeyFile(keyFile_);
        fileKey = ReadKeyFile(keyFile_);
    }
    if (!fileKey) return;
    current_ = std::move(fileKey);
    if (keyring_) MoveIntoKeyring();
}

// The keyring is asked again before a key is made: another instance may have put one there meanwhile.
std::optional<SecretBytes> PasswordKeys::AskKeyring(bool create) {
    if (!keyring_ || (keyringAnswered_ && !create)) return std::nullopt;
    KeyVault::Lookup lookup = keyring_->Read();
    if (lookup.answer == KeyVault::Answer::Unavailable) {
        GiveUpKeyring(lookup.reason);
        return std::nullopt;
    }
    keyringAnswered_ = true;
    if (lookup.answer == KeyVault::Answer::Absent) return std::nullopt;
    return std::move(lookup.key);
}

// A key file equal to the keyring's is what a move left when its removal was cut short. One that differs
// was made while the keyring could not be reached, and passwords stored then are under it.
void PasswordKeys::AdoptKeyringKey(SecretBytes kept, std::optional<SecretBytes> fileKey) {
    current_ = std::move(kept);
    if (!fileKey) return;
    if (*fileKey == *current_) return RemoveKeyFile();
    former_ = std::move(fileKey);
    Note("password key: " + keyFile_.string() +
         " holds another key than the desktop keyring; both are kept so that every stored password opens");
}

void PasswordKeys::MoveIntoKeyring() {
    std::string why = keyring_->Write(*current_);
    if (why.empty()) why = CheckKept();
    if (!why.empty()) return GiveUpKeyring(why);
    RemoveKeyFile();
}

// The reason the keyring does not give back the key just written; empty when it does.
std::string PasswordKeys::CheckKept() {
    KeyVault::Lookup lookup = keyring_->Read();
    switch (lookup.answer) {
        case KeyVault::Answer::Found:
            return lookup.key == *current_ ? "" : "the keyring gave back another key";
        case KeyVault::Answer::Absent:
            return "the keyring did not keep the key";
        case KeyVault::Answer::Unavailable:
            break;
    }
    return lookup.reason;
}

void PasswordKeys::GiveUpKeyring(const std::string& why) {
    keyring_.reset();
    Note("password key: the desktop keyring is not used (" + why + "); the key file " + keyFile_.string() +
         " is used instead");
}

void PasswordKeys::RemoveKeyFile() {
    std::error_code error;
    fs::remove(keyFile_, error);
    if (error)
        Note("password key: " + keyFile_.string() + " is in the keyring but stays: " + error.message());
}

void PasswordKeys::Note(const std::string& text) {
    if (sink_)
        sink_(text);
    else
        pendingNotes_.push_back(text);
}

}  // namespace tramel
