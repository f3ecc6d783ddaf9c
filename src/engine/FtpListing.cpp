#include "engine/FtpListing.h"

#include <string>
#include <string_view>
#include <system_error>

#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The link to a listed name: relative and percent-escaped behind "./", so that a name such as
// "javascript:..." or "http://..." is only ever a file in this directory.
std::string RelativeLink(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "./";
    // The bytes are taken as unsigned because a negative char would index outside kHex. A ":" is
    // 0x3A and becomes "%3A"; a "/" is escaped too.
    for (unsigned char c : name) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            link += static_cast<char>(c);
        } else {
            link += '%';
            link += kHex[c >> 4];
            link += kHex[c & 15];
        }
    }
    return link;
}

}  // namespace

bool ftplistToHTML(const std::filesystem::path& listing, const std::filesystem::path& html) {
    std::string page = std::string("<HTML><HEAD></HEAD><BODY>").append(kCrLf);
    ForEachLine(ReadWholeFile(listing).value_or(""), [&page](std::string_view name) {
        page.append("<A HREF=\"").append(RelativeLink(name)).append("\">").append(EscapeHtml(name));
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
