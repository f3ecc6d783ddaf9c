#pragma once
// Small helpers for building windows whose controls are found by their object names.
#include <QAction>
#include <QMenu>
#include <QRect>
#include <QWidget>

namespace tramel {

template <typename Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// A control of the given kind, named and placed at a fixed spot of its parent.
template <typename Control>
Control* Place(QWidget* parent, const char* name, QRect geometry) {
    auto* control = Named(new Control(parent), name);
    control->setGeometry(geometry);
    return control;
}

inline QAction* AddNamedAction(QMenu* menu, const char* name) {
    return Named(menu->addAction(QString()), name);
}

}  // namespace tramel
