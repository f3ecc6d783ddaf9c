/*
 * Walks the text table and puts each entry that belongs to the given window onto its target. An
 * entry names a form, a component and a property; the form must equal the window's object name,
 * and the component is looked up among its children. SetText then picks the setter that suits the
 * target's class. Controls must therefore exist and carry their names before ApplyTexts runs.
 */
#include "ui/windows/LanguageTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

namespace tramel {

namespace {

// Column headers of a list, or the items of a radio group in their order.
void SetItems(QWidget* widget, const QStringList& items) {
    // Returning here matters: a tree has child widgets of its own that must not be taken for radio
    // buttons.
    if (auto* list = qobject_cast<QTreeWidget*>(widget)) return list->setHeaderLabels(items);
    const QList<QAbstractButton*> buttons =
        widget->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    // The shorter list sets the end: three buttons and two items leave the third button's text as
    // it was.
    for (qsizetype i = 0; i < std::min(buttons.size(), items.size()); ++i) buttons[i]->setText(items[i]);
}

// The tab widget whose page `widget` is: a page's title is its tab's text.
QTabWidget* TabsOf(QWidget* widget) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent.
    QWidget* stack = widget->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

// Actions come first because they are not widgets. For a widget caption the tab test precedes the
// class tests, since a page may itself be a label or a group box. A class without a matching
// setter is left unchanged.
void SetText(QObject* target, TextProperty property, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(target)) {
        property == TextProperty::Caption ? action->setText(text) : action->setToolTip(text);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) return;
    if (property == TextProperty::Hint) return widget->setToolTip(text);
    if (property == TextProperty::Items) return SetItems(widget, text.split(QChar(kItemSeparator)));
    if (auto* tabs = TabsOf(widget)) return tabs->setTabText(tabs->indexOf(widget), text);
    if (widget->isWindow()) return widget->setWindowTitle(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->setText(text);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->setTitle(text);
}

}  // namespace

void ApplyTexts(QWidget* window, TextSet set) {
    const QString form = window->objectName();
    for (const ControlText& entry : ControlTexts()) {
        if (form != QLatin1String(entry.form.data(), static_cast<qsizetype>(entry.form.size()))) continue;
        const QString component =
            QString::fromUtf8(entry.component.data(), static_cast<qsizetype>(entry.component.size()));
        // A component named like its form means the window itself, which findChild would not
        // return. A name that is not found is skipped.
        QObject* target = component == form ? window : window->findChild<QObject*>(component);
        const std::string_view text = entry.In(set);
        if (target)
            SetText(target, entry.property,
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

}  // namespace tramel
