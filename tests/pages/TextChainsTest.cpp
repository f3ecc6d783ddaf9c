#include "pages/links/TextChains.h"

#include <gtest/gtest.h>

namespace tramel::test {
namespace {

TEST(TextChains, ChainsPositionsOfOneTextInFilingOrder) {
    std::vector<std::string> texts;
    TextChains chains(texts);
    for (int i = 0; i < 5000; ++i) {
        texts.push_back(i % 3 == 0 ? "same" : "t" + std::to_string(i));
        chains.add(texts.size() - 1);
    }
    EXPECT_EQ(chains.first("same"), 0u);
    EXPECT_EQ(chains.next(0), 3u);
    EXPECT_EQ(chains.firstFrom("same", 4), 6u);
    // The last multiple of 3 is 4998, so nothing lies at or after 4999.
    EXPECT_EQ(chains.firstFrom("same", 4999), TextChains::kEnd);
    EXPECT_EQ(chains.first("t4999"), 4999u);
    EXPECT_EQ(chains.first("t3"), TextChains::kEnd);  // position 3 holds "same"
    EXPECT_EQ(chains.first(""), TextChains::kEnd);
}

TEST(TextChains, LookupByASlidingHashAgreesWithTheText) {
    std::vector<std::string> texts = {"abc", "b"};
    TextChains chains(texts);
    chains.add(0);
    chains.add(1);
    std::uint64_t h = 0;
    // Each byte enters as its value plus one; the sum wraps in 64 bits.
    for (unsigned char c : std::string("abc")) h = h * TextChains::kHashBase + c + 1;
    EXPECT_EQ(chains.first("abc", h), 0u);
    EXPECT_EQ(chains.first("abd", h), TextChains::kEnd);  // a matching hash alone is not enough
}

}  // namespace
}  // namespace tramel::test
