// The help pages in the program folder and the address the help command opens.
#include "startup/HelpPages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace tramel {
namespace {

std::string ShippedPage(std::string_view name) {
    return "shipped " + std::string(name);
}

TEST(HelpPages, MissingPagesAreWrittenAndPresentOnesKept) {
    test::TempDir tmp;
    tmp.Write("Tramel-d.htm", "edited by the user");
    EXPECT_TRUE(EnsureHelpPages(tmp.dir(), ShippedPage));
    EXPECT_EQ(tmp.Read("Tramel.htm"), "shipped Tramel.htm");
    EXPECT_EQ(tmp.Read("Tramel-d.htm"), "edited by the user");
}

TEST(HelpPages, AFolderThatCannotBeWrittenIsReported) {
    test::TempDir tmp;
    tmp.Write("file", "");
    EXPECT_FALSE(EnsureHelpPages(tmp.dir() + "file/", ShippedPage));
}

TEST(HelpPages, AddressIsThePageOfTheLanguageAtTheContextsAnchor) {
    struct Case {
        char lang;
        int context;
        const char* address;
    };
    for (const Case& c : {Case{'e', 3, "file:///opt/my%20tools/Tramel.htm#context-3"},
                          Case{'g', 22, "file:///opt/my%20tools/Tramel-d.htm#context-22"},
                          Case{'x', 40, "file:///opt/my%20tools/Tramel.htm#context-40"}})
        EXPECT_EQ(HelpPageAddress("/opt/my tools/", c.lang, c.context), c.address) << c.lang << c.context;
}

}  // namespace
}  // namespace tramel
