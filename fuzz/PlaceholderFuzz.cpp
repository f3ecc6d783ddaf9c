// Placeholder pages and Tramel.lst. The input's first line is an address and a local path, the rest a
// page and a list file as a drop may bring them: a placeholder written for any address reads back that
// address, it is written only inside its page's directory, and every path a dropped placeholder names is
// one LinkTarget keeps inside the directory it is saved under. The list the program writes beside a
// placeholder reads back as the entries it was written from.
#include "FuzzChecks.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/LinkTarget.h"
#include "pages/links/Placeholder.h"
#include "pages/links/PlaceholderInfo.h"
#include "platform/FileWriter.h"

using namespace tramel;

namespace {

const std::filesystem::path kPageDir = "/downloads/import/";

// Writes nothing: it only sees where the placeholder would go.
class WhereWritten : public FileWriter {
public:
    void Write(std::filesystem::path target, std::string, Done done) override {
        fuzz::Require(fuzz::StaysInside(kPageDir, target),
                      "a placeholder is written in its page's directory");
        if (done) done({});
    }
};

// A list line is one line and ends at its first "|": entries whose parts break that are not listable.
bool Listable(const std::string& savelink, const std::string& address) {
    const auto breaksLine = [](const std::string& text) {
        return text.find_first_of("\r\n") != std::string::npos;
    };
    return savelink.find('|') == std::string::npos && !breaksLine(savelink) && !breaksLine(address);
}

// The program's own tables carry a mark before each address, which the list leaves out.
void RequireListReadsBack(const LinkTable& table) {
    LinkTable listable;
    std::vector<std::string> addresses;
    for (size_t i = 0; i < table.savelinks.size(); ++i) {
        const std::string address = StripMark(table.loadinglinks[i]);
        if (!Listable(table.savelinks[i], address)) continue;
        AddLink(listable, "", "o" + address, table.savelinks[i]);
        addresses.push_back(address);
    }
    const std::filesystem::path plain = fuzz::ScratchFile("plain.html", "<html></html>");
    fuzz::ScratchFile("Tramel.lst", LinkListFile(listable));
    const LinkTable reread = ReadPlaceholderInfo(plain).links;
    fuzz::Require(reread.savelinks == listable.savelinks && reread.loadinglinks == addresses,
                  "Tramel.lst reads back as the entries it was written from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const size_t lineEnd = input.find('\n');
    const std::string_view first = input.substr(0, lineEnd);
    const std::string_view rest = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);
    const size_t bar = first.find('|');
    const std::string_view address = first.substr(0, bar);
    const std::string_view savelink = bar == std::string_view::npos ? first : first.substr(bar + 1);

    const std::filesystem::path own =
        fuzz::ScratchFile("own.html", PlaceholderPage(address, "own.html", 'e'));
    fuzz::Require(ReadPlaceholderInfo(own).realURL == address, "a placeholder names its address");

    // A dropped placeholder and the list beside it, split where the page's HTML ends.
    const size_t pageEnd = rest.find("</HTML>");
    const std::string_view page = rest.substr(0, pageEnd);
    fuzz::ScratchFile("Tramel.lst", pageEnd == std::string_view::npos ? "" : rest.substr(pageEnd));
    const PlaceholderInfo dropped = ReadPlaceholderInfo(fuzz::ScratchFile("dropped.html", page));
    for (const std::string& path : dropped.links.savelinks)
        if (const auto target = LinkTarget(kPageDir, path))
            fuzz::Require(fuzz::StaysInside(kPageDir, *target), "a listed path stays in its directory");

    WhereWritten writer;
    savelocalHTML(kPageDir, savelink, address, &dropped.links, 'g', writer);
    RequireListReadsBack(dropped.links);
    return 0;
}
