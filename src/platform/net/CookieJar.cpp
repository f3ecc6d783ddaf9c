/*
 * Fills a libcurl cookie store held in a share handle, so that handles attached to that share use
 * the same cookies. Text from a file is size-checked, split into lines and passed to Add, which
 * filters each line before the feeder handle puts it into the store. Counting reads back through
 * the same feeder.
 */
#include "platform/net/CookieJar.h"

#include <stdexcept>

#include "platform/FileSys.h"

namespace tramel {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Without a final line end this lands past the size and ends the loop: "a\nb" gives two
        // lines, as does "a\nb\n".
        start = end + 1;
    }
    return lines;
}

// A cookie line: seven fields separated by tabs. "#HttpOnly_" marks a cookie, any other "#" a comment.
bool IsCookieLine(const std::string& line) {
    if (line.starts_with('#') && !line.starts_with("#HttpOnly_")) return false;
    size_t tabs = 0;
    for (char c : line) {
        if (c == '\t') ++tabs;
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // byte without the cast.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    }
    return tabs == 6;
}

}  // namespace

CookieJar::CookieJar() : share_(curl_share_init()), feeder_(curl_easy_init()) {
    if (!share_ || !feeder_) throw std::runtime_error("libcurl cannot make a cookie jar");
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    // The feeder's cookie engine is the shared jar; a cookie given to it switches it on.
    curl_easy_setopt(feeder_, CURLOPT_SHARE, share_);
}

CookieJar::~CookieJar() {
    // The feeder goes first: libcurl refuses to free a share that a handle still uses.
    curl_easy_cleanup(feeder_);
    curl_share_cleanup(share_);
}

void CookieJar::Add(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (IsCookieLine(line)) curl_easy_setopt(feeder_, CURLOPT_COOKIELIST, line.c_str());
}

bool CookieJar::AddFile(const std::filesystem::path& file, std::string& why) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        why = "the cookie file " + file.string() + " cannot be read: " + error.message();
        return false;
    }
    // A file of exactly 4194304 bytes is still accepted.
    if (size > kLongestCookieFile) {
        why = "the cookie file " + file.string() + " is larger than " + std::to_string(kLongestCookieFile) +
              " bytes";
        return false;
    }
    const std::optional<std::string> text = ReadFileUpTo(file, kLongestCookieFile);
    if (!text) {
        why = "the cookie file " + file.string() + " cannot be read";
        return false;
    }
    Add(Lines(*text));
    return true;
}

size_t CookieJar::Count() const {
    curl_slist* cookies = nullptr;
    curl_easy_getinfo(feeder_, CURLINFO_COOKIELIST, &cookies);
    size_t count = 0;
    for (const curl_slist* item = cookies; item; item = item->next) ++count;
    // The list belongs to the caller; an empty jar leaves it null, which counts as 0 and may be
    // freed.
    curl_slist_free_all(cookies);
    return count;
}

}  // namespace tramel
