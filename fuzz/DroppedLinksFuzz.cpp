// What a drop or a paste carries, in each of the forms the main window accepts: any bytes read into
// an address, a title and a file, and a link that is found names an address the text holds.
#include "FuzzChecks.h"
#include "pages/import/DroppedLinks.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    for (const auto read : {LinkOfTitledUrl, LinkOfUriList, LinkOfText})
        if (const std::optional<DroppedLink> link = read(text)) IsReportDrag(*link);
    LinkOfPastedText(text);
    return 0;
}
