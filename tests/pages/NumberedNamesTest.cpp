#include "pages/links/NumberedNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/text/StrDiv.h"

namespace tramel::test {
namespace {

// The numbering rule read as plainly as possible: one walk through the table from its first entry,
// then on past every name the table holds.
std::string PlainUnique(std::string local, const std::vector<std::string>& saves) {
    for (const std::string& save : saves)
        if (save == local) local = NextNumberedName(local);
    while (std::find(saves.begin(), saves.end(), local) != saves.end()) local = NextNumberedName(local);
    return local;
}

// Names asked for in any order, between entries of any name (inherited entries, entries the caller
// names itself), must come out as the plain walk gives them.
TEST(NumberedNames, SameNamesAsThePlainWalk) {
    const std::vector<std::string> names = {"p/a.htm",        "p/a-00001.htm", "p/a-00003.htm",
                                            "p/document.htm", "p/b.gif",       "p/b-00001-00001.gif"};
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        LinkTable table;
        for (int i = 0; i < 5; ++i) AddLink(table, "Z", "u", names[random() % names.size()]);
        LinkTableIndex index(table);
        NumberedNames numbered(index);
        for (int step = 0; step < 300; ++step) {
            const std::string& name = names[random() % names.size()];
            if (random() % 5 == 0) {
                index.add("t" + std::to_string(step), "u", name);
                continue;
            }
            const std::string expected = PlainUnique(name, table.savelinks);
            ASSERT_EQ(numbered.unique(name), expected) << "round " << round << " step " << step;
            index.add("t" + std::to_string(step), "u", expected);
        }
    }
}

TEST(NumberedNames, ThousandsOfOneName) {
    LinkTable table;
    LinkTableIndex index(table);
    NumberedNames numbered(index);
    for (int i = 0; i < 20'000; ++i)
        index.add("t" + std::to_string(i), "u", numbered.unique("p/document.htm"));
    EXPECT_EQ(table.savelinks[0], "p/document.htm");
    EXPECT_EQ(table.savelinks[1], "p/document-00001.htm");
    EXPECT_EQ(table.savelinks.back(), "p/document-19999.htm");
}

}  // namespace
}  // namespace tramel::test
