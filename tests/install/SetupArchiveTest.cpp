/*
 * Packs members behind an installer image, reads the list back and extracts it into a temporary
 * folder. Such a file holds the image, then the bytes of the members, then a text list that starts
 * with || and ends with the entry for the image; it is written last member first and read from the
 * end, so entries come back in archive order with the image in front. Install runs the two steps
 * in order, first reading the list, then extracting, and most tests compare the messages and the
 * files that result. Some tests write the list by hand to reach its limits and its damaged forms.
 */
#include "install/SetupArchive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "install/InstallerPrompterDouble.h"
#include "install/SetupExtraction.h"
#include "install/SetupPacking.h"
#include "platform/Szdd.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::InstallerPrompterDouble;
using test::TempDir;

// 25 characters of text and 300 filler bytes, 325 in all, so a valid list in these tests ends with
// setup;325|.
const std::string kImage = "#!image of the installer\n" + std::string(300, '\x01');

// The values repeat every 251 bytes, which does not divide 1024, so a block that is lost, doubled
// or moved changes the content. Different seeds keep the members apart.
std::string Pattern(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
    return bytes;
}

PackedMember Plain(std::string name, std::string bytes) {
    return {std::move(name), std::move(bytes), false};
}
// The bytes are stored compressed under the unchanged name; tests expect the expanded content on
// disk.
PackedMember Compressed(std::string name, const std::string& bytes) {
    return {std::move(name), SzddCompress(bytes, 'x'), false};
}
// A folder has no bytes, only the flag, and appears in the list with size 0.
PackedMember Folder(std::string name) {
    return {std::move(name), {}, true};
}

// Writes image and archive as one file. The image size goes to AppendArchive because the list has
// to tell where the members begin.
fs::path Pack(const TempDir& tmp, const std::vector<PackedMember>& members, std::string_view after = {}) {
    std::ostringstream out;
    out << kImage;
    AppendArchive(out, kImage.size(), members);
    return tmp.Write("setup", out.str() + std::string(after));
}

// Made by the test before Install runs, so that prompter.answer can be set first and can refer to
// the prompter itself.
struct Installed {
    bool done = false;
    InstallerPrompterDouble prompter;
};

// An empty entry list means that reading failed and the user was told; then no folder is created
// and ExtractAll is not called, so done stays false.
void Install(Installed& result, const fs::path& setup, const fs::path& dir, bool existingData = false) {
    ExtractionRun run{setup, dir, existingData, 'e', "http://maker.example/", {}};
    const std::vector<std::string> entries = ReadListOrTell(run, result.prompter);
    if (!entries.empty()) fs::create_directories(dir);  // as the installation run does before copying
    result.done = !entries.empty() && ExtractAll(run, entries, result.prompter);
}

// A file that cannot be opened reads as an empty string, so a member that did not arrive shows up
// as different content.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SetupArchive, MembersArriveUnderTheirNamesWithTheirBytes) {
    TempDir tmp;
    // The literal is split after \x7F because the E of ELF is a hex digit too and would become
    // part of the escape.
    const std::string programBytes = std::string(
                                         "\x7F"
                                         "ELF",
                                         4) +
                                     Pattern(5000, 3);
    // Sizes of 1024, 1025 and 1026 bytes test both sides of a block boundary. A backslash in a
    // member name becomes a folder level, and a leading ? marks an optional member and is not part
    // of the file name; without earlier data such a member is written like the others.
    const struct {
        PackedMember member;
        std::string file;     // below the installation directory; empty for none
        std::string content;  // as expanded
    } cases[] = {
        {Plain("Tramel", programBytes), "Tramel", programBytes},
        {Plain("exactly1024", Pattern(1024, 1)), "exactly1024", Pattern(1024, 1)},
        {Plain("exactly1025", Pattern(1025, 2)), "exactly1025", Pattern(1025, 2)},
        {Plain("exactly1026", Pattern(1026, 3)), "exactly1026", Pattern(1026, 3)},
        {Compressed("tramel.gif", std::string(3000, 'g') + "end"), "tramel.gif",
         std::string(3000, 'g') + "end"},
        {Folder("Skins"), "", ""},
        {Compressed("Skins\\blue sky.bmp", Pattern(2000, 9)), "Skins/blue sky.bmp", Pattern(2000, 9)},
        {Plain("?Skins\\kept.bmp", "fresh"), "Skins/kept.bmp", "fresh"},
        {Plain("last", "z"), "last", "z"},
    };
    std::vector<PackedMember> members;
    for (const auto& c : cases) members.push_back(c.member);
    Installed installed;
    Install(installed, Pack(tmp, members), tmp.path() / "Tramel");

    ASSERT_TRUE(installed.done);
    // The text after << is evaluated only when the check fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(installed.prompter.messages.empty()) << installed.prompter.Texts().front();
    for (const auto& c : cases) {
        if (c.file.empty()) continue;
        EXPECT_EQ(Read(tmp.path() / "Tramel" / c.file), c.content) << c.file;
        // No temporary name may be left beside a finished file.
        EXPECT_FALSE(fs::exists(TemporaryName(tmp.path() / "Tramel" / c.file))) << c.file;
    }
    EXPECT_TRUE(fs::is_directory(tmp.path() / "Tramel" / "Skins"));
    EXPECT_FALSE(installed.prompter.progressOpen);
    // Nine members, the folder among them moves no bar: 1·100/9 ... 9·100/9.
    EXPECT_EQ(installed.prompter.progress, (std::vector<int>{0, 11, 22, 33, 44, 55, 77, 88, 100}));
}

