// The lines of report.log and p-report.log: any text reads as a line, and a line the program writes
// (its own day number, any path and title) reads back the same.
#include "FuzzChecks.h"
#include "engine/ReportBookkeeping.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (std::string_view text : fuzz::LinesOf(fuzz::Bytes(data, size))) {
        const ReportLine read = ReadReportLine(text);
        const ReportLine written{"036873", read.path, std::string(text)};
        fuzz::Require(ReadReportLine(WriteReportLine(written)) == written, "a report log line reads back");
    }
    return 0;
}
