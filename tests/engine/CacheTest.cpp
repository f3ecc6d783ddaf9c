#include "engine/Cache.h"

#include <gtest/gtest.h>

#include "platform/FileSys.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Makes the writer that Store calls with the path it has chosen. The bytes are captured by value
// because the writer is used after this function has returned.
auto writing(std::string bytes) {
    return [bytes](const fs::path& path) {
        WriteFileAtomic(path, bytes);
        return true;
    };
}

class CacheTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    Cache cache{tmp.path()};
    std::string cached(const std::string& name) { return tmp.Read("cache/" + name); }
};

TEST_F(CacheTest, StoreThenLookupGivesDateAndFile) {
    cache.Store("http://h/a/page.htm", "12/14/26 10:00:00", writing("one"));
    auto copy = cache.Lookup("http://h/a/page.htm");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->storedAt, "12/14/26 10:00:00");
    EXPECT_EQ(copy->file, "page.htm");
    EXPECT_EQ(cached("page.htm"), "one");
    EXPECT_FALSE(cache.Lookup("http://h/a/other.htm"));
}

// A URL ending in a slash has no file name and becomes document.htm. The second one must not
// overwrite the first, so a five-digit number goes before the extension.
TEST_F(CacheTest, SameNameFromAnotherUrlGetsANumberedName) {
    cache.Store("http://h/a/", "d1", writing("a"));
    cache.Store("http://h/b/", "d2", writing("b"));
    EXPECT_EQ(cache.Lookup("http://h/a/")->file, "document.htm");
    EXPECT_EQ(cache.Lookup("http://h/b/")->file, "document-00001.htm");
}

// Storing x.gif again replaces its line but writes to a new name, as x.gif is still taken on disk.
// The new line moves ahead of y.gif.
TEST_F(CacheTest, NeverTwoLinesForOneUrlAndNewestFirst) {
    cache.Store("http://h/x.gif", "d1", writing("old"));
    cache.Store("http://h/y.gif", "d2", writing("y"));
    cache.Store("http://h/x.gif", "d3", writing("new"));
    ASSERT_EQ(cache.Lines().size(), 2u);
    EXPECT_EQ(cache.Lines()[0], "\"d3\";\"http://h/x.gif\";\"x-00001.gif\"");
    EXPECT_EQ(cached("x-00001.gif"), "new");
}

TEST_F(CacheTest, LookupIgnoresALineWhoseFileIsGone) {
    cache.Store("http://h/x.gif", "d1", writing("x"));
    fs::remove(cache.FileOf("x.gif"));
    EXPECT_FALSE(cache.Lookup("http://h/x.gif"));
}

// The last part of this URL is "..", which as a file name would point to the folder above, so the
// name for nameless documents is used.
TEST_F(CacheTest, ServerNamesNeverLeaveTheCacheDirectory) {
    cache.Store("http://h/a/..", "d", writing("x"));
    EXPECT_EQ(cache.Lookup("http://h/a/..")->file, "document.htm");
}

// A list brought along with a download directory names files outside the cache folder: none is read or
// deleted, whether its line is looked up or trimmed away.
TEST_F(CacheTest, ListedNamesOutsideTheCacheFolderAreNoCopies) {
    tmp.Write("keep.txt", "mine");
    std::string list;
    for (const char* name : {"../keep.txt", "sub/../../keep.txt", "..", "."})
        list += std::string("\"d\";\"http://h/") + name + "\";\"" + name + "\"\r\n";
    for (int i = 0; i < 96; ++i) list += "\"d\";\"http://h/f" + std::to_string(i) + "\";\"f.txt\"\r\n";
    list += "\"d\";\"http://h/last\";\"../keep.txt\"\r\n";  // the 101st line: trimmed away
    tmp.Write("cache/files.lst", list);
    tmp.Write("cache/f.txt", "copy");
    cache.Load();

    for (const char* name : {"../keep.txt", "sub/../../keep.txt", "..", "."})
        EXPECT_FALSE(cache.Lookup(std::string("http://h/") + name)) << name;
    test::ScriptedPrompter prompter;
    cache.CleanUp(prompter, 'e');
    EXPECT_EQ(tmp.Read("keep.txt"), "mine");
    EXPECT_EQ(cached("f.txt"), "copy");
}

