#include "engine/FtpListing.h"

#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/FileSys.h"

namespace tramel {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string HtmlEscaped(std::string_view name) {
    std::string escaped;
    escaped.reserve(name.size());
    for (char c : name) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The link to a listed name: relative and percent-escaped behind "./", so that a name such as
// "javascript:..." or "http://..." is only ever a file in this directory.
std::string RelativeLink(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "./";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            link += static_cast<char>(c);
        } else {
            link += '%';
            link += kHex[c >> 4];
            link += kHex[c & 15];
        }
    }
    return link;
}

// Calls `line` for every line of `text`; LF or CR LF ends a line, a last line without an end counts.
template <typename Each>
void ForEachLine(std::string_view text, Each line) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view current = text.substr(0, end);
        if (current.ends_with('\r')) current.remove_suffix(1);
        line(current);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

}  // namespace

bool ftplistToHTML(const std::filesystem::path& listing, const std::filesystem::path& html) {
    std::string page = std::string("<HTML><HEAD></HEAD><BODY>").append(kCrLf);
    ForEachLine(ReadWholeFile(listing).value_or(""), [&page](std::string_view name) {
        page.append("<A HREF=\"").append(RelativeLink(name)).append("\">").append(HtmlEscaped(name));
        page.append("</A><BR>").append(kCrLf);
    });
    page.append("</BODY></HTML>").append(kCrLf);
    std::error_code error;
    std::filesystem::create_directories(html.parent_path(), error);
    try {
        WriteFileAtomic(html, page);
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
    return true;
}

}  // namespace tramel
