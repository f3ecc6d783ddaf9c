/*
 * Opens local stream sockets on both ends and turns away a peer whose user id differs from this
 * process's. A path is built inside a runtime directory that must belong to this user and be
 * closed to others. Listening uses the connecting side to ask whether an existing socket still
 * answers before it takes over the path.
 */
#include "platform/UserSocket.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace tramel {

namespace {

// Reads errno as the failed call left it, so callers build the text before close, which may change
// it.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path));
    address.sun_path[sizeof address.sun_path - 1] = '\0';
    return address;
}

// The path must be shorter than the field, as the closing zero byte needs a place too.
bool Fits(const std::string& path, std::string& why) {
    if (path.size() < sizeof(sockaddr_un{}.sun_path)) return true;
    why = "the socket path is too long: " + path;
    return false;
}

}  // namespace

std::string UserSocketPath(const std::string& name, std::string& why) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') {
        why = "no per-user runtime directory (XDG_RUNTIME_DIR)";
        return {};
    }
    struct stat info {};
    // Bits 077 cover group and others: mode 0700 passes, while 0750 leaves 050 and is turned down.
    if (stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        why = std::string("the runtime directory ") + runtime + " is not private to this user";
        return {};
    }
    std::string path = std::string(runtime) + "/tramel-" + name;
    if (!Fits(path, why)) return {};
    return path;
}

// Compares the user id the kernel recorded for the peer, not anything the peer sent; a failed
// query counts as another user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

int ConnectToUserSocket(const std::string& path, std::string& why) {
    if (!Fits(path, why)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        why = ErrnoText("socket");
        return -1;
    }
    const sockaddr_un address = AddressOf(path);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        why = ErrnoText("nothing answers at " + path);
        close(fd);
        return -1;
    }
    if (!PeerIsThisUser(fd)) {
        why = "the peer at " + path + " runs as another user";
        close(fd);
        return -1;
    }
    return fd;
}

int ListenOnUserSocket(const std::string& path, std::string& why) {
    if (!Fits(path, why)) return -1;
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path counts as no socket and is
    // left alone.
    if (lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            why = path + " exists and is no socket";
            return -1;
        }
        std::string ignored;
        if (const int live = ConnectToUserSocket(path, ignored); live >= 0) {
            close(live);
            why = "another program already answers at " + path;
            return -1;
        }
        unlink(path.c_str());
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        why = ErrnoText("socket");
        return -1;
    }
    const sockaddr_un address = AddressOf(path);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        why = ErrnoText("cannot listen at " + path);
        close(fd);
        return -1;
    }
    chmod(path.c_str(), 0600);
    return fd;
}

// `why` stays untouched when accept4 fails, so a caller that passes an empty string can tell that
// from a refused peer.
int AcceptFromThisUser(int listener, std::string& why) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return -1;
    if (PeerIsThisUser(fd)) return fd;
    why = "a connection of another user was refused";
    close(fd);
    return -1;
}

}  // namespace tramel
