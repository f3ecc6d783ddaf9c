// A server's robots.txt: any file reads as rules without failing, robots.txt itself stays allowed, an
// address decides the same however its unreserved characters are escaped, and the line ends a file is
// written with (LF, CR LF) change nothing.
#include <string>

#include "FuzzChecks.h"
#include "engine/RobotsRules.h"

using namespace tramel;

namespace {

// `path` with every letter and digit after its first character written as an escape, those of an escape
// already there aside.
std::string Escaped(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    int escapeLeft = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (i > 0 && escapeLeft == 0 && plain) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        escapeLeft = c == '%' ? 2 : std::max(0, escapeLeft - 1);
    }
    return out;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const RobotsRules rules = RobotsRules::Parse(text);
    fuzz::Require(rules.Allows("/robots.txt"), "robots.txt itself is always allowed");
    const std::string probes[] = {
        "/", "/a", "/private/x.html", "/x.php", "/index.html?q=1", "/" + std::string(text.substr(0, 64))};
    for (const std::string& probe : probes)
        fuzz::Require(rules.Allows(probe) == rules.Allows(Escaped(probe)),
                      "an escaped unreserved character is the character");
    const bool plainLines = text.find('\r') == std::string_view::npos && size * 2 < kRobotsMaxBytes;
    if (plainLines) {
        const RobotsRules crlf = RobotsRules::Parse(WithCrLf(text));
        for (const std::string& probe : probes)
            fuzz::Require(crlf.Allows(probe) == rules.Allows(probe), "CR LF line ends read as LF");
    }
    return 0;
}
