/*
 * Encrypts secrets for storage and opens them again with a key read from a file for each
 * operation. Protect makes the key file when there is none, then joins a fresh nonce and the
 * sealed text, encodes them as base64 and puts the prefix in front. Reveal takes the same layout
 * apart in reverse, and hands back a value without the prefix unchanged. Both must use the same
 * key file: a value sealed under another key does not open.
 */
#include "platform/SecretStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "enc:";
using Key = std::vector<unsigned char>;

void InitSodium() {
    // sodium_init returns 1 when the library is already set up, so calling this before each
    // operation is harmless.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::optional<Key> ReadKey(const fs::path& keyFile) {
    std::optional<std::string> bytes = ReadWholeFile(keyFile);
    // A file of any other length counts as no key, so a truncated one is never used.
    if (!bytes || bytes->size() != crypto_secretbox_KEYBYTES) return std::nullopt;
    return Key(bytes->begin(), bytes->end());
}

// A new random key is written to a private temporary file and linked to its name, so that a key made
// at the same moment by another instance is never overwritten and a half-written key is never seen.
void CreateKey(const fs::path& keyFile) {
    fs::create_directories(keyFile.parent_path());
    Key key(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    std::string temp = keyFile.string() + ".new-" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the key file " + keyFile.string());
    // The key must be completely written and flushed before it gets its final name. On failure no
    // link is made, and the caller finds no usable key when it reads the file again.
    bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    close(fd);
    if (written) link(temp.c_str(), keyFile.c_str());  // EEXIST: another instance was first, use its key
    // Removes only the temporary name; a key that was linked lives on under `keyFile`.
    unlink(temp.c_str());
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the closing NUL, which is cut off here: 40 bytes need 57
    // characters and leave 56.
    text.resize(text.find('\0'));
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    if (text.empty()) return std::vector<unsigned char>{};
    // Base64 turns 4 characters into at most 3 bytes, so the text's own length is room enough.
    // With no end pointer given, trailing characters that do not belong to the encoding make the
    // call fail.
    std::vector<unsigned char> bytes(text.size());
    size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace

SecretStore::SecretStore(fs::path keyFile) : keyFile_(std::move(keyFile)) {}

fs::path SecretStore::DefaultKeyFile() {
    return SettingsDir() / "tramel.key";
}

bool SecretStore::IsProtected(std::string_view stored) {
    return stored.starts_with(kPrefix);
}

std::string SecretStore::Protect(std::string_view plain) {
    InitSodium();
    std::optional<Key> key = ReadKey(keyFile_);
    // A key file that exists but cannot be used is not replaced, because values sealed under the
    // old key would be lost with it.
    if (!key && !fs::exists(keyFile_)) {
        CreateKey(keyFile_);
        // Read back from disk instead of kept from CreateKey, since another instance's key may
        // have won the name.
        key = ReadKey(keyFile_);
    }
    if (!key) throw std::runtime_error("the key file " + keyFile_.string() + " cannot be used");

    // Layout: nonce, then authentication tag and ciphertext. An empty secret still takes 24 + 16 =
    // 40 bytes.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key->data());
    sodium_memzero(key->data(), key->size());
    return std::string(kPrefix) + ToBase64(box);
}

std::optional<std::string> SecretStore::Reveal(std::string_view stored) {
    if (!IsProtected(stored)) return std::string(stored);
    InitSodium();
    std::optional<std::vector<unsigned char>> box = FromBase64(stored.substr(kPrefix.size()));
    std::optional<Key> key = ReadKey(keyFile_);
    // The length check also keeps the subtractions below from wrapping around on a short box.
    if (!box || !key || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;

    const unsigned char* nonce = box->data();
    const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
    size_t cipherSize = box->size() - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                             cipherSize, nonce, key->data()) == 0;
    sodium_memzero(key->data(), key->size());
    // A wrong key or altered data fails authentication, and the buffer is not handed out.
    if (!opened) return std::nullopt;
    return plain;
}

}  // namespace tramel
