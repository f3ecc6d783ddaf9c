#include "engine/LocalNames.h"

#include <filesystem>
#include <system_error>

#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

constexpr std::string_view kDefaultDocumentName = "document.htm";

// Every `placeholder` replaced by `value` in one pass from left to right: a value that itself contains
// the placeholder (a name taken from a URL) is inserted as it is and not expanded again.
std::string FillPlaceholder(std::string_view text, std::string_view placeholder, std::string_view value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, from)) {
        out.append(text.substr(from, at - from)).append(value);
        from = at + placeholder.size();
    }
    return out.append(text.substr(from));
}

// The same local time of day `days` days from `now` (noon, so that a change of daylight saving time
// never moves the date).
std::time_t ShiftDays(std::time_t now, int days) {
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += days;
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string getRealDateiName(std::string_view path, std::string_view name, int dayOffset, std::time_t now) {
    std::string result(path);
    if (!name.empty()) result = FillPlaceholder(result, "<name>", name);
    if (result.find("<date>") != std::string::npos)
        result = FillPlaceholder(result, "<date>", ValidDirName(ShortDateText(ShiftDays(now, dayOffset))));
    if (result.find("<time>") != std::string::npos)
        result = FillPlaceholder(result, "<time>", ValidDirName(ShortTimeText(now)));
    return result;
}

std::string getLastExistingDateiName(std::string_view path, std::string_view name, std::time_t now) {
    for (int k = 0; k <= 30; ++k) {
        std::string candidate = getRealDateiName(path, name, -k, now);
        if (IsFile(candidate)) return candidate;
    }
    return {};
}

std::string DateDirTarget(std::string_view target, bool dateFlag, std::time_t now) {
    std::string result(target);
    if (dateFlag && !result.empty() && result.back() == kPathSep)
        result += ValidDirName(ShortDateText(now)) + kPathSep;
    return result;
}

std::string SaveNameOfDocument(std::string_view target, std::string_view documentName, bool overwrite,
                               std::time_t now, const std::function<bool(const std::string&)>& taken) {
    // A control byte from the server (a NUL cuts the name short at the system call) becomes "-".
    std::string name = ReplaceControlBytes(documentName.substr(0, documentName.find('?')));
    // "." and ".." name directories, never a document to write.
    if (name.empty() || name == "." || name == "..") name = kDefaultDocumentName;
    std::string path(target);
    if (!path.empty() && path.back() == kPathSep) path += name;
    path = getRealDateiName(path, name, 0, now);
    if (!overwrite)
        for (std::error_code error; (taken && taken(path)) || std::filesystem::exists(path, error);)
            path = NextNumberedName(path);
    return path;
}

}  // namespace tramel
