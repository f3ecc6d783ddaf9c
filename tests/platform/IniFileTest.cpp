/*
 * Pins down the INI reader and writer through its public calls: text goes in by Parse, Load or the
 * Write calls and comes out by key lookup, by listing or as the whole of Text. Several cases
 * compare exact bytes, so the line ends, the blank line between sections and the order of keys are
 * part of the contract. Names are matched without case throughout, yet they are listed and written
 * back in the spelling first given. The last cases take the same data through Save and Load in a
 * temporary directory.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(IniFile, NamesCompareWithoutCase) {
    IniFile ini;
    ini.WriteString("config", "ColVlink", "#123456");
    EXPECT_EQ(ini.ReadString("CONFIG", "ColVLink"), "#123456");

    // Here LoadPermanent is the section and 1 the key. Erasing must drop the section itself, not
    // just empty it, because HasSection is asked afterwards.
    ini.WriteString("LoadPermanent", "1", "a");
    ini.EraseSection("loadpermanent");
    EXPECT_FALSE(ini.HasSection("LoadPermanent"));

    ini.WriteString("CONFIG", "COLVLINK", "#654321");  // overwrites the same key, keeps its first spelling
    EXPECT_EQ(ini.Keys("config"), std::vector<std::string>{"ColVlink"});
    EXPECT_EQ(ini.ReadString("config", "colvlink"), "#654321");
}

TEST(IniFile, KeepsOrderAndWritesCrLf) {
    IniFile ini = IniFile::Parse("[b]\nz=1\na=2\n[a]\nk=v\n");
    // The new key goes to the end of its own section, before [a], while the unknown section c is
    // added after all others. Nothing is sorted: z stays before a.
    ini.WriteString("b", "m", "3");
    ini.WriteString("c", "x", "y");
    EXPECT_EQ(ini.Text(), "[b]\r\nz=1\r\na=2\r\nm=3\r\n\r\n[a]\r\nk=v\r\n\r\n[c]\r\nx=y\r\n");
    // Reading the output and writing it again changes nothing, so repeated saves cannot pile up
    // blank lines between sections.
    EXPECT_EQ(IniFile::Parse(ini.Text()).Text(), ini.Text());
}

TEST(IniFile, ReadsLfAndCrLfAndKeepsValueBytes) {
    // The line before any section and the line without an equals sign are both dropped. The first
    // equals sign splits a line; the key loses its blanks, the value keeps them. The last line
    // counts although no line break ends it.
    IniFile ini =
        IniFile::Parse("junk before sections\n[s]\r\n key = value with = sign \r\nnoequals\nq=\"x\";\"y\"");
    EXPECT_EQ(ini.ReadString("s", "key"), " value with = sign ");
    EXPECT_EQ(ini.ReadString("s", "q"), "\"x\";\"y\"");
    EXPECT_EQ(ini.Keys("s"), (std::vector<std::string>{"key", "q"}));
}

// A bare CR ends a line as LF and CR LF do: a shortcut's "URL=" value never comes back with a CR in it.
TEST(IniFile, ABareCrEndsALine) {
    // After IconIndex=0 come a CR LF and then a lone CR, which makes an empty line; the header
    // after it must still open a new section.
    const IniFile ini = IniFile::Parse("[InternetShortcut]\rURL=http://h/a\rIconIndex=0\r\n\r[other]\rk=v\r");
    EXPECT_EQ(ini.ReadString("InternetShortcut", "URL"), "http://h/a");
    EXPECT_EQ(ini.ReadString("InternetShortcut", "IconIndex"), "0");
    EXPECT_EQ(ini.Keys("InternetShortcut"), (std::vector<std::string>{"URL", "IconIndex"}));
    EXPECT_EQ(ini.ReadString("other", "k"), "v");
}

TEST(IniFile, LineBreaksInValuesCannotStartNewKeys) {
    IniFile ini;
    // CR, LF and the later LF each become one space, hence two spaces before [evil] and one after
    // it. Written raw, the value would be read back as a second section with a key k.
    ini.WriteString("s", "title", "a\r\n[evil]\nk=v");
    IniFile back = IniFile::Parse(ini.Text());
    EXPECT_EQ(back.Sections(), std::vector<std::string>{"s"});
    EXPECT_EQ(back.ReadString("s", "title"), "a  [evil] k=v");
}

TEST(IniFile, IntegersAndBooleans) {
    // The default 99 is no case's true value, so a fallback shows. A number may have blanks around
    // it, one sign, or 0x in either case: 0X1f is 1 * 16 + 15 = 31. Text that is only partly a
    // number, like 12a or a bare 0x, gives the default, and so does 99999999999, which is beyond a
    // 32-bit int.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"10", 10}, {"0x0A", 10}, {"0X1f", 31}, {" -2 ", -2}, {"+3", 3},    {"abc", 99},
                 {"", 99},   {"12a", 99},  {"0x", 99},   {"--1", 99},  {"0xZZ", 99}, {"99999999999", 99}};
    for (const Case& c : cases) {
        IniFile ini;
        ini.WriteString("s", "k", c.text);
        EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.expected) << c.text;
    }
    IniFile ini = IniFile::Parse("[s]\none=1\nzero=0\nseven=7\nword=true\n");
    EXPECT_TRUE(ini.ReadBool("s", "one", false));
    EXPECT_FALSE(ini.ReadBool("s", "zero", true));
    EXPECT_TRUE(ini.ReadBool("s", "seven", false));
    // The word true is no integer, so ReadBool returns the default; asking with both defaults
    // proves that the text has no say.
    EXPECT_FALSE(ini.ReadBool("s", "word", false));
    EXPECT_TRUE(ini.ReadBool("s", "word", true));
    EXPECT_TRUE(ini.ReadBool("s", "missing", true));
    EXPECT_EQ(ini.ReadInteger("nosection", "k", 5), 5);

    ini.WriteBool("s", "b", true);
    EXPECT_EQ(ini.ReadString("s", "b"), "1");
    ini.WriteBool("s", "b", false);
    EXPECT_EQ(ini.ReadString("s", "b"), "0");
}

TEST(IniFile, DeleteKey) {
    IniFile ini = IniFile::Parse("[s]\na=1\nb=2\n");
    ini.DeleteKey("S", "A");
    EXPECT_FALSE(ini.Value("s", "a"));
    EXPECT_EQ(ini.ReadString("s", "b"), "2");
}

// Repeated names: a section named twice is one section, of a key named twice the first counts.
TEST(IniFile, RepeatedNames) {
    IniFile ini = IniFile::Parse("[s]\nk=1\nK=2\n[S]\nk=3\nx=4\n[t]\na=b\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"s", "t"}));
    EXPECT_EQ(ini.Keys("s"), (std::vector<std::string>{"k", "K", "k", "x"}));
    EXPECT_EQ(ini.ReadString("s", "K"), "1");
    // Only the first match changes, k=1 to k=5. K=2 and k=3 stay in the text, hidden from lookups
    // by the key before them.
    ini.WriteString("S", "k", "5");
    EXPECT_EQ(ini.Text(), "[s]\r\nk=5\r\nK=2\r\nk=3\r\nx=4\r\n\r\n[t]\r\na=b\r\n");
    ini.DeleteKey("s", "K");  // every spelling goes
    EXPECT_EQ(ini.Keys("s"), std::vector<std::string>{"x"});
    EXPECT_FALSE(ini.Value("s", "k"));
    ini.WriteString("s", "k", "6");
    EXPECT_EQ(ini.Keys("s"), (std::vector<std::string>{"x", "k"}));
    // Erasing the first section moves t to the front. The next writes must then change t where it
    // now stands and make s anew at the end, without its old keys.
    ini.EraseSection("S");
    ini.WriteString("T", "A", "c");
    ini.WriteString("s", "n", "1");
    EXPECT_EQ(ini.Text(), "[t]\r\na=c\r\n\r\n[s]\r\nn=1\r\n");
}

TEST(IniFile, ManySectionsAndKeys) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "[s" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    IniFile ini = IniFile::Parse(text);
    for (int i = 0; i < 3000; ++i) ini.WriteString("S" + std::to_string(i % 7), "n" + std::to_string(i), "v");
    EXPECT_EQ(ini.ReadString("S2999", "K"), "2999");
    // The loop gives s6 the keys for i = 6, 13, ... 2995, which is 428 = 3000 / 7 rounded down;
    // the k it was parsed with makes 429.
    EXPECT_EQ(ini.Keys("s6").size(), 1u + 3000 / 7);
    EXPECT_EQ(ini.ReadString("s6", "N2995"), "v");
    ini.EraseSection("s0");
    EXPECT_EQ(ini.ReadString("s1", "k"), "1");  // the sections after an erased one are still found
    EXPECT_EQ(ini.ReadString("s2999", "k"), "2999");
    EXPECT_FALSE(ini.HasSection("s0"));
}

TEST(IniFile, SaveReplacesWholeFileAndLoadOfMissingFileIsEmpty) {
    test::TempDir dir;
    auto file = dir.path() / "x.trc";
    EXPECT_TRUE(IniFile::Load(file).Sections().empty());

    dir.Write("x.trc", "[old]\nk=v\n");
    IniFile ini;
    ini.WriteString("config", "Level", "2");
    ini.Save(file);
    // The [old] section is gone: Save writes what the object holds and merges nothing from the
    // file already there.
    EXPECT_EQ(dir.Read("x.trc"), "[config]\r\nLevel=2\r\n");
    EXPECT_EQ(IniFile::Load(file).ReadInteger("config", "level", 0), 2);
    // no temporary file is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile, SaveIntoMissingDirectoryThrows) {
    test::TempDir dir;
    IniFile ini;
    ini.WriteString("s", "k", "v");
    EXPECT_THROW(ini.Save(dir.path() / "missing" / "x.ini"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace tramel
