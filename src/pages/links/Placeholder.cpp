/*
 * Builds the page saved in place of a link that was not followed, and the list file that keeps the
 * link table beside it. savelocalHTML resolves the target first, then hands the writer the bytes
 * from PlaceholderPage and, given a table with entries, those from LinkListFile.
 * ReadPlaceholderInfo parses both again, so the meta name, the "|" separator and the file name
 * "Tramel.lst" must stay the same on both sides.
 */
#include "pages/links/Placeholder.h"

#include "engine/text/UrlHtml.h"
#include "pages/links/AttributeText.h"
#include "pages/links/LinkTarget.h"

namespace tramel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

struct PlaceholderTexts {
    std::string_view notImported, dragBefore, dragAfter;
};

constexpr PlaceholderTexts kEnglish = {
    "the requested document was not imported...<BR><BR><CENTER>", "..or simply drag this <A HREF=\"",
    "\">Tramel-Link</A> with your mouse onto the Import-button of Tramel to further follow this link.."};

constexpr PlaceholderTexts kGerman = {
    "Das angeforderte Dokument wurde nicht mit importiert...<BR><BR><CENTER>",
    "..oder ziehen Sie diesen <A HREF=\"",
    "\">Tramel-Link</A> mit der Maus auf den Importknopf von Tramel um diesen Link weiter zu verfolgen.."};

}  // namespace

std::string PlaceholderPage(std::string_view address, std::string_view fileName, char lang) {
    const PlaceholderTexts& texts = lang == 'g' ? kGerman : kEnglish;
    // Read back byte for byte from the head, and never markup of its own in the page.
    const std::string url = EscapeAttributeText(address);
    std::string page;
    auto line = [&page](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts) page.append(part);
        page.append(kLineEnd);
    };
    line({"<HTML><HEAD>"});
    line({"<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">"});
    // An empty address drops this tag and the two link lines below, so reading the page back
    // leaves realURL empty.
    if (!url.empty()) line({"<META name=\"TramelURL\" content=\"", url, "\">"});
    line({"<TITLE>Tramel-Link</TITLE></HEAD><BODY>"});
    line({"<B>Marquil's Tramel:</B><BR><BR>"});
    line({texts.notImported});
    if (!url.empty()) {
        line({"<A HREF=\"", url, "\" >", url, "</A><BR><BR>"});
        line({texts.dragBefore, fileName, texts.dragAfter});
    }
    line({"</CENTER></BODY></HTML>"});
    return page;
}

std::string LinkListFile(const LinkTable& table) {
    std::string list;
    for (size_t i = 0; i < table.savelinks.size(); ++i)
        list.append(table.savelinks[i]).append("|").append(StripMark(table.loadinglinks[i])).append(kLineEnd);
    return list;
}

bool savelocalHTML(const std::filesystem::path& pageDir, std::string_view savelink, std::string_view url,
                   const LinkTable* table, char lang, FileWriter& writer) {
    // Resolved before anything is written, so a refused savelink leaves neither file behind.
    const auto target = LinkTarget(pageDir, savelink);
    if (!target) return false;
    // Nobody waits for placeholders: they are made again with their page, and a page may have thousands.
    writer.Write(*target, PlaceholderPage(StripMark(url), target->filename().string(), lang));
    // The list goes into the placeholder's own directory, not pageDir: "p-links/a.html" puts it at
    // "p-links/Tramel.lst", where the reader looks.
    if (table && !table->savelinks.empty())
        writer.Write(target->parent_path() / "Tramel.lst", LinkListFile(*table));
    return true;
}

}  // namespace tramel
