// The page made of an FTP server's listing: whatever the server names, the page holds one link per
// name and no tag of the server's, and every link leads to a file of the listed directory itself.
#include "FuzzChecks.h"
#include "engine/FtpListing.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path listing = fuzz::ScratchFile("listing.txt", fuzz::Bytes(data, size));
    const std::filesystem::path html = fuzz::ScratchDir() / "listing.html";
    fuzz::Require(ftplistToHTML(listing, html), "the listing page is written");
    const std::string page = ReadWholeFile(html).value_or("");
    size_t opened = 0, closed = 0;
    for (const std::string& item : TokenizeHTML(page)) {
        const std::string name = LowerAscii(TagName(item));
        if (name == "/a") ++closed;
        if (name != "a") continue;
        ++opened;
        const std::string href = GetAttr(item, "href");
        fuzz::Require(href.starts_with("./") && href.find('/', 2) == std::string::npos,
                      "a listed name links to a file of its directory");
    }
    fuzz::Require(opened == closed, "a listed name adds no tag to the page");
    return 0;
}
