// File URLs built from local paths (folder names come from page titles and addresses) read back as the
// same path, and any text turns into a file URL or an absolute address without harm.
#include "FuzzChecks.h"
#include "engine/UrlNames.h"
#include "engine/text/UrlHtml.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    // A path of this system: one leading "/", and not the drive form ("C|") of old Windows data.
    if (!text.starts_with('/') && !(text.size() > 1 && text[1] == '|')) {
        const std::string path = "/" + std::string(text);
        fuzz::Require(getlocalname(FileUrlOfPath(path)) == "file://" + path,
                      "a file URL reads back as its path");
    }
    FileURLToPath(text);
    getlocalname(text);
    getURLfromFILE(text);
    getFullURL(text, "http://example.org/a/b/c.html");
    cgiTOhtml(text);
    return 0;
}