// What decides is the content after expansion, not the name: unTR.e_e is stored compressed and
// still becomes 0755, because its expanded bytes start like an ELF program.
TEST(SetupArchive, ProgramMembersCanBeRunAndOthersCannot) {
    TempDir tmp;
    const std::string program = std::string(
                                    "\x7F"
                                    "ELF",
                                    4) +
                                "rest";
    Installed installed;
    Install(
        installed,
        Pack(tmp, {Plain("Tramel", program), Compressed("unTR.e_e", program), Plain("tramel.gif", "GIF89a")}),
        tmp.path());
    ASSERT_TRUE(installed.done);
    const auto mode = [&](const char* name) {
        return fs::status(tmp.path() / name).permissions() & fs::perms::all;
    };
    EXPECT_EQ(mode("Tramel"), fs::perms(0755));
    EXPECT_EQ(mode("unTR.e_e"), fs::perms(0755));
    EXPECT_EQ(mode("tramel.gif") & fs::perms::owner_exec, fs::perms::none);
}

// With earlier data both optional members are skipped, also new.trc, which does not exist yet. So
// the flag decides, not whether the file is there; the plain member is written as usual.
TEST(SetupArchive, OptionalMembersStayOutAfterEarlierData) {
    TempDir tmp;
    tmp.Write("Tramel/kept.trc", "the user's own");
    Installed installed;
    Install(installed,
            Pack(tmp, {Plain("?kept.trc", "shipped"), Plain("?new.trc", "shipped"), Plain("Tramel", "prog")}),
            tmp.path() / "Tramel", true);
    ASSERT_TRUE(installed.done);
    EXPECT_EQ(tmp.Read("Tramel/kept.trc"), "the user's own");
    EXPECT_FALSE(fs::exists(tmp.path() / "Tramel" / "new.trc"));
    EXPECT_EQ(tmp.Read("Tramel/Tramel"), "prog");
}

// A list written by hand: image, the three bytes of member a, the list and then tailBytes of
// filler. The sizes add up to the start of the list, 325 + 3 = 328.
std::string WithTail(size_t tailBytes) {
    std::ostringstream out;
    out << kImage << "abc"
        << "||a;3|setup;" << kImage.size() << "|" << std::string(tailBytes, 't');
    return out.str();
}

TEST(SetupArchive, TheListEndsAtMost28BytesBeforeTheEnd) {
    TempDir tmp;
    const ArchiveList read28 = ReadArchiveList(tmp.Write("setup28", WithTail(28)));
    ASSERT_EQ(read28.state, ArchiveState::Read);
    // Read from the end, the image entry comes first and a;3 second, the reverse of the text.
    EXPECT_EQ(read28.entries, (std::vector<std::string>{"setup;" + std::to_string(kImage.size()), "a;3"}));
    EXPECT_EQ(ReadArchiveList(tmp.Write("setup0", WithTail(0))).state, ArchiveState::Read);
    EXPECT_EQ(ReadArchiveList(tmp.Write("setup29", WithTail(29))).state, ArchiveState::Damaged);
}

