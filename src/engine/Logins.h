#pragma once
// Site logins: before entries of a server are queued the user is asked for a user name and password,
// which travel as the login prefix (user ":" password "|") in front of the entry's URL. Every answer is
// remembered per server for the rest of the run, so the question comes back filled in.
#include <optional>
#include <string>
#include <string_view>

#include "engine/LoginTable.h"

namespace tramel {

// The question for a login: the login window answers it, tests script it.
class LoginAsker {
public:
    virtual ~LoginAsker() = default;
    // Asks for the login of `server`, the fields filled in with `remembered`. The login given with
    // "ok"; nothing when the question was cancelled or closed.
    virtual std::optional<Login> AskLogin(const std::string& server, const Login& remembered) = 0;
};

class Logins {
public:
    explicit Logins(LoginAsker& asker) : asker_(asker) {}

    // Asks for the login of the server of `url` and returns its login prefix, or an empty text when no
    // complete login (user name and password) was given. An "ok" is remembered even when incomplete;
    // a cancel leaves the remembered login as it was.
    std::string getPassword(std::string_view url);

    const LoginTable& Table() const { return table_; }

private:
    LoginAsker& asker_;
    LoginTable table_;
};

}  // namespace tramel
