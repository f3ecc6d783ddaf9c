#pragma once
// Sockets between the user's own programs, in his private runtime directory ($XDG_RUNTIME_DIR, ours with
// mode 0700): the browser link and the hand-over of links to the window program. Only a peer that runs as
// this user is ever talked to, on either end.
#include <string>

namespace tramel {

// $XDG_RUNTIME_DIR/tramel-<name>; empty, with the reason in `why`, when there is no runtime directory
// only this user can use, or the path does not fit a socket address.
std::string UserSocketPath(const std::string& name, std::string& why);

// Whether the peer of the connected socket `fd` runs as this user.
bool PeerIsThisUser(int fd);

// A non-blocking connection to the socket at `path` whose peer is this user; -1, with the reason, else.
int ConnectToUserSocket(const std::string& path, std::string& why);

// A non-blocking listening socket at `path`. A socket left there by a program that ended is replaced;
// one that still answers, or a file that is no socket, is left alone: -1, with the reason.
int ListenOnUserSocket(const std::string& path, std::string& why);

// A connection waiting on `listener` when its peer is this user; -1 when none is waiting. A connection
// of another user is closed at once, with the reason in `why`.
int AcceptFromThisUser(int listener, std::string& why);

}  // namespace tramel
