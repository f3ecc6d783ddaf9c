#pragma once
// Turns a skin design into its bitmap and file, and checks that the program reads back exactly what was
// designed: every element in its place with all its frames.
#include <filesystem>

#include "SkinDesign.h"
#include "ui/SkinBitmap.h"

namespace skingen {

// The skin bitmap of `design`; throws std::runtime_error saying why when it would not read back as
// designed.
tramel::SkinBitmap AssembleSkin(const SkinDesign& design);

// Writes `bitmap` as a Windows bitmap with the design's information trailer behind it, after checking
// that the file reads back to the same pixels and trailer; throws std::runtime_error when not.
void WriteSkinFile(const tramel::SkinBitmap& bitmap, const SkinDesign& design,
                   const std::filesystem::path& file);

}  // namespace skingen