// The name is over 101000 characters long; its k part, dash and z part would reveal a piece that
// was cut off or put back in the wrong order.
TEST(SetupArchive, LongEntriesReadWholeAndInOrder) {
    TempDir tmp;
    const std::string name = "Skins\\" + std::string(100000, 'k') + "-" + std::string(1000, 'z') + ".bmp";
    std::ostringstream out;
    out << kImage << "abc"
        << "||" << name << ";3|setup;" << kImage.size() << "|";
    const ArchiveList list = ReadArchiveList(tmp.Write("setup", out.str()));
    ASSERT_EQ(list.state, ArchiveState::Read);
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{"setup;" + std::to_string(kImage.size()), name + ";3"}));
}

// Each case spoils one thing in the valid list ||a;3|setup;325|. For example, a;4 claims 325 + 4 =
// 329 bytes, although the list already starts at 328. One bad entry refuses the whole list.
TEST(SetupArchive, DamagedListsAreRefusedWhole) {
    TempDir tmp;
    const std::string image = std::to_string(kImage.size());
    const struct {
        const char* what;
        std::string list;
    } cases[] = {
        {"no start marker before the start of the file", "a;3|setup;" + image + "|\r\n"},
        {"only the start marker", "||\r\n"},
        {"an entry without a size", "||a|setup;" + image + "|\r\n"},
        {"a size that is no number", "||a;3x|setup;" + image + "|\r\n"},
        {"sizes reaching into the list", "||a;4|setup;" + image + "|\r\n"},
        {"an image larger than the file", "||a;3|setup;999999|\r\n"},
        {"a parent folder", "||..\\a;3|setup;" + image + "|\r\n"},
        {"a parent folder inside", "||Skins\\..\\..\\a;3|setup;" + image + "|\r\n"},
        {"an absolute name", "||/tmp/a;3|setup;" + image + "|\r\n"},
        {"a name from the root", "||\\a;3|setup;" + image + "|\r\n"},
        {"a name ending in _", "||a_;3|setup;" + image + "|\r\n"},
        {"an optional parent folder", "||?..\\a;3|setup;" + image + "|\r\n"},
    };
    for (const auto& c : cases) {
        // The description also selects the file: the case starting with "no start" gets neither
        // image nor member bytes, so there is nothing before its list. Rewording that text would
        // change the test.
        const std::string file =
            (std::string(c.what).starts_with("no start") ? std::string() : kImage + "abc") + c.list;
        const ArchiveList list = ReadArchiveList(tmp.Write("setup", file));
        EXPECT_EQ(list.state, ArchiveState::Damaged) << c.what;
        // Callers such as Install take an empty list as the sign to stop, so no entries may be
        // returned beside the damaged state.
        EXPECT_TRUE(list.entries.empty()) << c.what;
    }
    // A file that is not there has its own state, apart from a damaged one.
    EXPECT_EQ(ReadArchiveList(tmp.path() / "missing").state, ArchiveState::Missing);
}

TEST(SetupArchive, ADamagedArchiveIsToldOnceAndNothingIsWritten) {
    TempDir tmp;
    Installed installed;
    Install(installed, tmp.Write("setup.bin", kImage + "no list here" + std::string(40, ' ')),
            tmp.path() / "Tramel");
    EXPECT_FALSE(installed.done);
    ASSERT_EQ(installed.prompter.messages.size(), 1u);
    EXPECT_EQ(installed.prompter.messages[0].text,
              "'setup.bin' is damaged !\n\r\n\rPlease go to 'http://maker.example/'\n\rand obtain the latest "
              "version of 'Tramel' ! ");
    EXPECT_EQ(installed.prompter.messages[0].kind, InstallerKind::Error);
    // Install creates the folder only when there are entries, so a damaged archive leaves no
    // trace.
    EXPECT_FALSE(fs::exists(tmp.path() / "Tramel"));
}

