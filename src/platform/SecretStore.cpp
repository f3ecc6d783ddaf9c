/*
 * Encrypts secrets with libsodium's secretbox into prefixed text and opens them again. Protect
 * uses the one current key, while Reveal tries each key it is offered until one fits, so that a
 * secret under a former key still opens.
 */
#include "platform/SecretStore.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/Base64.h"
#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "enc:";

void InitSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

// The box must hold at least nonce and MAC, 24 + 16 bytes, or the sizes below wrap round; Reveal
// checks this first.
std::optional<std::string> Open(const SecretBytes& box, const SecretBytes& key) {
    const unsigned char* nonce = box.data();
    const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
    size_t cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The MAC fails for a wrong key as for altered bytes, so nullopt does not tell which.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherSize, nonce,
                                   key.data()) != 0)
        return std::nullopt;
    return plain;
}

}  // namespace

SecretStore::SecretStore(fs::path keyFile, std::unique_ptr<KeyVault> keyring)
    : keys_(std::move(keyFile), std::move(keyring)) {}

fs::path SecretStore::DefaultKeyFile() {
    return SettingsDir() / "tramel.key";
}

bool SecretStore::IsProtected(std::string_view stored) {
    return stored.starts_with(kPrefix);
}

std::string SecretStore::Protect(std::string_view plain) {
    InitSodium();
    SecretBytes key = keys_.ForProtecting();
    // A secret of 5 bytes takes 24 + 16 + 5 = 45 bytes before base64.
    SecretBytes box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    // A nonce must not repeat under one key; a fresh one also makes equal secrets differ when
    // stored.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key.data());
    return std::string(kPrefix) + ToBase64(box);
}

std::optional<std::string> SecretStore::Reveal(std::string_view stored) {
    if (!IsProtected(stored)) return std::string(stored);
    InitSodium();
    std::optional<SecretBytes> box = FromBase64(stored.substr(kPrefix.size()));
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    for (const SecretBytes& key : keys_.ForRevealing())
        if (std::optional<std::string> plain = Open(*box, key)) return plain;
    return std::nullopt;
}

}  // namespace tramel
