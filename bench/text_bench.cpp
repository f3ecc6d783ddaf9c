// Throughput of the text rules every page and every work item passes through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

// A page of about `bytes` bytes: paragraphs with links and pictures, tags broken over lines.
std::string SamplePage(size_t bytes) {
    std::string page = "<html>\r\n<head><title>Sample</title></head>\r\n<body>\r\n";
    for (int i = 0; page.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        page += "<p class=\"text\">Paragraph " + n +
                " with some words in it, and\r\n a link: <a href=\"dir/page" + n +
                ".htm\"\r\n\ttarget=\"_top\" title='Page " + n + "'>page " + n +
                "</a> and a picture <img src=\"img/p" + n +
                ".jpg\"alt=\"picture\" width=10 height = 20></p>\r\n";
    }
    return page + "</body></html>\r\n";
}

void BM_TokenizeHTML(benchmark::State& state) {
    const std::string page = SamplePage(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(TokenizeHTML(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_TokenizeHTML)->Arg(64 << 10)->Arg(1 << 20);

// Reading the link attributes of every tag of a page, as link extraction does.
void BM_GetAttr(benchmark::State& state) {
    const HtmlItems items = TokenizeHTML(SamplePage(state.range(0)));
    size_t tagBytes = 0;
    for (const std::string& item : items) tagBytes += item.size();
    for (auto _ : state) {
        for (const std::string& item : items) {
            benchmark::DoNotOptimize(GetAttr(item, "href"));
            benchmark::DoNotOptimize(GetAttr(item, "src"));
        }
    }
    state.SetBytesProcessed(state.iterations() * tagBytes * 2);
}
BENCHMARK(BM_GetAttr)->Arg(64 << 10)->Arg(1 << 20);

// One tag of a megabyte: the cost per tag must stay linear in its length.
void BM_GetAttrLongTag(benchmark::State& state) {
    std::string tag = "<a";
    while (tag.size() < static_cast<size_t>(state.range(0))) tag += "  x\t=  \"v\"\"  y=\"w\"z=\"u\"";
    tag += " href=\"end\">";
    for (auto _ : state) benchmark::DoNotOptimize(GetAttr(tag, "href"));
    state.SetBytesProcessed(state.iterations() * tag.size());
}
BENCHMARK(BM_GetAttrLongTag)->Arg(1 << 20);

// A work item line of many quoted fields, read field by field.
std::string SampleEntry(size_t bytes) {
    std::string line;
    for (int i = 0; line.size() < bytes; ++i)
        line += "\"http://host/dir/page" + std::to_string(i) + ".htm;x=\"\"1\"\"\";";
    return line;
}

// Reading the last field of the line: the whole line is scanned.
void BM_GetField(benchmark::State& state) {
    const std::string line = SampleEntry(state.range(0));
    const int last = static_cast<int>(std::count(line.begin(), line.end(), ';')) - 1;
    for (auto _ : state) benchmark::DoNotOptimize(GetField(line, ";", "\"", last));
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_GetField)->Arg(64 << 10)->Arg(1 << 20);

void BM_FieldReader(benchmark::State& state) {
    const std::string line = SampleEntry(state.range(0));
    for (auto _ : state) {
        FieldReader reader(line);
        for (std::string field; reader.Next(&field);) benchmark::DoNotOptimize(field);
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_FieldReader)->Arg(1 << 20);

// Collapsing runs of blanks, the case that is quadratic when every replacement restarts the search.
void BM_ReplaceAllBlankRuns(benchmark::State& state) {
    std::string text(state.range(0), ' ');
    for (size_t i = 0; i < text.size(); i += 1000) text[i] = 'x';
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, "  ", " "));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReplaceAllBlankRuns)->Arg(1 << 20);

void BM_ValidDirName(benchmark::State& state) {
    std::string title;
    while (title.size() < static_cast<size_t>(state.range(0))) title += "A title:\r\n  with #%20 odd/parts  ";
    for (auto _ : state) benchmark::DoNotOptimize(ValidDirName(title));
    state.SetBytesProcessed(state.iterations() * title.size());
}
BENCHMARK(BM_ValidDirName)->Arg(1 << 20);

}  // namespace
}  // namespace tramel