TEST(SetupArchive, AMemberThatCannotBeWrittenIsOfferedAgain) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "Tramel";
    // The folder has content, so the program file cannot simply take its place.
    fs::create_directories(dir / "Tramel" / "in the way");  // a folder where the program goes
    Installed installed;
    // The double records a message before it asks for the answer, so size() is 1 during the first
    // question. That Yes leaves the folder in the way and the second attempt fails too; the second
    // Yes clears it first and the third attempt succeeds. Hence two messages for three attempts.
    installed.prompter.answer = [&](const InstallerPrompterDouble::Message& m) {
        if (installed.prompter.messages.size() == 1) return static_cast<int>(mrYes);  // still in the way
        fs::remove_all(dir / "Tramel");
        (void)m;
        return static_cast<int>(mrYes);
    };
    Install(installed, Pack(tmp, {Plain("Tramel", "prog"), Plain("after", "a")}), dir);
    ASSERT_TRUE(installed.done);
    ASSERT_EQ(installed.prompter.messages.size(), 2u);
    EXPECT_EQ(
        installed.prompter.messages[0].text,
        "Cannot create the file 'Tramel'. Possibly the file exists and is in use by Windows. Please close "
        "the application and try again.");
    EXPECT_EQ(installed.prompter.messages[0].buttons, ibCancel | ibYes);
    EXPECT_EQ(installed.prompter.messages[0].yesCaption, "try again");
    EXPECT_EQ(Read(dir / "Tramel"), "prog");
    // After the retried member the extraction goes on with the next one.
    EXPECT_EQ(Read(dir / "after"), "a");
}

TEST(SetupArchive, CancellingTheRetryStopsTheInstallation) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "Tramel";
    fs::create_directories(dir / "Tramel" / "in the way");
    Installed installed;
    installed.prompter.answer = [](const InstallerPrompterDouble::Message&) {
        return static_cast<int>(mrCancel);
    };
    Install(installed, Pack(tmp, {Plain("Tramel", "prog"), Plain("after", "a")}), dir);
    EXPECT_FALSE(installed.done);
    // The cancelled question is followed by a closing message, which is why the last text is
    // compared.
    EXPECT_EQ(installed.prompter.Texts().back(), "Installation cancelled!");
    // Cancelling stops the whole run: the next member is not written and no temporary file
    // remains.
    EXPECT_FALSE(fs::exists(dir / "after"));
    EXPECT_FALSE(fs::exists(dir / "Tramel_"));
}

TEST(SetupArchive, AFolderLinkedElsewhereIsNeverWrittenThrough) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "Tramel";
    fs::create_directories(dir);
    fs::create_directories(tmp.path() / "elsewhere");
    // The archive's Skins folder already exists as a link to a folder outside the installation.
    // Writing a.bmp through it would put the file elsewhere, so the run has to end there.
    fs::create_directory_symlink(tmp.path() / "elsewhere", dir / "Skins");
    Installed installed;
    Install(installed, Pack(tmp, {Folder("Skins"), Plain("Skins\\a.bmp", "bmp")}), dir);
    EXPECT_FALSE(installed.done);
    EXPECT_TRUE(fs::is_empty(tmp.path() / "elsewhere"));
    ASSERT_EQ(installed.prompter.messages.size(), 1u);
    // The message names the temporary file, a.bm_ for a.bmp. This failure ends the run at once,
    // with no offer to try again.
    EXPECT_EQ(installed.prompter.messages[0].text, "Could not create file " +
                                                       (dir / "Skins" / "a.bm_").string() +
                                                       " !\n\rInstallation will be aborted now !");
}

// The packer refuses what the reader would refuse: | and ; separate the entries and their sizes,
// and parent folders, absolute names, empty names and a final _ are not allowed.
TEST(SetupPacking, RefusesNamesTheInstallerWouldRefuse) {
    for (const char* name : {"a|b", "a;b", "..\\x", "x_", "", "/abs"})
        EXPECT_THROW(ArchiveListText(10, {Plain(name, "b")}), std::invalid_argument) << name;
    // Size 0 is how the list writes a folder, so a file without bytes could not be told from one.
    EXPECT_THROW(ArchiveListText(10, {Plain("empty", "")}), std::invalid_argument);
    // Members are listed last first and the image size closes the list, the order the reader
    // undoes from the end.
    EXPECT_EQ(ArchiveListText(10, {Plain("a b", "xy"), Folder("Skins")}), "||Skins;0|a b;2|setup;10|\r\n");
}

}  // namespace
}  // namespace tramel
