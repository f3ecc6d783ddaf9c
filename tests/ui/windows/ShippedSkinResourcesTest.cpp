/*
 * Checks that three skins are built in, come back by name as complete bitmap bytes, and that an
 * unknown name gives an empty string instead of failing.
 */
#include "ui/windows/ShippedSkinResources.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(ShippedSkinResources, TheThreeGeneratedSkinsAreBuiltIn) {
    EXPECT_EQ(ShippedSkinNames(), (std::vector<std::string>{"Meadow.bmp", "Orbit.bmp", "Slate.bmp"}));
    for (const std::string& name : ShippedSkinNames()) {
        const std::string bytes = ShippedSkinResource(name);
        EXPECT_GT(bytes.size(), 10000u) << name;
        EXPECT_TRUE(bytes.starts_with("BM")) << name;
    }
    EXPECT_EQ(ShippedSkinResource("Other.bmp"), "");
}

}  // namespace
}  // namespace tramel
