#pragma once
// The record of one running transfer, kept in its slot from the start of the request until its
// completion has been handled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CompletionPolicy.h"
#include "engine/LinkEntry.h"

namespace tramel {

enum class Protocol : int { Http = 0, Ftp = 1, NotSet = 2 };

struct TDownload {
    std::string URL;  // for a redirect's follow-up: the address of the link that led to it
    std::string referer;
    int level = 0;
    bool thumbnails = false;
    Freshness freshness;
    bool redirected = false;  // replaced by a redirect, or such a follow-up: neither retried nor counted
    bool overwrite = false;
    std::string target;
    TransferState state = TransferState::Running;
    std::string user, password;
    int64_t saved = 0;
    int64_t remaining = 0;
    bool fromEnd = false;
    bool resume = false;
    std::string cacheFile;
    std::string compareFile;
    std::string levelExtra;
    SharedLinkTable linkTable;  // of the page the entry was found on, shared with its siblings
    int slot = -1;
    Protocol protocol = Protocol::NotSet;
    int tries = 0;

    // The address actually requested (a redirect's follow-up asks for the new location while URL keeps
    // the old one), and the addresses of its redirect chain so far, to give up on a loop.
    std::string requestURL;
    std::vector<std::string> redirectChain;

    // The address the received document came from (the end of its redirect chain), without form data:
    // the base of the page's relative links and of its same-server rules.
    std::string DocumentURL() const {
        const std::string& address = requestURL.empty() ? URL : requestURL;
        return address.substr(0, address.find("??"));
    }
};

}  // namespace tramel
