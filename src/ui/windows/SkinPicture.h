#pragma once
// Skin pictures between the file, the skin rules and the screen: a skin comes from anyone, so its size
// is checked before a single pixel is decoded.
#include <QPixmap>
#include <QString>
#include <optional>

#include "ui/SkinBitmap.h"

namespace tramel {

// The largest skin picture taken: each side, and all its pixels (a face and its frames fit well within).
inline constexpr int kMaxSkinSide = 8192;
inline constexpr qint64 kMaxSkinPixels = 16 * 1024 * 1024;

// The pixels of the bitmap file at `path`; nothing when it is no readable bitmap or is larger than the
// limits above.
std::optional<SkinBitmap> ReadSkinBitmap(const QString& path);

// A picture's pixels and back, each as the skin rules see it: the colour without its alpha.
SkinBitmap ToSkinBitmap(const QImage& picture);
QImage ToImage(const SkinBitmap& bitmap);
inline QPixmap ToPixmap(const SkinBitmap& bitmap) {
    return QPixmap::fromImage(ToImage(bitmap));
}

}  // namespace tramel
