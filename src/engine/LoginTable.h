#pragma once
// The site logins given during this program run, one per server. Held in memory only: never written
// to a file, the settings or a log.
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

struct Login {
    std::string user;
    std::string password;
    bool operator==(const Login&) const = default;
};

class LoginTable {
public:
    // The login remembered for `server` (scheme and host as written, with port and user part), servers
    // compared without regard to case; the first match wins. Null when the server has none.
    const Login* Find(std::string_view server) const;
    // Remembers `login` for `server`, replacing the one it had.
    void Remember(std::string_view server, Login login);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string server;
        Login login;
    };
    // Index of the first entry of `server`; size() when there is none.
    size_t IndexOf(std::string_view server) const;

    std::vector<Entry> entries_;
};

}  // namespace tramel
