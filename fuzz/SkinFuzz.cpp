// Skins come from anyone: any picture is read as a skin or refused, every frame of a skin can be cut
// and its outline found, and the trailer behind the picture data is read from any file's end. The
// input's first two bytes give the picture's size, each further byte one pixel from a small set of
// colours, so that the marks a skin is made of are easy to come by.
#include "FuzzChecks.h"
#include "ui/SkinFile.h"
#include "ui/SkinRegion.h"
#include "ui/SkinTrailer.h"

using namespace tramel;

namespace {

constexpr SkinRgb kColours[] = {0x000000, 0xFFFFFF, 0xFF00FF, 0x00FF00,
                                0x0000FF, 0xFF0000, 0x808080, 0xC0C0C0};

SkinBitmap PictureOf(const uint8_t* data, size_t size) {
    SkinBitmap bitmap(data[0] % 64 + 1, data[1] % 64 + 1);
    for (size_t i = 0; i < bitmap.pixels.size() && i + 2 < size; ++i)
        bitmap.pixels[i] = kColours[data[i + 2] % 8];
    return bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const std::optional<SkinInfo> info = ReadSkinTrailer(fuzz::Bytes(data, size))) {
        LayoutSkinInfo(info->text);
        SkinAddressOpens(info->address);
    }
    if (size < 2) return 0;
    const std::optional<Skin> skin = ReadSkin(PictureOf(data, size));
    if (!skin) return 0;
    FaceRegion(skin->face, skin->palette.transparent);
    for (int element = 0; element < kSkinElementCount; ++element)
        if (skin->elements[element])
            for (size_t frame = 0; frame < skin->elements[element]->frames.size(); ++frame)
                SkinFrame(*skin, element, static_cast<int>(frame));
    return 0;
}
