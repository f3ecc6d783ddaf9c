#include "engine/Diagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The log of a long unattended run stays bounded: past its limit it moves aside once and starts anew,
// so the newest reasons are always in "diagnostics.log" and the ones before them in "diagnostics.old".
TEST(Diagnostics, ALogPastItsLimitMovesAsideAndStartsAnew) {
    test::TempDir tmp;
    const fs::path log = tmp.path() / "diagnostics.log";
    Diagnostics diagnostics(log);
    const std::string reason(1000, 'x');
    while (fs::exists(log) ? fs::file_size(log) <= Diagnostics::kMaxLogBytes : true)
        diagnostics.errormessage(reason);
    diagnostics.errormessage("the newest reason");
    EXPECT_GT(fs::file_size(tmp.path() / "diagnostics.old"), Diagnostics::kMaxLogBytes);
    const std::string text = tmp.Read("diagnostics.log");
    EXPECT_NE(text.find("the newest reason\r\n"), std::string::npos);
    EXPECT_LT(text.size(), 100u);
}

// When the log cannot be written (a full disk, a folder that cannot be made), the reason is not lost: it
// goes to the error stream, which a headless run's script keeps.
TEST(Diagnostics, AReasonTheLogCannotTakeGoesToTheErrorStream) {
    test::TempDir tmp;
    tmp.Write("taken", "a file where the log's folder would be");
    Diagnostics diagnostics(tmp.path() / "taken" / "diagnostics.log");
    testing::internal::CaptureStderr();
    diagnostics.errormessage("cannot save /dl/f.bin: No space left on device");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("diagnostics.log"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot save /dl/f.bin: No space left on device"), std::string::npos) << err;
}

// At the very first start the download directory does not exist yet: the first reason makes it, and
// stays in the log instead of going to the error stream.
TEST(Diagnostics, TheFirstReasonMakesTheLogsFolder) {
    test::TempDir tmp;
    Diagnostics diagnostics(tmp.path() / "results" / "diagnostics.log");
    testing::internal::CaptureStderr();
    diagnostics.errormessage("404 Not Found http://127.0.0.1/gone.html");
    diagnostics.errormessage("second reason");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string text = tmp.Read("results/diagnostics.log");
    EXPECT_NE(text.find("404 Not Found http://127.0.0.1/gone.html\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("second reason\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tramel
