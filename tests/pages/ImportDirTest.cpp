// Import directories: named after the title, kept apart by the address their shortcut files record.
#include "pages/import/ImportDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

TEST(ShortcutFiles, RecordedAddressRoundTripsAndTramelIniComesFirst) {
    test::TempDir tmp;
    EXPECT_EQ(RecordedURL(tmp.path()), "");
    WriteImportShortcut(tmp.path(), "http://h/a b;c.html");
    EXPECT_EQ(tmp.Read("Tramel.url"), "[InternetShortcut]\r\nurl=http://h/a b;c.html\r\n");
    EXPECT_EQ(RecordedURL(tmp.path()), "http://h/a b;c.html");
    EXPECT_EQ(PickedMarkerURL(tmp.path() / "Tramel.url"), "http://h/a b;c.html");

    tmp.Write("tramel.INI", "[config]\r\nurl=http://h/ini.html\r\n");  // any case
    EXPECT_EQ(RecordedURL(tmp.path()), "http://h/ini.html");
    EXPECT_EQ(PickedMarkerURL(tmp.path() / "tramel.INI"), "http://h/ini.html");
    // The shortcut still holds its own address: the ini file takes precedence when a directory is
    // asked, not when one file is read.
    EXPECT_EQ(ShortcutURL(tmp.path() / "Tramel.url"), "http://h/a b;c.html");
}

TEST(ShortcutFiles, AShortcutWithBareCrLineEndsGivesItsAddressWithoutTheCr) {
    test::TempDir tmp;
    // With no line feed in the file, splitting at line feeds alone would give one single line. The
    // key is upper case here and lower case in the shortcut written above, and both are read.
    const fs::path shortcut =
        tmp.Write("Old.url", "[InternetShortcut]\rURL=http://h/page.html\rIconIndex=1\r");
    EXPECT_EQ(ShortcutURL(shortcut), "http://h/page.html");
}

TEST(ShortcutFiles, OversizedMarkerRecordsNothing) {
    test::TempDir tmp;
    // The address stands near the start, yet the padding makes the whole marker count as absent,
    // so the directory looks like one without a record.
    tmp.Write("Tramel.url", "[InternetShortcut]\r\nurl=http://h/\r\n" + std::string(100000, ';'));
    EXPECT_EQ(RecordedURL(tmp.path()), "");
}

TEST(ImportDir, SameAddressReusesTheDirectoryAnotherGetsTheNextNumber) {
    test::TempDir tmp;
    // Chooses the directory, creates it, then records the address. Without the record the folder
    // would stay empty, and an empty folder is taken for an import of another address, so b would
    // land in Title/ too.
    auto build = [&](const std::string& url) {
        const std::string dir = BuildImportDir({tmp.dir(), false, "Title", "dir", url});
        fs::create_directories(dir);
        WriteImportShortcut(dir, url);
        return dir;
    };
    EXPECT_EQ(build("http://h/a"), tmp.dir() + "Title/");
    EXPECT_EQ(build("http://h/a"), tmp.dir() + "Title/");
    EXPECT_EQ(build("http://h/b"), tmp.dir() + "Title-00001/");
    EXPECT_EQ(build("http://h/c"), tmp.dir() + "Title-00002/");
    // The search passes Title/, which records a, and stops at the folder recording b, so repeating
    // an import does not use up a new number.
    EXPECT_EQ(build("http://h/b"), tmp.dir() + "Title-00001/");
}

// Only a folder that records the address, or holds nothing, takes the import: a page titled "cache" must
// not write into the cache folder, whose clean-up deletes every file it does not list.
TEST(ImportDir, AFolderThatOnlySharesTheTitleIsNeverWrittenInto) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files;  // below the folder `name`
        std::string dir;                                         // the import directory chosen
    };
    const std::string url = "http://h/a";
    // The folders cache and mine hold files but no address, in mine only inside a subfolder, and
    // old records another address, so these three move on to -00001. The folders same and ini
    // record this address and are reused, even with another file beside the record.
    const std::vector<Case> cases = {
        {"cache", {{"files.lst", "x"}, {"document.htm", "x"}}, "cache-00001/"},
        {"mine", {{"sub/notes.txt", "x"}}, "mine-00001/"},
        {"old", {{"Tramel.url", "[InternetShortcut]\r\nurl=http://h/other\r\n"}}, "old-00001/"},
        {"same", {{"Tramel.url", "[InternetShortcut]\r\nurl=" + url + "\r\n"}, {"a", "x"}}, "same/"},
        {"ini", {{"Tramel.ini", "[config]\r\nurl=" + url + "\r\n"}}, "ini/"},
    };
    for (const Case& c : cases) {
        test::TempDir tmp;
        for (const auto& [file, text] : c.files) tmp.Write(c.name + "/" + file, text);
        EXPECT_EQ(BuildImportDir({tmp.dir(), false, c.name, "dir", url}), tmp.dir() + c.dir) << c.name;
    }
    test::TempDir tmp;
    fs::create_directory(tmp.path() / "empty");
    EXPECT_EQ(BuildImportDir({tmp.dir(), false, "empty", "dir", url}), tmp.dir() + "empty/");
    // A plain file holding the name blocks it as well, since no folder can be created there.
    tmp.Write("plain", "a file, not a folder");
    EXPECT_EQ(BuildImportDir({tmp.dir(), false, "plain", "dir", url}), tmp.dir() + "plain-00001/");
}

TEST(ImportDir, TitleBecomesOneNameInsideTheRoot) {
    test::TempDir tmp;
    const std::string date = ValidDirName(ShortDateText(std::time(nullptr)));
    struct Case {
        std::string title;
        std::string_view emptyName;
        bool dateDir;
        std::string dir;
    };
    // Slashes and backslashes become "-", so ../../etc/x turns into the single name ..-..-etc-x,
    // and a title of just ".." becomes "-". An empty title takes emptyName as given, and dateDir
    // puts the date folder in front.
    const std::vector<Case> cases = {
        {"", "DIR", false, "DIR/"},
        {"", "dir", true, date + "/dir/"},
        {"..", "dir", false, "-/"},
        {"../../etc/x", "dir", false, "..-..-etc-x/"},
        {"a/b\\c", "DIR", true, date + "/a-b-c/"},
    };
    for (const Case& c : cases) {
        const std::string dir = BuildImportDir({tmp.dir(), c.dateDir, c.title, c.emptyName, "http://h/"});
        EXPECT_EQ(dir, tmp.dir() + c.dir) << c.title;
        EXPECT_TRUE(IsInsideDirectory(dir, tmp.path())) << c.title;
    }
}

}  // namespace
}  // namespace tramel
