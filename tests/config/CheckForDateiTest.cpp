/*
 * Checks when checkForDatei asks before a configuration path is used, and what it does with the
 * answer. Each test has its own temporary directory and a prompter that replies from a prepared
 * list and records the questions put to it.
 */
#include "config/CheckForDatei.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(CheckForDatei, ExistingFileOrDirectoryAsksNothing) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    dir.Write("a.trc", "");
    EXPECT_TRUE(checkForDatei(dir.dir() + "a.trc", prompter, 'e'));
    // This file does not exist, but its directory does, and that is enough to pass without a
    // question.
    EXPECT_TRUE(checkForDatei(dir.dir() + "new.trc", prompter, 'e'));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(CheckForDatei, YesCreatesTheTree) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    prompter.answers = {mrYes};
    std::string path = dir.dir() + "x/y/z.trc";
    EXPECT_TRUE(checkForDatei(path, prompter, 'e'));
    // The tree covers x/y only; the last part of the path is taken as the file name.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "x" / "y"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "Tramel was started with a parameter that points to an configuration-file whose directory-path "
              "does not exist\r\n( " +
                  path + " ).\r\nDo You want to create the not existing tree of directories automatically?");
    EXPECT_EQ(prompter.asked[0].buttons, mbYes | mbNo);
}

TEST(CheckForDatei, NoRefuses) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    prompter.answers = {mrNo};
    EXPECT_FALSE(checkForDatei(dir.dir() + "x/z.trc", prompter, 'g'));
    // A refusal must not leave even the first directory behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].lang, 'g');
    EXPECT_NE(prompter.asked[0].text.find("Verzeichnisbaum"), std::string::npos);
}

TEST(CheckForDatei, ATreeThatCannotBeMadeIsReported) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    dir.Write("file", "");  // a file where a directory would have to be
    // The first answer agrees to the creation, the second dismisses the error message that
    // follows.
    prompter.answers = {mrYes, mrOk};
    EXPECT_FALSE(checkForDatei(dir.dir() + "file/sub/z.trc", prompter, 'e'));
    ASSERT_EQ(prompter.asked.size(), 2u);
    // The report names the directory with its closing slash and without z.trc.
    EXPECT_EQ(prompter.asked[1].text, "Directory\r\n'" + dir.dir() + "file/sub/'\r\ncould not be created!");
    EXPECT_EQ(prompter.asked[1].kind, MsgKind::Error);
}

}  // namespace
}  // namespace tramel
