// Page processing cost: tokenizing, link extraction and rewriting of one page, as the page grows.
// The 20,000-link page should cost at most about ten times the 2,000-link page, and a plain page of
// text should go through at 100 MB/s or more.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/PageRewriter.h"

namespace tramel {
namespace {

const LinkRules kRules{
    .level = 1, .loadThumbnails = true, .selectedPatterns = "*.html;*.gif", .placeholders = true};

// A catalogue-like page: each row links a page and shows a picture; every tenth page is linked twice.
std::string LinkPage(int links) {
    std::string page = "<html><head><title>Catalogue</title></head><body><table>\n";
    for (int i = 0; i < links; ++i) {
        const std::string n = std::to_string(i),
                          dir = std::string("d").append(std::to_string(i % 40)).append("/");
        page += "<tr><td><a href=\"" + dir + "item" + n + ".html\" class=\"row\">Item " + n + "</a></td>";
        page +=
            "<td><img src=\"" + dir + "thumb" + std::to_string(i % 500) + ".gif\" alt=\"\" width=80></td>";
        if (i % 10 == 0) page += "<td><a href=\"" + dir + "item" + n + ".html#details\">more</a></td>";
        page += "</tr>\n";
    }
    return page + "</table></body></html>\n";
}

// Ten megabytes of prose in paragraphs, with a link every hundred paragraphs.
std::string PlainPage() {
    const std::string prose =
        "The garden in spring is a place of small surprises: the first shoots break through the soil, "
        "the birds return to the hedges and the evenings grow long and mild again. ";
    std::string page = "<html><head><title>Essay</title></head><body>\n";
    for (int i = 0; page.size() < 10'000'000; ++i) {
        page += "<p>" + prose + prose + prose + "</p>\n";
        if (i % 100 == 0)
            page +=
                std::string("<p><a href=\"chapter") + std::to_string(i) + ".html\">next chapter</a></p>\n";
    }
    return page + "</body></html>\n";
}

void ProcessPage(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        HtmlItems items = TokenizeHTML(page);
        LinkTable table;
        generateLists(items, "http://shop.example/catalogue/index.html", "index.html", kRules, table);
        std::string saved = newlocalizeLinks(page, table, true);
        benchmark::DoNotOptimize(saved);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

void BM_LinkPage(benchmark::State& state) {
    const std::string page = LinkPage(static_cast<int>(state.range(0)));
    ProcessPage(state, page);
    state.counters["links"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LinkPage)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The steps alone, to see which of them grows faster than the page.
void BM_TokenizePage(benchmark::State& state) {
    const std::string page = LinkPage(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TokenizeHTML(page));
}
BENCHMARK(BM_TokenizePage)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_ExtractLinks(benchmark::State& state) {
    const std::string page = LinkPage(static_cast<int>(state.range(0)));
    const HtmlItems tokenized = TokenizeHTML(page);
    HtmlItems items;
    LinkTable table;
    for (auto _ : state) {
        state.PauseTiming();  // copying and freeing the inputs is no part of the work
        items = tokenized;
        table = {};
        state.ResumeTiming();
        generateLists(items, "http://shop.example/catalogue/index.html", "index.html", kRules, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ExtractLinks)->Arg(200)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_RewritePage(benchmark::State& state) {
    const std::string page = LinkPage(static_cast<int>(state.range(0)));
    HtmlItems items = TokenizeHTML(page);
    LinkTable extracted;
    generateLists(items, "http://shop.example/catalogue/index.html", "index.html", kRules, extracted);
    LinkTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = extracted;
        state.ResumeTiming();
        benchmark::DoNotOptimize(newlocalizeLinks(page, table, true));
    }
}
BENCHMARK(BM_RewritePage)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_PlainPage(benchmark::State& state) {
    ProcessPage(state, PlainPage());
}
BENCHMARK(BM_PlainPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramel
