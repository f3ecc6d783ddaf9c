/*
 * Adds, edits, cancels, deletes and checks rows of the file type table and looks at the effect on
 * the configuration, the settings file and the messages shown. FileTypes and CheckedTypes run in
 * parallel by row number, and SelectedPatterns is derived from both, so a change to a row has to
 * carry through to the others. The prompter gives prepared answers and keeps what was asked; the
 * last argument picks the language of the messages.
 */
#include "config/FileTypeRows.h"

#include <gtest/gtest.h>

#include "config/FileTypes.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// Starts with six rows, the built-in 0 to 2 and the user's 3 to 5, none of them checked. The store
// lies in a temporary folder, and its file does not exist until something is saved.
class FileTypeRowsTest : public ::testing::Test {
protected:
    FileTypeRowsTest() {
        config.FileTypes = ComposeFileTypes('e', {"docs|*.pdf", "texts|*.txt;", "web|*.htm*"});
        config.CheckedTypes.assign(config.FileTypes.size(), false);
    }
    test::TempDir dir;
    SettingsStore store{dir.path() / "Tramel.ini"};
    test::ScriptedPrompter prompter;
    TConfiguration config;
};

TEST_F(FileTypeRowsTest, TheSixteenthRowIsAcceptedAndTheSeventeenthRefused) {
    while (config.FileTypes.size() < 15) config.FileTypes.push_back("x|*.x");
    ASSERT_TRUE(AddFileTypeRow(config, prompter, 'e'));
    EXPECT_EQ(config.FileTypes.size(), 16u);
    // A new row is an empty string until its editor is confirmed.
    EXPECT_EQ(config.FileTypes.back(), "");
    EXPECT_TRUE(prompter.asked.empty());

    prompter.answers = {mrOk};
    EXPECT_FALSE(AddFileTypeRow(config, prompter, 'g'));
    EXPECT_EQ(config.FileTypes.size(), 16u);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Es sind nur max. 16 Einträge möglich!"});
}

TEST_F(FileTypeRowsTest, BuiltInRowsCannotBeDeletedOrEdited) {
    prompter.defaultAnswer = mrOk;
    for (std::size_t row : {0u, 1u, 2u}) {
        EXPECT_FALSE(DeleteFileTypeRow(config, row, prompter, 'e'));
        EXPECT_EQ(ConfirmFileTypeRow(config, row, "mine", "*.m", store, prompter, 'e'), RowEdit::Refused);
    }
    EXPECT_EQ(config.FileTypes.size(), 6u);
    EXPECT_EQ(config.FileTypes[0], "pictures|*.jpg;*.jpeg;*.gif;*.jpe");
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    // Two refusals for each of three rows make six messages, with deletion and editing taking
    // turns.
    ASSERT_EQ(prompter.asked.size(), 6u);
    EXPECT_EQ(prompter.asked[0].text, "The first three items cannot be deleted!");
    EXPECT_EQ(prompter.asked[1].text, "The first three items cannot be changed!");
}

// The value name is the row number less the three built-in rows: row 5 is stored as "2" and row 3
// as "0". A second SettingsStore reads the file again, which shows that the row has reached the
// disk without a separate save.
TEST_F(FileTypeRowsTest, AnEditedRowIsWrittenProgramWideAtOnceUnderItsOwnValueName) {
    config.CheckedTypes[5] = true;
    EXPECT_EQ(ConfirmFileTypeRow(config, 5, "pages", "*.html;*.htm", store, prompter, 'e'), RowEdit::Saved);
    EXPECT_EQ(config.FileTypes[5], "pages|*.html;*.htm");
    // Row 5 is checked, so editing it must also rebuild the pattern filter.
    EXPECT_EQ(config.SelectedPatterns, "*.html;*.htm;");
    SettingsStore reread(store.File());
    EXPECT_EQ(reread.ValueNames("filetypes"), std::vector<std::string>{"2"});
    EXPECT_EQ(reread.ReadString("filetypes", "2"), "pages|*.html;*.htm");

    ASSERT_EQ(ConfirmFileTypeRow(config, 3, "d", "*.d", store, prompter, 'e'), RowEdit::Saved);
    EXPECT_EQ(SettingsStore(store.File()).ReadString("filetypes", "0"), "d|*.d");
}

