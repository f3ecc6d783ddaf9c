#include "ui/windows/DialogText.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>

namespace tramel {

TextMeasure ShowLines(QPlainTextEdit* memo, const QFont& font, const std::vector<std::string>& lines) {
    TextMeasure measure;
    const QFontMetrics metrics(font);
    QStringList shown;
    for (const std::string& line : lines) {
        const QString text = Q(line);
        shown << text;
        measure.widestLine = std::max(measure.widestLine, metrics.horizontalAdvance(text));
        measure.lineHeight = std::max(measure.lineHeight, metrics.lineSpacing());
    }
    measure.lineCount = static_cast<int>(lines.size());
    memo->setPlainText(shown.join('\n'));
    return measure;
}

}  // namespace tramel
