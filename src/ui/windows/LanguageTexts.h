#pragma once
// Puts the texts of one language set onto a window's controls, found by their object names.
#include "ui/Texts.h"

class QWidget;

namespace tramel {

// Applies every text of `set` whose form is the window's object name.
void ApplyTexts(QWidget* window, TextSet set);

}  // namespace tramel
