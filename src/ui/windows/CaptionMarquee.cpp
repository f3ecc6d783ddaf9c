/*
 * Rotates a long caption by one character a call, keeping its place until the text changes.
 */
#include "ui/windows/CaptionMarquee.h"

namespace tramel {

void CaptionMarquee::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    position_ = 0;
}

QString CaptionMarquee::Tick() {
    if (text_.size() < budget_) return text_;
    const QString running = text_ + " ... ";
    // With "abcd" the running text has nine characters, so 8 wraps to 0.
    position_ = (position_ + 1) % running.size();
    return running.mid(position_) + running.left(position_);
}

}  // namespace tramel
