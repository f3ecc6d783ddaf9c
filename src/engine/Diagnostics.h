#pragma once
// The diagnostic hook `errormessage`: errors caught in event handlers and list commands and the reasons
// of failed transfers, shown to nobody but kept in a log file when one is given. The log keeps its last
// megabyte or two: past kMaxLogBytes it becomes the ".old" file beside it and a new one starts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/LinkEntry.h"

namespace tramel {

class Diagnostics {
public:
    static constexpr std::uintmax_t kMaxLogBytes = 1 << 20;

    // `logFile` empty: the texts are dropped. `testMode`: the "/testmode" switch was given, and its
    // files go to `todoDir`.
    explicit Diagnostics(std::filesystem::path logFile = {}, bool testMode = false,
                         std::filesystem::path todoDir = {});

    void errormessage(const std::string& text);
    bool TestMode() const { return testMode_; }
    // "/testmode": an entry whose three link lists differ in length is written to "fehler.txt" (its
    // address as LoggedAddress shows it), and the lists to "page.txt", "save.txt" and "load.txt".
    void CheckLinkTable(const TLinkEntry& entry);

private:
    // Appends `line` to the log, making the log's folder when it is missing.
    bool append(const std::string& line) const;

    std::filesystem::path logFile_;
    bool testMode_;
    std::filesystem::path todoDir_;
};

// An address as the diagnostic log may show it: without a login (a prefix, or one inside the URL) and
// without the form data of a POST ("??...").
std::string LoggedAddress(std::string_view address);

}  // namespace tramel
