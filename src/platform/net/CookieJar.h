#pragma once
// The cookies of one import, shared by all its transfers (libcurl's cookie engine through a share handle):
// a cookie a server sets for one transfer goes with the next request of any other where its domain, path
// and secure rules allow, and nowhere else. The jar lives in memory only: it is never written, and it is
// dropped with the import. Cookie values are secrets: nothing here logs or shows them.
#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tramel {

// A cookies.txt larger than this is not read.
inline constexpr size_t kLongestCookieFile = 4 * 1024 * 1024;

class CookieJar {
public:
    CookieJar();
    ~CookieJar();
    CookieJar(const CookieJar&) = delete;
    CookieJar& operator=(const CookieJar&) = delete;

    // Adds cookies given as lines of a Netscape cookies.txt (domain, subdomains flag, path, secure flag,
    // expiry, name, value, separated by tabs); comments and lines that are no cookie are skipped.
    void Add(const std::vector<std::string>& lines);
    // Adds the cookies of a Netscape cookies.txt, which is only read. False, with the reason, when it
    // cannot be read or is too large.
    bool AddFile(const std::filesystem::path& file, std::string& why);
    // How many cookies the jar holds.
    size_t Count() const;

    // For the transfers' handles (CURLOPT_SHARE).
    CURLSH* Share() const { return share_; }

private:
    CURLSH* share_;
    CURL* feeder_;  // the handle through which cookies are put into the shared jar
};

}  // namespace tramel
