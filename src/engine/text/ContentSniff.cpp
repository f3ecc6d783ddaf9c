// Guessing what a name or a content is: page names, HTML, framesets, unchanged downloads.
#include <algorithm>

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {

bool IsPageName(std::string_view path) {
    const std::string ext = LowerAscii(FileExtension(path));
    for (const char* page : {".html", ".htm", ".exe", ".dll", ".cgi", ".pl", ".asp"})
        if (ext == page) return true;
    return false;
}

// The line-by-line reading of the first 1000 bytes finds "html" exactly when those bytes hold it,
// since "html" never spans a line break.
bool LooksLikeHTML(std::string_view bytes) {
    return ContainsNoCase(bytes.substr(0, 1000), "html");
}

bool IsFrameset(std::string_view bytes) {
    bytes = bytes.substr(0, 2000);
    bool inScript = false;
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        const std::string line = LowerAscii(bytes.substr(start, end - start));
        if (line.find("<script") != std::string::npos || line.find("< script") != std::string::npos)
            inScript = true;
        if (line.find("</script") != std::string::npos || line.find("< /script") != std::string::npos)
            inScript = false;
        if (!inScript && line.find("frameset ") != std::string::npos) return true;
        start = end + 1;
    }
    return false;
}

// With ignoreTags, tags met at the same place on both sides are not compared, so pages that differ
// only in, say, a counter inside a tag count as equal.
bool StreamsEqual(std::string_view received, std::string_view existing, bool ignoreTags) {
    size_t i = 0, j = 0;
    while (i < received.size() && j < existing.size()) {
        if (ignoreTags && received[i] == '<' && existing[j] == '<') {
            i = std::min(received.find('>', i), received.size());
            j = std::min(existing.find('>', j), existing.size());
            if (i == received.size() || j == existing.size()) break;
        }
        if (received[i] != existing[j]) return false;
        ++i;
        ++j;
    }
    return i == received.size() && j == existing.size();
}

}  // namespace tramel
