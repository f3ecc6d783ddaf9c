/*
 * Writes the list of permanent lines and their activity letters to the LoadPermanent section and
 * reads them back. Lines are numbered from 1, long ones are spread over several keys, and the
 * "inactive" value holds one letter per line.
 */
#include "config/PermanentSection.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// Each further piece adds a "-" to the key. 2500 characters become 1000 under "1", 1000 under "1-"
// and 500 under "1--", while exactly 1000 still fit in one key.
TEST(PermanentSection, LinesAreStoredInPiecesOfAThousand) {
    struct Case {
        size_t length;
        std::vector<std::string> keys;
    } cases[] = {
        {999, {"1"}},
        {1000, {"1"}},
        {1001, {"1", "1-"}},
        {2500, {"1", "1-", "1--"}},
    };
    for (const Case& c : cases) {
        std::string line(c.length, 'x');
        // An opening quotation mark without a closing one must come back unchanged.
        line.front() = '"';
        line.back() = 'e';
        IniFile ini;
        WritePermanentSection(ini, {{line}, "a"});
        EXPECT_EQ(ini.Keys("LoadPermanent"), c.keys) << c.length;
        EXPECT_EQ(ini.ReadString("LoadPermanent", c.keys.back()).size(),
                  c.length - 1000 * (c.keys.size() - 1));
        IniFile reread = IniFile::Parse(ini.Text());
        EXPECT_EQ(ReadPermanentSection(reread).lines, std::vector<std::string>{line}) << c.length;
    }
}

// The old section goes as a whole; otherwise leftovers such as "2-" would be appended to the new
// second line when read.
TEST(PermanentSection, WritingReplacesTheSectionWhateverItsCase) {
    IniFile ini = IniFile::Parse("[config]\nLevel=1\n[loadpermanent]\n1=old\n2=old\n2-=old\ninactive=ii\n");
    WritePermanentSection(ini, {{"a;b", "c;d", "e"}, "aia"});
    EXPECT_EQ(ini.Text(),
              "[config]\r\nLevel=1\r\n\r\n[LoadPermanent]\r\ninactive=aia\r\n1=a;b\r\n2=c;d\r\n3=e\r\n");

    WritePermanentSection(ini, {{"only"}, "a"});  // no "i": no "inactive" key
    EXPECT_EQ(ini.Keys("LoadPermanent"), std::vector<std::string>{"1"});

    WritePermanentSection(ini, {});
    EXPECT_FALSE(ini.HasSection("LoadPermanent"));
}

TEST(PermanentSection, ReadingStopsAtTheFirstEmptyLineAndCompletesTheLetters) {
    IniFile ini = IniFile::Parse("[LOADPERMANENT]\nINACTIVE=I\n1=first\n1-=+more\n2=second\n4=after gap\n");
    PermanentSection section = ReadPermanentSection(ini);
    EXPECT_EQ(section.lines, (std::vector<std::string>{"first+more", "second"}));
    EXPECT_EQ(section.inactiveFlags, "ia");

    IniFile longer = IniFile::Parse("[LoadPermanent]\ninactive=aii\n1=x\n");
    EXPECT_EQ(ReadPermanentSection(longer).inactiveFlags, "aii");  // extra letters are kept, not used
}

// WriteInactiveFlags replaces the letters only, so a change of state needs no rewriting of the
// lines.
TEST(PermanentSection, LettersAloneLeaveTheLines) {
    IniFile ini;
    WritePermanentSection(ini, {{"x", "y"}, "aa"});
    WriteInactiveFlags(ini, "ai");
    PermanentSection section = ReadPermanentSection(ini);
    EXPECT_EQ(section.lines, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(section.inactiveFlags, "ai");
}

}  // namespace
}  // namespace tramel
