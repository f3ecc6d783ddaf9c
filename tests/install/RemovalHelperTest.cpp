/*
 * Runs the removal helper with its three arguments, program file, program folder and mode, on a
 * temporary folder, and checks the result, what is left on disk and how often it paused between
 * attempts.
 */
#include "install/RemovalHelper.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(RemovalHelper, DeletesTheProgramAndThenItsEmptyDirectory) {
    TempDir tmp;
    tmp.Write("Tramel/Tramel", "program");
    const std::string dir = (tmp.path() / "Tramel").string();
    EXPECT_TRUE(RunRemovalHelper({dir + "/Tramel", dir, "delete"}, kRemovalAttempts, {}));
    EXPECT_FALSE(fs::exists(dir));
}

// The first attempt already counts as done when there is no program, hence no pause; a folder that
// is not empty stays and the result is still true.
TEST(RemovalHelper, KeepsADirectoryWithTheUsersFilesAndCountsAMissingProgramAsDeleted) {
    TempDir tmp;
    tmp.Write("Tramel/results/page.htm", "kept");
    const std::string dir = (tmp.path() / "Tramel").string();
    int pauses = 0;
    EXPECT_TRUE(RunRemovalHelper({dir + "/Tramel", dir, "delete"}, kRemovalAttempts, [&] { ++pauses; }));
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(tmp.Read("Tramel/results/page.htm"), "kept");
}

TEST(RemovalHelper, GivesUpAfterItsAttempts) {
    TempDir tmp;
    // A folder with content cannot be deleted like a file, so every attempt fails.
    tmp.Write("Tramel/Tramel/inside", "a directory where the program was expected");
    const std::string dir = (tmp.path() / "Tramel").string();
    int pauses = 0;
    EXPECT_FALSE(RunRemovalHelper({dir + "/Tramel", dir, "delete"}, 5, [&] { ++pauses; }));
    // Pauses lie between attempts: five attempts have four gaps, and none follows the last.
    EXPECT_EQ(pauses, 4);
    EXPECT_TRUE(fs::exists(tmp.path() / "Tramel/Tramel/inside"));
}

TEST(RemovalHelper, AnyOtherModeDoesNothing) {
    TempDir tmp;
    tmp.Write("Tramel/Tramel", "program");
    const std::string dir = (tmp.path() / "Tramel").string();
    EXPECT_FALSE(RunRemovalHelper({dir + "/Tramel", dir, "keep"}, kRemovalAttempts, {}));
    EXPECT_EQ(tmp.Read("Tramel/Tramel"), "program");
}

}  // namespace
}  // namespace tramel
