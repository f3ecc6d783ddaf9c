#pragma once
// What the skin elements do: the frames they show under the mouse, the button or check box each stands
// for, and the special elements (close, system menu, the commands, the report, the skin information).
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <array>
#include <optional>

#include "ui/SkinElements.h"
#include "ui/SkinTrailer.h"
#include "ui/windows/SkinFaceParts.h"

class QAbstractButton;
class QMouseEvent;

namespace tramel {

class SkinWindowFrame;
class TpaintboxPlus;

using SkinElementBoxes = std::array<TpaintboxPlus*, kSkinElementCount>;

class SkinElementActions : public QObject {
public:
    SkinElementActions(SkinFaceParts parts, SkinElementBoxes& boxes, SkinElementStates& states,
                       SkinWindowFrame& frame);

    // A new element box answers the mouse from now on.
    void Connect(TpaintboxPlus* box);
    // The placed elements take their linked controls, hints and cursors; `info` is the skin's trailer.
    void Link(const Skin& skin, std::optional<SkinInfo> info);
    // The hints of the placed elements in the current language.
    void RefreshHints();
    // The mouse moved over the window's body.
    void Unhover();
    // While an import runs the import element shows frame 4 and takes no clicks.
    void SetImporting(bool importing);

private:
    void Pressed(TpaintboxPlus* box, QMouseEvent* event);
    void Released(TpaintboxPlus* box, QMouseEvent* event);
    void Moved(TpaintboxPlus* box, QMouseEvent* event);
    void DoubleClicked(TpaintboxPlus* box, QMouseEvent* event);
    void Apply(const SkinMouseEffect& effect, TpaintboxPlus* box);
    void ReleaseSpecial(int element, Qt::MouseButton button, Qt::KeyboardModifiers held);
    void LinkCheckBox(int element, QAbstractButton* box);
    void ShowSystemMenu();
    // Runs a command of the main window by its menu entry, whatever the menu last offered.
    void RunCommand(const char* entry);
    void PopUpHelp();
    bool Ignored(const TpaintboxPlus* box) const;

    SkinFaceParts parts_;
    SkinElementBoxes& boxes_;
    SkinElementStates& states_;
    SkinWindowFrame& frame_;
    std::optional<SkinInfo> info_;
    std::array<QMetaObject::Connection, kSkinElementCount> checkBoxLinks_;
    QTimer systemClick_;  // a single click on the system element waits to see if a double click follows
    Qt::KeyboardModifiers systemMenuHeld_;  // the keys held as it was clicked
    QPoint pressedAt_;
    bool dragged_ = false;
    bool importing_ = false;
};

}  // namespace tramel
