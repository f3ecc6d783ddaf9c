#pragma once
// Switching a window's stay-on-top state. The window system re-creates the window for it, so what the
// user sees of the window is carried over: its place, its height and its shape.
class QWidget;

namespace tramel {

void TopWindow(QWidget& window, bool on);

}  // namespace tramel
