/*
 * Pins the rules for skin file names: which name an imported address gives, which extensions count
 * as a skin, and what a compressed skin is called once expanded.
 */
#include "ui/SkinNames.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(SkinImportName, TheLastComponentOfTheDecodedAddressWhenItIsASkinInTheFolder) {
    // Decoding comes before the split, so ..%2F..%2Fevil.bmp becomes ../../evil.bmp and yields
    // evil.bmp. A backslash or a leading dot refuses the name, even when it was percent-encoded. A
    // query is not cut off, so its text spoils the extension.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"http://skins.example/gallery/Blue%20Sky.bmp", "Blue Sky.bmp"},
        {"http://skins.example/SKIN.BM_", "SKIN.BM_"},
        {"file:///home/ann/My%20Skin.bmp", "My Skin.bmp"},
        {"Bare.bmp", "Bare.bmp"},
        {"http://x/..%2F..%2Fevil.bmp", "evil.bmp"},
        {"http://x/gallery%2Fdeep.bmp", "deep.bmp"},
        {"http://x/a%5C..%5Cevil.bmp", std::nullopt},
        {"http://x/a\\evil.bmp", std::nullopt},
        {"http://x/.hidden.bmp", std::nullopt},
        {"http://x/%2Ehidden.bmp", std::nullopt},
        {"http://x/..bmp", std::nullopt},
        {"http://x/readme.txt", std::nullopt},
        {"http://x/skin.bmp?download=1", std::nullopt},
        {"http://x/gallery/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(SkinImportName(url), name) << url;
}

TEST(IsSkinFileName, BitmapsAndCompressedBitmapsInAnyCase) {
    const std::pair<const char*, bool> cases[] = {{"a.bmp", true},  {"a.BMP", true},   {"a.bm_", true},
                                                  {"a.Bm_", true},  {"a.bmpx", false}, {"bmp", false},
                                                  {"a.gif", false}, {"a.bmp/", false}};
    for (const auto& [name, skin] : cases) EXPECT_EQ(IsSkinFileName(name), skin) << name;
}

TEST(ExpandedSkinName, TheLastCharacterBecomesP) {
    // The new character is a lower-case p whatever the case of the rest, and an empty name has no
    // last character to replace.
    EXPECT_EQ(ExpandedSkinName("Blue Sky.bm_"), "Blue Sky.bmp");
    EXPECT_EQ(ExpandedSkinName("LOUD.BM_"), "LOUD.BMp");
    EXPECT_EQ(ExpandedSkinName(""), "");
}

}  // namespace
}  // namespace tramel
