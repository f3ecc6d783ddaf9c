// Which import's jar a transfer takes: the one whose directory holds its file, the innermost when one
// import lies inside another's directory; none once the imports are done.
#include "platform/net/CookieJars.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(CookieJars, ATransferTakesTheJarOfTheImportItsFileBelongsTo) {
    CookieJars jars;
    const auto outer = std::make_shared<CookieJar>();
    const auto inner = std::make_shared<CookieJar>();
    jars.Open("/dl/day/site/", outer);
    jars.Open("/dl/day/site/sub/", inner);
    struct Case {
        const char* file;
        std::shared_ptr<CookieJar> jar;
    };
    for (const Case& c : {Case{"/dl/day/site/index.htm", outer}, Case{"/dl/day/site/sub/a.htm", inner},
                          Case{"/dl/day/site-2/index.htm", nullptr}, Case{"/dl/day/other/x.htm", nullptr}})
        EXPECT_EQ(jars.JarFor(c.file), c.jar) << c.file;
    jars.Close();
    EXPECT_EQ(jars.JarFor("/dl/day/site/index.htm"), nullptr);
}

TEST(CookieJars, ANewImportOfTheSameDirectoryStartsWithItsOwnJar) {
    CookieJars jars;
    const auto first = std::make_shared<CookieJar>();
    const auto again = std::make_shared<CookieJar>();
    jars.Open("/dl/day/site/", first);
    jars.Open("/dl/day/site/", again);
    EXPECT_EQ(jars.JarFor("/dl/day/site/index.htm"), again);
}

}  // namespace
}  // namespace tramel
