/*
 * Checks how a skin's name or path becomes a bitmap file, and how skins are copied into and listed
 * from the skins folder. LocateSkin gives the file and says whether it still has to be copied;
 * CopySkinIntoFolder makes that copy. The tests work on real files below a temporary directory.
 */
#include "ui/SkinSource.h"

#include <gtest/gtest.h>

#include "platform/Szdd.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class SkinSourceTest : public ::testing::Test {
protected:
    // Just a path: the folder exists once a test writes into it or the tested code creates it.
    fs::path skins() const { return dir.path() / "skins"; }
    test::TempDir dir;
};

TEST_F(SkinSourceTest, FindsBareNamesInTheSkinsFolderAndPathsWhereTheyAre) {
    dir.Write("skins/Blue.bmp", "own");
    const auto outside = dir.Write("elsewhere/Red.bmp", "red");
    const auto loud = dir.Write("elsewhere/LOUD.BMP", "loud");
    const auto picture = dir.Write("elsewhere/photo.png", "png");
    const auto inside = skins() / "Blue.bmp";
    // `copy` is true for a bitmap outside the folder, whatever the case of its extension. The png
    // is found but not marked for copying, and a directory does not count as a skin.
    const struct {
        std::string name;
        std::optional<fs::path> file;
        bool copy;
    } cases[] = {
        {"Blue", inside, false},
        {inside.string(), inside, false},
        {outside.string(), outside, true},
        {loud.string(), loud, true},
        {picture.string(), picture, false},
        {"Green", std::nullopt, false},
        {(dir.path() / "elsewhere/missing.bmp").string(), std::nullopt, false},
        {(dir.path() / "elsewhere").string(), std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const std::optional<SkinSource> source = LocateSkin(c.name, skins());
        ASSERT_EQ(source.has_value(), c.file.has_value()) << c.name;
        // The assertion above has matched both sides, so there is no file to compare either.
        if (!source) continue;
        EXPECT_EQ(source->file, *c.file) << c.name;
        EXPECT_EQ(source->copyIntoFolder, c.copy) << c.name;
    }
}

TEST_F(SkinSourceTest, ExpandsACompressedSkinIntoTheFolderAndDeletesIt) {
    const std::string bitmap = "BM" + std::string(3000, 'p') + "<SKININFO>x</SKININFO>";
    const auto packed = dir.Write("Downloads/Sky Blue.bm_", SzddCompress(bitmap, 'p'));
    const std::optional<SkinSource> source = LocateSkin(packed.string(), skins());
    ASSERT_TRUE(source);
    // No step here creates the skins folder, so the expansion has to. The result already lies in
    // it, which is why no copy is asked for.
    EXPECT_EQ(source->file, skins() / "Sky Blue.bmp");
    EXPECT_FALSE(source->copyIntoFolder);
    EXPECT_EQ(dir.Read("skins/Sky Blue.bmp"), bitmap);
    EXPECT_FALSE(fs::exists(packed));

    // Content that is not compressed is taken over unchanged, under the name with its last
    // character replaced.
    const auto plain = dir.Write("Downloads/Plain.BM_", "BM not compressed");
    ASSERT_TRUE(LocateSkin(plain.string(), skins()));
    EXPECT_EQ(dir.Read("skins/Plain.BMp"), "BM not compressed");
}

TEST_F(SkinSourceTest, KeepsACompressedSkinThatCannotBeExpanded) {
    // Twelve bytes end inside the SZDD header, before any data. The packed file must survive, as
    // it is the user's sole copy.
    const auto damaged = dir.Write("Downloads/Cut.bm_", SzddCompress("BM data").substr(0, 12));
    EXPECT_FALSE(LocateSkin(damaged.string(), skins()));
    EXPECT_TRUE(fs::exists(damaged));
    EXPECT_FALSE(fs::exists(skins() / "Cut.bmp"));
}

TEST_F(SkinSourceTest, CopiesASkinIntoTheFolderReplacingOneOfItsName) {
    dir.Write("skins/Red.bmp", "old");
    const auto red = dir.Write("elsewhere/Red.bmp", "new red");
    EXPECT_TRUE(CopySkinIntoFolder(red, skins()));
    EXPECT_EQ(dir.Read("skins/Red.bmp"), "new red");
    // The target folder does not exist yet and is created by the copy.
    EXPECT_TRUE(CopySkinIntoFolder(dir.Write("elsewhere/Lime.bmp", "lime"), dir.path() / "new skins"));
    EXPECT_EQ(dir.Read("new skins/Lime.bmp"), "lime");
    EXPECT_FALSE(CopySkinIntoFolder(dir.path() / "elsewhere/missing.bmp", skins()));
    dir.Write("blocked", "a file where the folder should be");
    EXPECT_FALSE(CopySkinIntoFolder(red, dir.path() / "blocked"));
}

TEST_F(SkinSourceTest, ListsTheBitmapsOfTheFolderByName) {
    // Left out are C.BMP for its upper-case extension, .bmp for its empty stem, and f.bmp because
    // it is a directory. The names come back sorted and without extension.
    for (const char* name : {"skins/b.bmp", "skins/a.bmp", "skins/C.BMP", "skins/d.bm_", "skins/e.txt",
                             "skins/.bmp", "skins/f.bmp/inside"})
        dir.Write(name, "x");
    EXPECT_EQ(SkinNamesIn(skins()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SkinNamesIn(dir.path() / "none").empty());
}

}  // namespace
}  // namespace tramel
