/*
 * Runs a whole installation with RunInstallation, from the welcome message to the start of the
 * installed program, with every question answered by the test. The fixture packs a real setup file
 * and replaces the folder browser, the free space check and the program start with functions that
 * answer from its fields and record their calls. A test first sets those fields and the answers,
 * then calls Install and compares the end state, the order of the messages, the start command and
 * the files on disk.
 */
#include "install/SetupFlow.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "install/InstallerPrompterDouble.h"
#include "install/SetupEntries.h"
#include "install/SetupPacking.h"
#include "install/SetupTexts.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::InstallerPrompterDouble;
using test::TempDir;

class Installer : public ::testing::Test {
protected:
    Installer() {
        std::ostringstream out;
        const std::string image = "the installer's image";
        out << image;
        AppendArchive(out, image.size(),
                      {{"Tramel",
                        "\x7F"
                        "ELF main program",
                        false},
                       {"?default.trc", "[config]", false},
                       {"Skins", {}, true}});
        run_.installer = tmp_.Write("setup", out.str());
        // Menu entries are looked for here, so a test can pretend an earlier installation by
        // writing Tramel.desktop into this folder.
        run_.places.menuGroup = tmp_.path() / "applications/Tramel";
        // The proposed folder ends with a slash, while messages and program paths use Base()
        // without it.
        run_.proposedBase = (tmp_.path() / "share").string() + "/";
        fs::create_directories(run_.proposedBase);
        // Hands out the prepared folders in order; an empty string stands for a cancelled browser.
        // The recorded titles show whether and how often it was opened.
        with_.chooseFolder = [this](const std::string& title, const std::string& start) {
            titles_.push_back(title);
            EXPECT_FALSE(start.empty());
            if (folders_.empty()) return std::string();
            std::string next = folders_.front();
            folders_.erase(folders_.begin());
            return next;
        };
        // A folder not listed in free_ has a hundred times the space needed. The key has to match
        // the path exactly as the installer passes it, for the proposed folder that is Base().
        with_.freeSpace = [this](const fs::path& folder) -> std::optional<std::uint64_t> {
            const auto it = free_.find(folder.string());
            return it == free_.end() ? kInstallationBytes * 100 : it->second;
        };
        // The reason is filled in on success as well, but only a start that returns false makes
        // use of it.
        with_.start = [this](const std::vector<std::string>& arguments, std::string& why) {
            started_ = arguments;
            why = "no such program";
            return startWorks_;
        };
    }

    // Answers the messages in order; a message beyond them is a failure.
    void Answer(std::vector<int> answers) {
        // The message is recorded before the answer is asked, so the index is size() - 1: the
        // first message takes answers[0]. Beyond the end the test fails and Cancel is returned, so
        // that the run can end instead of asking on. The answers are copied because the function
        // outlives this call.
        prompter_.answer = [answers, this](const InstallerPrompterDouble::Message& m) {
            const std::size_t index = prompter_.messages.size() - 1;
            if (index >= answers.size()) ADD_FAILURE() << "unexpected message: " << m.text;
            return index < answers.size() ? answers[index] : static_cast<int>(mrCancel);
        };
    }

    std::string Base() const { return (tmp_.path() / "share").string(); }
    InstallerEnd Install() { return RunInstallation(run_, with_); }

    TempDir tmp_;
    InstallerRun run_;
    InstallerPrompterDouble prompter_;
    InstallerSurroundings with_{prompter_, {}, {}, {}, {}, {}};
    std::vector<std::string> folders_, titles_;
    std::map<std::string, std::uint64_t> free_;
    std::vector<std::string> started_;
    bool startWorks_ = true;
};

