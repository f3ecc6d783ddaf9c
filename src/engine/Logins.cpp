/*
 * Turns a URL into a login prefix by asking, with the remembered login as suggestion.
 */
#include "engine/Logins.h"

#include "engine/text/UrlHtml.h"

namespace tramel {

std::string Logins::getPassword(std::string_view url) {
    const std::string server = ServerOfURL(url);
    const Login* remembered = table_.Find(server);
    // The conditional yields a copy, so the asker gets no reference into the table.
    std::optional<Login> answer = asker_.AskLogin(server, remembered ? *remembered : Login{});
    if (!answer) return {};
    table_.Remember(server, *answer);
    if (answer->user.empty() || answer->password.empty()) return {};
    return answer->user + ":" + answer->password + "|";
}

}  // namespace tramel
