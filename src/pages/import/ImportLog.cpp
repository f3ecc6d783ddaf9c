#include "pages/import/ImportLog.h"

#include <unordered_set>

#include "engine/RecordField.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

// A log of a million imports stays well below this.
constexpr std::size_t kMaxImportLogBytes = 256u * 1024 * 1024;

// What the URL field of a line holding `url` reads back as: a double quote inside a quoted field is
// written doubled and reads as nothing.
std::string LoggedURL(std::string_view url) {
    return GetField(FieldText(url));
}

}  // namespace

ImportLogLine ReadImportLogLine(std::string_view line) {
    ImportLogLine read;
    FieldReader reader(line);
    for (std::string* field : {&read.date, &read.time, &read.url, &read.dir})
        if (!reader.Next(field)) break;
    return read;
}

std::string WriteImportLogLine(const ImportLogLine& line) {
    return line.date + ";" + line.time + ";" + FieldText(line.url) + ";" + QuoteField(line.dir) + ";";
}

ImportLogLine NewImportLogLine(const std::string& url, const std::string& dir, std::time_t now) {
    return {ShortDateText(now), ShortTimeText(now), url, dir};
}

std::optional<std::vector<std::string>> ReadImportLog(const std::filesystem::path& file, std::string& why) {
    const std::optional<std::string> text = ReadFileUpTo(file, kMaxImportLogBytes);
    if (!text) {
        why = file.string() + " cannot be read or is larger than " + std::to_string(kMaxImportLogBytes) +
              " bytes";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    ForEachLine(*text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> ImportDirsOf(const std::vector<std::string>& lines, std::string_view url) {
    const std::string logged = LoggedURL(url);
    std::vector<std::string> dirs;
    std::unordered_set<std::string> seen;
    for (const std::string& text : lines) {
        ImportLogLine line = ReadImportLogLine(text);
        if (line.url != logged || line.dir.empty()) continue;
        if (seen.insert(line.dir).second) dirs.push_back(std::move(line.dir));
    }
    return dirs;
}

bool AppendImportLogLine(const std::filesystem::path& file, const ImportLogLine& line) {
    // A line whole or not at all: half a line would give a later import a wrong directory.
    return AppendWhole(file, WriteImportLogLine(line) + "\r\n");
}

}  // namespace tramel
