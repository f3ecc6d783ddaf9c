// The permanent-link line of the configuration file: a link read from any line and written again reads
// back as the same link.
#include "FuzzChecks.h"
#include "pages/permanent/PermanentLinksFormat.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TPermanentLink link = ReadPermanentLink(fuzz::Bytes(data, size));
    fuzz::Require(ReadPermanentLink(WritePermanentLink(link)) == link, "a permanent link reads back");
    ShownAddress(link.address);
    SternForJoker(link.pattern, link.title);
    return 0;
}
