/*
 * Reads a skin's bitmap file into the plain pixel form of the skin rules and converts between that
 * form and QImage. The size is checked twice, from the header and again on the decoded picture.
 */
#include "ui/windows/SkinPicture.h"

#include <QImage>
#include <QImageReader>

namespace tramel {

namespace {

bool WithinLimits(const QSize& size) {
    // Both tests count: 8192 x 2048 is exactly the 16777216 pixels allowed, while 8192 x 2049
    // keeps to the sides and is refused.
    return size.isValid() && size.width() <= kMaxSkinSide && size.height() <= kMaxSkinSide &&
           qint64(size.width()) * size.height() <= kMaxSkinPixels;
}

}  // namespace

std::optional<SkinBitmap> ReadSkinBitmap(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    // The header tells the size: a picture too large is refused before it is decoded.
    if (!WithinLimits(reader.size())) return std::nullopt;
    // In megabytes: four bytes for each pixel make 64, and one is added for rounding. QImageReader
    // holds this limit for the whole process.
    reader.setAllocationLimit(int(kMaxSkinPixels * 4 / (1024 * 1024)) + 1);
    const QImage read = reader.read();
    if (read.isNull() || !WithinLimits(read.size())) return std::nullopt;
    return ToSkinBitmap(read);
}

SkinBitmap ToSkinBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    SkinBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) bitmap.Set(x, y, line[x] & 0xFFFFFF);
    }
    return bitmap;
}

QImage ToImage(const SkinBitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The alpha byte is set to full, as Format_RGB32 expects.
        for (int x = 0; x < bitmap.width; ++x) line[x] = 0xFF000000u | bitmap.At(x, y);
    }
    return image;
}

}  // namespace tramel
