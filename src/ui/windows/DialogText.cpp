#include "ui/windows/DialogText.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace tramel {

namespace {

// The editor lays a line out a few pixels wider than the font's advance (its cursor, rounding of the
// glyph positions): a line measured without this room would be cut or wrap.
constexpr int kCursorRoom = 8;

}  // namespace

TextMeasure ShowLines(QPlainTextEdit* memo, const QFont& font, const std::vector<std::string>& lines) {
    TextMeasure measure;
    const QFontMetrics metrics(font);
    QStringList shown;
    for (const std::string& line : lines) {
        const QString text = Q(line);
        shown << text;
        measure.widestLine = std::max(measure.widestLine, metrics.horizontalAdvance(text) + kCursorRoom);
        measure.lineHeight = std::max(measure.lineHeight, metrics.lineSpacing());
    }
    measure.lineCount = static_cast<int>(lines.size());
    memo->setPlainText(shown.join('\n'));
    return measure;
}

int WrappedLineCount(const QPlainTextEdit* memo, const QFont& font, const std::vector<std::string>& lines,
                     int width) {
    QTextOption option;
    option.setWrapMode(memo->wordWrapMode());
    const qreal lineWidth = std::max(1, width - kCursorRoom);
    int count = 0;
    for (const std::string& line : lines) {
        QTextLayout layout(Q(line), font);
        layout.setTextOption(option);
        layout.beginLayout();
        int taken = 0;
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(lineWidth);
            ++taken;
        }
        layout.endLayout();
        count += std::max(taken, 1);
    }
    return count;
}

}  // namespace tramel
