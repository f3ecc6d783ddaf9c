#pragma once
// The skinned face's caption: a text that fits is shown as it is, a longer one runs through the caption
// area from right to left, one character a step, with " ... " between its end and its start.
#include <QString>

namespace tramel {

class CaptionMarquee {
public:
    // How many characters the caption area shows (20 until a skin tells its width).
    void SetBudget(int characters) { budget_ = characters; }
    int Budget() const { return budget_; }
    // A new text starts from its beginning.
    void SetText(const QString& text);
    // The text to show now; a running text moves on by one character.
    QString Tick();

private:
    QString text_;
    int budget_ = 20;
    int position_ = 0;
};

}  // namespace tramel