TEST_F(CacheTest, SaveAndLoadRoundTripWithCrLf) {
    // The URL contains the same semicolons and quotation marks that separate the fields of a line,
    // so they must survive writing and reading.
    cache.Store("http://h/q?a=1;b=\"2\"", "d1", writing("x"));
    cache.Save();
    EXPECT_NE(tmp.Read("cache/files.lst").find("\r\n"), std::string::npos);
    Cache again(tmp.path());
    again.Load();
    EXPECT_EQ(again.Lines(), cache.Lines());
}

// Of f0 to f102 the newest hundred are f3 to f102. The list is cut before lines without a file are
// dropped, so losing f102 leaves 99 lines and does not bring f2 back.
TEST_F(CacheTest, CleanUpKeepsAHundredNewestAndDeletesUnnamedFiles) {
    for (int i = 0; i < 103; ++i) cache.Store("http://h/f" + std::to_string(i) + ".txt", "d", writing("x"));
    // Written after the first store, when the folder is already in use as the cache; files found
    // there beforehand are treated differently, as the last test shows.
    tmp.Write("cache/stray.bin", "junk");
    fs::remove(cache.FileOf("f102.txt"));  // newest line whose file vanished
    test::ScriptedPrompter prompter;
    cache.CleanUp(prompter, 'e');

    EXPECT_EQ(cache.Lines().size(), 99u);
    EXPECT_FALSE(cache.Lookup("http://h/f2.txt"));
    EXPECT_FALSE(fs::exists(cache.FileOf("f0.txt")));
    EXPECT_FALSE(fs::exists(cache.FileOf("f2.txt")));
    EXPECT_TRUE(fs::exists(cache.FileOf("f3.txt")));
    EXPECT_FALSE(fs::exists(cache.FileOf("stray.bin")));
    ASSERT_EQ(prompter.progressTexts.size(), 1u);
    EXPECT_EQ(prompter.progressTexts[0], ".. delete unneeded cache files");

    // Save is not called here, so CleanUp itself must have written the shortened list.
    Cache reloaded(tmp.path());
    reloaded.Load();
    EXPECT_EQ(reloaded.Lines(), cache.Lines());
}

// Without a list every cached file would look unneeded: an empty or unreadable list deletes nothing.
TEST_F(CacheTest, CleanUpWithoutAListDeletesNothing) {
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable list" : "empty list");
        test::TempDir dir;
        dir.Write("cache/page.htm", "kept");
        if (unreadable) fs::create_directories(dir.path() / "cache/files.lst");  // cannot be read as a file
        Cache loaded(dir.path());
        loaded.Load();
        // This gives the list a line, so the files must be spared because loading failed and not
        // merely because the list is empty.
        if (unreadable) loaded.Store("http://h/new.txt", "d", writing("new"));
        test::ScriptedPrompter prompter;
        loaded.CleanUp(prompter, 'e');
        EXPECT_EQ(dir.Read("cache/page.htm"), "kept");
        EXPECT_TRUE(prompter.progressTexts.empty());
    }
}

// A "cache" folder that holds no list was not made by this program: its files are the user's.
TEST_F(CacheTest, CleanUpLeavesAFolderWithoutAListToItsOwner) {
    tmp.Write("cache/letter.txt", "mine");
    cache.Store("http://h/new.txt", "d", writing("new"));
    test::ScriptedPrompter prompter;
    cache.CleanUp(prompter, 'e');
    EXPECT_EQ(cached("letter.txt"), "mine");
    EXPECT_EQ(cached("new.txt"), "new");
    EXPECT_TRUE(prompter.progressTexts.empty());

    // Once the list is there, the folder is the program's.
    Cache next(tmp.path());
    next.Load();
    next.CleanUp(prompter, 'e');
    EXPECT_FALSE(fs::exists(next.FileOf("letter.txt")));
}

}  // namespace
}  // namespace tramel