// A refused edit shows one message, returns which field is missing and leaves the row as it was.
TEST_F(FileTypeRowsTest, AnEmptyNameOrTypeIsAskedForAgain) {
    prompter.defaultAnswer = mrOk;
    EXPECT_EQ(ConfirmFileTypeRow(config, 4, "", "*.a", store, prompter, 'g'), RowEdit::NoName);
    EXPECT_EQ(ConfirmFileTypeRow(config, 4, "a", "", store, prompter, 'e'), RowEdit::NoType);
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{"Bitte geben Sie einen Namen an!", "Please give a filetype!"}));
    EXPECT_EQ(config.FileTypes[4], "texts|*.txt;");
}

TEST_F(FileTypeRowsTest, CancellingAnAddedRowLeavesTheTableAsBefore) {
    const std::vector<std::string> before = config.FileTypes;
    ASSERT_TRUE(AddFileTypeRow(config, prompter, 'e'));
    // before.size() is the number of the row just added. It is still empty, so cancelling removes
    // it together with its check mark.
    EXPECT_TRUE(CancelFileTypeRow(config, before.size()));
    EXPECT_EQ(config.FileTypes, before);
    EXPECT_EQ(config.CheckedTypes.size(), before.size());
    // A confirmed row stays when its editor is cancelled later.
    EXPECT_FALSE(CancelFileTypeRow(config, 3));
    EXPECT_EQ(config.FileTypes, before);
}

// The first answer cancels and changes nothing; the second deletes row 3. "texts" then moves up
// from row 4 to row 3 and must bring its mark along, or the marks would belong to the wrong rows
// from there on.
TEST_F(FileTypeRowsTest, DeletingAsksFirstAndTakesTheRowsCheckMarkAlong) {
    config.CheckedTypes[3] = config.CheckedTypes[4] = true;
    config.SelectedPatterns = BuildSelectedPatterns(config.FileTypes, config.CheckedTypes);
    prompter.answers = {mrCancel, mrYes};
    EXPECT_FALSE(DeleteFileTypeRow(config, 3, prompter, 'e'));
    EXPECT_EQ(config.FileTypes.size(), 6u);
    EXPECT_TRUE(DeleteFileTypeRow(config, 3, prompter, 'e'));
    EXPECT_EQ(config.FileTypes[3], "texts|*.txt;");
    EXPECT_EQ(config.CheckedTypes, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(config.SelectedPatterns, "*.txt;");
    EXPECT_EQ(prompter.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(prompter.asked[0].buttons, mbYes | mbCancel);
}

// Unchecking row 0 is silent because row 4 is still checked. Unchecking row 4 leaves none, which
// brings the message, yet the row stays unchecked and the filter becomes empty.
TEST_F(FileTypeRowsTest, UncheckingTheLastTypeWarnsAndChecksNothingBack) {
    CheckFileType(config, 0, true, prompter, 'e');
    CheckFileType(config, 4, true, prompter, 'e');
    EXPECT_EQ(config.SelectedPatterns, "*.jpg;*.jpeg;*.gif;*.jpe;*.txt;");
    CheckFileType(config, 0, false, prompter, 'e');
    EXPECT_TRUE(prompter.asked.empty());
    prompter.answers = {mrOk};
    CheckFileType(config, 4, false, prompter, 'e');
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"To extract some files -\r\nat least one entry has to be checked!"});
    EXPECT_EQ(config.CheckedTypes, std::vector<bool>(6, false));
    EXPECT_EQ(config.SelectedPatterns, "");
}

}  // namespace
}  // namespace tramel
