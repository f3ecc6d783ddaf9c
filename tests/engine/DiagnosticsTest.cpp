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

}  // namespace
}  // namespace tramel
