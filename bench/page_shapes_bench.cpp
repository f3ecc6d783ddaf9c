// Page shapes that are common or cheap to craft, each at two sizes ten times apart: the rate (bytes
// per second) of the larger size should stay close to that of the smaller one. A falling rate means a
// step costs more than linear in the page.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/PageRewriter.h"

namespace tramel {
namespace {

constexpr std::string_view kPageURL = "http://forum.example/board/index.html";

// Every link and picture is followed, whatever its name or query.
const LinkRules kFollowAll{.level = 2, .loadThumbnails = true};

void ProcessPage(benchmark::State& state, const std::string& page, const LinkRules& rules = kFollowAll) {
    for (auto _ : state) {
        HtmlItems items = TokenizeHTML(page);
        LinkTable table;
        generateLists(items, kPageURL, "index.html", rules, table);
        benchmark::DoNotOptimize(newlocalizeLinks(page, table, false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

std::string Repeated(int count, std::string_view before, std::string_view after) {
    std::string page = "<html><body>\n";
    for (int i = 0; i < count; ++i) page.append(before).append(std::to_string(i)).append(after);
    return page + "</body></html>\n";
}

// Links whose local names are all the same before numbering.
void BM_DirectoryLinks(benchmark::State& state) {
    ProcessPage(state, Repeated(static_cast<int>(state.range(0)), "<a href=\"/post/", "/\">post</a>\n"));
}
BENCHMARK(BM_DirectoryLinks)->Arg(800)->Arg(8'000)->Unit(benchmark::kMillisecond);

void BM_ForumLinks(benchmark::State& state) {
    ProcessPage(state,
                Repeated(static_cast<int>(state.range(0)), "<a href=\"viewtopic.php?t=", "\">topic</a>\n"));
}
BENCHMARK(BM_ForumLinks)->Arg(800)->Arg(8'000)->Unit(benchmark::kMillisecond);

void BM_PictureQueries(benchmark::State& state) {
    ProcessPage(state, Repeated(static_cast<int>(state.range(0)), "<img src=\"pic.gif?", "\">\n"));
}
BENCHMARK(BM_PictureQueries)->Arg(800)->Arg(8'000)->Unit(benchmark::kMillisecond);

// Every link of the page is named once more inside one tag, as a keyword list might.
void BM_LinksInOneTag(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    std::string page = Repeated(links, "<a href=\"page", ".html\">page</a>\n");
    page += "<meta name=\"keywords\" content=\"";
    for (int i = 0; i < links; ++i) page += " page" + std::to_string(i) + ".html";
    ProcessPage(state, page + " \">\n");
}
BENCHMARK(BM_LinksInOneTag)->Arg(800)->Arg(8'000)->Unit(benchmark::kMillisecond);

// One long link text, and a tag of blanks as long as that text.
void BM_LongLinkBlankTag(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0));
    ProcessPage(state,
                "<a href=\"" + std::string(bytes, 'x') + ".html\">x</a><p" + std::string(bytes, ' ') + ">");
}
BENCHMARK(BM_LongLinkBlankTag)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// One link repeated in the last of the delimiter forms rewriting looks for ("=" ... tab).
void BM_LinkInLateForm(benchmark::State& state) {
    const int repeats = static_cast<int>(state.range(0));
    std::string page = "<a href=\"x.html\">x</a><p";
    for (int i = 0; i < repeats; ++i) page += " a=x.html\t";
    ProcessPage(state, page + ">");
}
BENCHMARK(BM_LinkInLateForm)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// A link that climbs up many directories.
void BM_ManyParentSteps(benchmark::State& state) {
    std::string link;
    for (int i = 0; i < state.range(0); ++i) link += "../";
    ProcessPage(state, "<a href=\"" + link + "x.html\">x</a>");
}
BENCHMARK(BM_ManyParentSteps)->Arg(8'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramel
