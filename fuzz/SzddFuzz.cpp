// Compressed skins and installer members: any bytes expand without a read outside them, and whatever
// is compressed expands back to the same bytes.
#include "FuzzChecks.h"
#include "platform/Szdd.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    SzddExpand(bytes, 1 << 20);
    const std::optional<SzddExpanded> back = SzddExpand(SzddCompress(bytes, 'p'), size);
    fuzz::Require(back && back->complete && back->bytes == bytes, "compressed bytes expand back");
    return 0;
}
