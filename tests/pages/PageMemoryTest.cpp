// How much memory page processing takes: a page below the page limit is processed in a small multiple
// of its size, whatever its shape. Every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "config/Configuration.h"
#include "engine/Logins.h"
#include "engine/ReportBookkeeping.h"
#include "pages/import/FrameSelection.h"
#include "pages/import/LinkFollower.h"
#include "pages/links/LinkExtraction.h"
#include "platform/FileSys.h"
#include "support/ImmediateWriter.h"
#include "support/TempDir.h"

namespace {

// Bytes the program holds now, counted as the sizes asked for, without the headers. The type is
// signed, so differences between two readings are plain subtractions.
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};
// Length of the space in front of each block, where its size is kept. It equals the strictest
// fundamental alignment, so the address handed out, malloc's result plus kHeader, is still aligned
// for ordinary types; a bare sizeof(std::size_t) might not be enough.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    // The atomic addition yields the new total, so each thread compares the total it produced
    // itself with the peak.
    std::int64_t live = liveBytes += static_cast<std::int64_t>(size);
    std::int64_t peak = peakBytes.load();
    // A failed exchange loads the current peak into `peak`, and the condition is tested again. The
    // loop ends when this total is stored or another thread has stored one at least as high, so
    // the peak cannot go down here.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block + kHeader;
}

void operator delete(void* pointer) noexcept {
    if (!pointer) return;
    // The pointer handed out lies kHeader bytes into the block. Both the stored size and the
    // address that free needs are at its start.
    char* block = static_cast<char*>(pointer) - kHeader;
    liveBytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

// Libraries that allocate without exceptions free with the plain delete above, so both must go through
// the counting header.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Going through the throwing form gives this block the same header, which the delete above
    // relies on. The function is noexcept, so an escaping bad_alloc would end the program.
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    operator delete(pointer);
}

namespace tramel {
namespace {

struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};
struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

// Appends whole pieces until `size` is reached, so the last may overshoot: "<b>" for 524288 bytes
// gives 174763 pieces and 524289 bytes. The reserve covers the overshoot and avoids growth on the
// way.
std::string Repeated(std::string_view piece, std::size_t size) {
    std::string page;
    page.reserve(size + piece.size());
    while (page.size() < size) page += piece;
    return page;
}

// Small items are what makes a page expensive: each held as a string costs ten times its bytes.
TEST(PageMemory, APageIsProcessedInASmallMultipleOfItsSize) {
    constexpr std::size_t kSize = 512 << 10;
    constexpr double kMostMultiple = 8;
    struct Case {
        const char* name;
        std::string page;
    } cases[] = {
        {"tiny tags", Repeated("<b>", kSize)},
        {"tiny tags and text", Repeated("<b>x", kSize)},
        {"link tags without an address", Repeated("<a>", kSize)},
        {"the shortest tags with an attribute", Repeated("<a b=c>", kSize)},
        {"empty scripts", Repeated("<script></script>", kSize)},
        {"line breaks", Repeated("\r\n", kSize)},
        {"plain text", Repeated("text ", kSize)},
        {"one link again and again", Repeated("<a href=\"p.htm\">p</a>", kSize)},
    };
    for (const Case& c : cases) {
        test::TempDir tmp;
        TConfiguration config;
        WorkLists lists;
        ReportBookkeeping reports;
        NoFrames frames;
        NoLogins asker;
        Logins logins{asker};
        test::ImmediateWriter writer;
        LinkFollower follower(
            FollowerContext{config, writer, lists, reports, tmp.dir(), 'e', frames, logins});
        TDownload entry;
        entry.URL = "http://h/index.htm";
        entry.target = tmp.dir() + "index.htm";
        entry.level = 1;
        // The page and all objects of the case are already counted here, so the difference below
        // is what processing adds. Setting the peak back matters because building the pages or an
        // earlier case may have reached a higher one.
        const std::int64_t before = liveBytes;
        peakBytes = before;
        follower.checkfollowinglinks(c.page, entry, {});
        // Worked out before the saved file is read back, whose text would count as well. For a
        // page of 524288 bytes the bound of 8 allows just under 4 MiB.
        const double multiple = double(peakBytes - before) / double(c.page.size());
        EXPECT_LT(multiple, kMostMultiple) << c.name;
        EXPECT_GE(tmp.Read("index.htm").size(), c.page.size()) << c.name;  // saved whole
    }
}

// The items the follower leaves out could not have changed the link table.
TEST(PageMemory, TheItemsLeftOutChangeNothingOfTheLinkTable) {
    // If the fixture can't be read, plain text without a tag takes its place, which leaves the
    // link count at the end of the loop nothing to find.
    const std::filesystem::path fixture = std::filesystem::path(TRAMEL_PAGES_FIXTURES) / "shop.html";
    const std::string pages[] = {
        ReadWholeFile(fixture).value_or("missing fixture"),
        "<img src=a.gif lowsrc=l.gif><area href=b.html><input src=c.gif><body background=d.gif>"
        "<link rel=StyleSheet href=e.css><A HREF=F.HTML><frame src=g.html><iframe src=h.htm>"
        "<layer src=i.htm><form action=go.cgi><a href = \"spaced.htm\">x</a><a href>y</a><a>z</a>",
        "<head><BASE><base href=\"http://o/\"></head><a href=x.htm>",
        "<head></head><base href=\"http://late/\"><a href=x.htm>",
        "<script>document.write('<a href=s.htm>')</script><a href=t.htm><SCRIPT src=u.js></SCRIPT>",
        "<a\thref=tab.htm><img\r\nsrc=broken.gif><p class=x><b>bold</b>",
    };
    const LinkRules rules{.level = 1, .loadThumbnails = true, .placeholders = true};
    for (const std::string& page : pages) {
        HtmlItems all = TokenizeHTML(page);
        // The same page tokenized with the filter. Both item lists go through generateLists with
        // equal arguments, so a difference in its result or in the three columns comes from the
        // items left out.
        HtmlItems kept = TokenizeHTML(page, MattersForLinks);
        LinkTable fromAll, fromKept;
        EXPECT_EQ(generateLists(all, "http://h/d/p.htm", "p.htm", rules, fromAll),
                  generateLists(kept, "http://h/d/p.htm", "p.htm", rules, fromKept))
            << page.substr(0, 80);
        EXPECT_EQ(fromAll.pagelinks, fromKept.pagelinks) << page.substr(0, 80);
        EXPECT_EQ(fromAll.loadinglinks, fromKept.loadinglinks) << page.substr(0, 80);
        EXPECT_EQ(fromAll.savelinks, fromKept.savelinks) << page.substr(0, 80);
        EXPECT_GT(fromAll.pagelinks.size(), 1u) << page.substr(0, 80);  // there was something to find
    }
}

}  // namespace
}  // namespace tramel
