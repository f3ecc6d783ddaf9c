#include "platform/KeyFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/FileSys.h"

namespace tramel {

namespace fs = std::filesystem;

std::optional<SecretBytes> ReadKeyFile(const fs::path& keyFile) {
    std::optional<std::string> bytes = ReadWholeFile(keyFile);
    if (!bytes) return std::nullopt;
    std::optional<SecretBytes> key;
    if (bytes->size() == crypto_secretbox_KEYBYTES) key.emplace(bytes->begin(), bytes->end());
    sodium_memzero(bytes->data(), bytes->size());
    return key;
}

// The new key is written to a private temporary file and linked to its name, so that a key made at the
// same moment by another instance is never overwritten and a half-written key is never seen.
void CreateKeyFile(const fs::path& keyFile) {
    fs::create_directories(keyFile.parent_path());
    SecretBytes key(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    std::string temp = keyFile.string() + ".new-" + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the key file " + keyFile.string());
    bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
    close(fd);
    if (written) link(temp.c_str(), keyFile.c_str());  // EEXIST: another instance was first, use its key
    unlink(temp.c_str());
}

}  // namespace tramel
