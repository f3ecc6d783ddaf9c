#pragma once
// The text part shared by the program's and the installer's dialog windows.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "ui/MessageLayout.h"

class QFont;
class QPlainTextEdit;

namespace tramel {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Puts the lines into `memo` and measures them in `font`: the widest line and the tallest line height.
TextMeasure ShowLines(QPlainTextEdit* memo, const QFont& font, const std::vector<std::string>& lines);

// The number of lines `lines` take in `memo` when it wraps them at `width` pixels.
int WrappedLineCount(const QPlainTextEdit* memo, const QFont& font, const std::vector<std::string>& lines,
                     int width);

}  // namespace tramel
