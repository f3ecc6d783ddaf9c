/*
 * Keeps logins in a plain list that lookup and storing both search front to back, ignoring case,
 * so two spellings of a server share one entry.
 */
#include "engine/LoginTable.h"

#include <algorithm>

#include "platform/Ascii.h"

namespace tramel {

size_t LoginTable::IndexOf(std::string_view server) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return SameTextNoCase(entry.server, server); });
    return static_cast<size_t>(found - entries_.begin());
}

const Login* LoginTable::Find(std::string_view server) const {
    const size_t k = IndexOf(server);
    // The pointer aims into the vector, so a later Remember that appends may invalidate it.
    return k < entries_.size() ? &entries_[k].login : nullptr;
}

void LoginTable::Remember(std::string_view server, Login login) {
    const size_t k = IndexOf(server);
    if (k < entries_.size())
        entries_[k].login = std::move(login);
    else
        entries_.push_back({std::string(server), std::move(login)});
}

}  // namespace tramel