// Three answers are enough: welcome, licence and the proposed folder. Without earlier data there
// is neither a warning nor a second confirmation, and the folder browser stays closed.
TEST_F(Installer, YesForTheProposedFolderInstallsThereAndStartsTheSetup) {
    Answer({mrOk, mrYes, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    EXPECT_EQ(prompter_.Texts(),
              (std::vector<std::string>{std::string(kWelcome.english), std::string(kLicenceTerms.english),
                                        WhichDirectoryQuestion(Base(), 'e')}));
    EXPECT_EQ(prompter_.messages[2].buttons, ibCancel | ibYes | ibNo);
    EXPECT_EQ(prompter_.messages[2].kind, InstallerKind::Confirmation);
    EXPECT_EQ(started_, (std::vector<std::string>{Base() + "/Tramel/Tramel", "/install"}));
    EXPECT_EQ(tmp_.Read("share/Tramel/default.trc"), "[config]");
    EXPECT_TRUE(fs::is_directory(tmp_.path() / "share/Tramel/Skins"));
    EXPECT_TRUE(titles_.empty());
}

TEST_F(Installer, RefusedTermsOrACancelledDirectoryEndWithTheirMessage) {
    const struct {
        std::vector<int> answers;
        Bilingual last;
    } cases[] = {{{mrOk, mrNo, mrOk}, kLicenceNotAccepted}, {{mrOk, mrYes, mrCancel, mrOk}, kAbortedByUser}};
    for (const auto& c : cases) {
        // Answer counts from the recorded messages, so they have to be cleared before the second
        // case. Both cases can share one fixture because an aborted run writes no files.
        prompter_.messages.clear();
        Answer(c.answers);
        EXPECT_EQ(Install(), InstallerEnd::Aborted);
        EXPECT_EQ(prompter_.messages.back().text, c.last.english);
        EXPECT_EQ(prompter_.messages.back().kind, InstallerKind::Installation);
        EXPECT_FALSE(fs::exists(tmp_.path() / "share/Tramel"));
        EXPECT_TRUE(started_.empty());
    }
}

TEST_F(Installer, AnEarlierInstallationIsUpdatedInPlaceWithoutQuestions) {
    // The menu entry below names this program and the program exists, so the folder question is
    // skipped and two messages suffice.
    tmp_.Write("elsewhere/Tramel/Tramel", "old program");
    tmp_.Write("elsewhere/Tramel/default.trc", "the user's");
    tmp_.Write("applications/Tramel/Tramel.desktop", MenuEntryText(tmp_.path() / "elsewhere/Tramel/Tramel"));
    Answer({mrOk, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    EXPECT_EQ(prompter_.messages.size(), 2u);
    EXPECT_EQ(tmp_.Read("elsewhere/Tramel/Tramel"),
              "\x7F"
              "ELF main program");
    EXPECT_EQ(tmp_.Read("elsewhere/Tramel/default.trc"), "[config]");  // no earlier data was met
    EXPECT_EQ(started_.at(0), (tmp_.path() / "elsewhere/Tramel/Tramel").string());
}

// The entry alone is not enough: with its program gone the folder question comes back as the third
// message and the proposed folder is used.
TEST_F(Installer, AMenuEntryWhoseProgramIsGoneIsNoEarlierInstallation) {
    tmp_.Write("applications/Tramel/Tramel.desktop", MenuEntryText(tmp_.path() / "gone/Tramel"));
    Answer({mrOk, mrYes, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    EXPECT_EQ(started_.at(0), Base() + "/Tramel/Tramel");
}

TEST_F(Installer, NoOpensTheFolderBrowserAndCancellingItKeepsTheProposedFolder) {
    // No at the folder question opens the browser. folders_ is empty, so it returns as cancelled,
    // and the fourth message asks to confirm the proposed folder.
    Answer({mrOk, mrYes, mrNo, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    ASSERT_EQ(titles_.size(), 1u);
    EXPECT_EQ(titles_[0], kChooseInstallDirectory.english);
    EXPECT_EQ(prompter_.messages[3].text, InstallInQuestion(Base(), 'e'));
    EXPECT_EQ(started_.at(0), Base() + "/Tramel/Tramel");
}

TEST_F(Installer, EarlierDataIsUpdatedOnlyAfterTheUserAgreedAndKeepsTheUsersFiles) {
    tmp_.Write("share/Tramel/Tramel.cfg", "old");
    tmp_.Write("share/Tramel/default.trc", "the user's");
    // Yes, data warning Yes, confirmation No: the same confirmation comes again after the checks.
    Answer({mrOk, mrYes, mrYes, mrYes, mrNo, mrYes, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    // Neither Yes at the warning nor No at the confirmation opens the folder browser here; the run
    // stays with the same folder.
    EXPECT_TRUE(titles_.empty());
    EXPECT_EQ(prompter_.messages[3].text, ContainsDataWarning(Base(), 'e'));
    EXPECT_EQ(prompter_.messages[4].text, InstallInQuestion(Base(), 'e'));
    EXPECT_EQ(prompter_.messages[6].text, InstallInQuestion(Base(), 'e'));
    // Earlier data was found, so the optional default.trc is skipped, while the program itself is
    // replaced.
    EXPECT_EQ(tmp_.Read("share/Tramel/default.trc"), "the user's");
    EXPECT_EQ(tmp_.Read("share/Tramel/Tramel"),
              "\x7F"
              "ELF main program");
}

// The lower case tramel.cfg counts as earlier data too. No at the warning opens the browser, and
// the chosen folder is judged anew: fresh holds no data, so the optional default.trc is installed
// there. Its trailing slash is gone in the question.
TEST_F(Installer, AFolderWithoutEarlierDataChosenAfterTheWarningGetsEveryMember) {
    tmp_.Write("share/Tramel/tramel.cfg", "old");
    fs::create_directories(tmp_.path() / "fresh");
    folders_ = {(tmp_.path() / "fresh").string() + "/"};
    Answer({mrOk, mrYes, mrYes, mrNo, mrYes});
    EXPECT_EQ(Install(), InstallerEnd::Started);
    EXPECT_EQ(prompter_.messages[4].text, InstallInQuestion((tmp_.path() / "fresh").string(), 'e'));
    EXPECT_EQ(tmp_.Read("fresh/Tramel/default.trc"), "[config]");
}

TEST_F(Installer, TooLittleSpaceWarnsAndCancelEndsWithoutAFurtherMessage) {
    // One byte below the limit is already too little.
    free_[Base()] = kInstallationBytes - 1;
    Answer({mrOk, mrYes, mrYes, mrCancel});
    EXPECT_EQ(Install(), InstallerEnd::Aborted);
    // Exactly four messages: Cancel at the space warning is the end, without the closing message
    // that follows a cancelled folder question.
    ASSERT_EQ(prompter_.messages.size(), 4u);
    EXPECT_EQ(prompter_.messages[3].text, kNotEnoughSpace.english);
    EXPECT_EQ(prompter_.messages[3].buttons, ibOK | ibCancel);
    EXPECT_FALSE(fs::exists(tmp_.path() / "share/Tramel"));
}

// The language reaches both the messages and the start argument, /installger instead of /install.
// A start that returns false ends as Failed, not Aborted, after an error that passes on the
// reason.
TEST_F(Installer, GermanStartsTheSetupInGermanAndAFailedStartIsTold) {
    run_.lang = 'g';
    startWorks_ = false;
    Answer({mrOk, mrYes, mrYes, mrOk});
    EXPECT_EQ(Install(), InstallerEnd::Failed);
    EXPECT_EQ(prompter_.messages[0].text, kWelcome.german);
    EXPECT_EQ(prompter_.messages[2].text, WhichDirectoryQuestion(Base(), 'g'));
    EXPECT_EQ(started_, (std::vector<std::string>{Base() + "/Tramel/Tramel", "/installger"}));
    EXPECT_EQ(prompter_.messages[3].text,
              CannotStartMessage(Base() + "/Tramel/Tramel", "no such program", 'g'));
    EXPECT_EQ(prompter_.messages[3].kind, InstallerKind::Error);
}

}  // namespace
}  // namespace tramel
