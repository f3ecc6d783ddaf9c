/*
 * Fills a temporary folder with files, asks for advice on it as a download directory and checks
 * which warning the scripted prompter was shown.
 */
#include "config/DirectoryAdvice.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// A folder gets at most one warning, and the one about another configuration wins over the plain
// "not empty" one: all.htm beside x.jpg gives only the former. A file in a subfolder is enough to
// make the folder count as not empty.
TEST(DirectoryAdvice, WarnsOnceAboutAFolderInUseOrNotEmpty) {
    const std::string usedByAnother =
        "The choosen directory is probably used by another Tramel-Configuration";
    const std::string notEmpty = "The choosen directory is not empty.";
    struct Case {
        std::vector<std::string> files;
        std::string warning;  // the start of the one warning, empty: none
    };
    const Case cases[] = {
        {{"import.log"}, usedByAnother},
        {{"all.htm", "x.jpg"}, usedByAnother},
        {{"sub/page.htm"}, notEmpty},
        {{"notes.txt"}, notEmpty},
        {{}, ""},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        for (const std::string& file : c.files) dir.Write(file, "x");
        test::ScriptedPrompter prompter;
        prompter.defaultAnswer = mrOk;
        AdviseOnDownloadDirectory(dir.dir(), prompter, 'e');
        if (c.warning.empty()) {
            EXPECT_TRUE(prompter.asked.empty());
            // Leaves before the checks below, which need a first file and a first message.
            continue;
        }
        ASSERT_EQ(prompter.asked.size(), 1u) << c.files.front();
        EXPECT_TRUE(prompter.asked[0].text.starts_with(c.warning)) << prompter.asked[0].text;
        EXPECT_EQ(prompter.asked[0].kind, MsgKind::Warning);
    }
}

}  // namespace
}  // namespace tramel
