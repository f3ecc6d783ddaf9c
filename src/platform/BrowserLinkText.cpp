/*
 * Stateless string work: TextBetween is the shared cutter, and NormalizeBrowserURL uses it to
 * split an address into scheme, host and rest before joining them again. The other two functions
 * reduce a command to a name and a reply to a printable code.
 */
#include "platform/BrowserLinkText.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Ascii.h"
#include "platform/Shell.h"

namespace tramel {

std::string TextBetween(std::string_view text, std::string_view start, std::string_view stop) {
    size_t from = 0;
    if (!start.empty()) {
        const size_t at = text.find(start);
        if (at == std::string_view::npos) return {};
        from = at + start.size();
    }
    // The whole rest is read: an address longer than a short line still reaches the import whole.
    const std::string_view part = text.substr(from);
    if (stop.empty()) return std::string(part);
    const size_t end = part.find(stop);
    if (end == std::string_view::npos) return {};
    return std::string(part.substr(0, end));
}

std::string NormalizeBrowserURL(const std::string& address) {
    if (address.starts_with("mailto:")) return address;
    std::string scheme = TextBetween(address, "", ":");
    if (!scheme.empty()) scheme += ':';
    std::string host = TextBetween(address, "//", "/");
    if (host.empty()) host = TextBetween(address, "//", "");
    if (!host.empty()) host = "//" + host + "/";
    if (address.find("///") != std::string::npos) host = "///";
    const std::string rest = address.substr(std::min(address.size(), scheme.size() + host.size()));
    if (scheme.empty()) scheme = "http:";
    if (host.empty()) host = "///";
    return LowerAscii(scheme) + host + rest;
}

std::string BrowserServiceName(const std::string& command) {
    const std::vector<std::string> arguments = SplitDesktopCommand(command);
    if (arguments.empty()) return {};
    const std::string name = std::filesystem::path(arguments.front()).filename().string();
    return name.substr(0, name.find('.'));
}

std::string ErrorReplyCode(std::string_view reply) {
    std::string code;
    for (size_t i = 0; i < reply.size() && i < 4; ++i) {
        // Room for two digits and the terminator; without the unsigned cast a byte like 0xFF could
        // print as FFFFFFFF.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned char>(reply[i]));
        code += digits;
    }
    return code;
}

}  // namespace tramel
