// import.log: any text reads as a line; a line the program writes for any address and directory reads
// back the same, but for the double quotes they held (a quoted field cannot carry them); and the
// directories of an import are found among lines of any kind.
#include "FuzzChecks.h"
#include "pages/import/ImportLog.h"

using namespace tramel;

namespace {

bool operator==(const ImportLogLine& a, const ImportLogLine& b) {
    return a.date == b.date && a.time == b.time && a.url == b.url && a.dir == b.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    for (std::string_view text : fuzz::LinesOf(fuzz::Bytes(data, size))) {
        const ImportLogLine read = ReadImportLogLine(text);
        const ImportLogLine written = NewImportLogLine(std::string(text), read.dir, 0);
        ImportLogLine expected = written;
        std::erase(expected.url, '"');
        fuzz::Require(ReadImportLogLine(WriteImportLogLine(written)) == expected,
                      "an import log line reads back");
        lines.emplace_back(text);
    }
    if (!lines.empty()) ImportDirsOf(lines, ReadImportLogLine(lines.front()).url);
    return 0;
}
