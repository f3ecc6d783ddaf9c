/*
 * Turns mouse events on the skin's element boxes into frames to show, clicks on real controls,
 * menu commands and window moves. Connect wires a box once, when it is made; Link runs for each
 * skin put on and ties the elements to their buttons and check boxes. Press, release and hover go
 * through the shared SkinElementStates, whose returned effect Apply paints. A release then clicks
 * the linked control and last runs what is special to the element. Boxes and states belong to the
 * face, and a slot in the box array may be null.
 */
#include "ui/windows/SkinElementActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/SkinElementBox.h"
#include "ui/windows/SkinInfoWindow.h"
#include "ui/windows/SkinWindowFrame.h"

namespace tramel {

namespace {

// These values index boxes_, the frame states and Skin::elements alike, so a changed number would
// tie a control to the wrong picture. The face has its own constants for 0, 5, 6 and 10, which
// have to stay equal to these.
enum Element {
    kImport = 0,
    kAutoclose = 1,
    kLater = 2,
    kUsePassword = 3,
    kOnTop = 4,
    kCaption = 5,
    kCount = 6,
    kOptions = 10,
    kMore = 11,
    kFewer = 12,
    kClose = 13,
    kSystem = 14,
    kTodo = 15,
    kPermanent = 16,
    kSaveDir = 17,
    kFileManager = 18,
    kExport = 19,
    kReport = 20,
    kSkinInfo = 21,
};
// Measured as distance across plus distance down: 6 and 4 make 10 and start a drag, 5 and 4 make 9
// and do not.
constexpr int kDragDistance = 10;
constexpr QPoint kSystemMenuOffset{0, 2};
// The face compares with the same importing frame number to leave a busy import element alone, so
// both constants have to agree.
constexpr int kCheckedFrame = 2, kImportingFrame = 4;

constexpr Bilingual kCloseHint{"close", "Schließen"};
constexpr Bilingual kSystemHint{"system", "System"};
constexpr Bilingual kExportHint{"Export", "Export"};
constexpr Bilingual kReportHint{"Report", "Report"};
constexpr Bilingual kSkinInfoHint{"Skin Info", "Skin Info"};

SkinMouseButton ButtonOf(const QMouseEvent* event) {
    switch (event->button()) {
        case Qt::LeftButton:
            return SkinMouseButton::Left;
        case Qt::RightButton:
            return SkinMouseButton::Right;
        default:
            return SkinMouseButton::Other;
    }
}

// The buttons whose right button opens a menu of their own (the others have none).
bool OpensMenu(const QAbstractButton* button) {
    // Matched by object name, so renaming either control would silently cost its element the
    // right-button menu.
    return button->objectName() == "Import" || button->objectName() == "ShowPopup2";
}

// A caption as a hint: without the mark of its access key.
QString HintOf(const QString& caption) {
    // Works on a copy, since remove changes the string in place: "&Export" gives "Export".
    return QString(caption).remove('&');
}

}  // namespace

SkinElementActions::SkinElementActions(SkinFaceParts parts, SkinElementBoxes& boxes,
                                       SkinElementStates& states, SkinWindowFrame& frame)
    : parts_(parts), boxes_(boxes), states_(states), frame_(frame) {
    // The first release starts this timer and a double click within the interval stops it, so the
    // menu waits until it is clear that a single click was meant.
    systemClick_.setSingleShot(true);
    systemClick_.setInterval(QApplication::doubleClickInterval());
    connect(&systemClick_, &QTimer::timeout, this, &SkinElementActions::ShowSystemMenu);
}

void SkinElementActions::Connect(TpaintboxPlus* box) {
    // Call this once for a box; a second call would run each handler twice for one event.
    connect(box, &TpaintboxPlus::pressed, this, &SkinElementActions::Pressed);
    connect(box, &TpaintboxPlus::released, this, &SkinElementActions::Released);
    connect(box, &TpaintboxPlus::moved, this, &SkinElementActions::Moved);
    connect(box, &TpaintboxPlus::doubleClicked, this, &SkinElementActions::DoubleClicked);
}

void SkinElementActions::Link(const Skin& skin, std::optional<SkinInfo> info) {
    info_ = std::move(info);
    TDownloadform& main = parts_.main;
    // A name that is not found gives null, which leaves the element without a control.
    const auto button = [&main](const char* name) { return main.findChild<QAbstractButton*>(name); };
    // Here `boxes` holds check boxes; the element boxes are in boxes_.
    std::array<QAbstractButton*, kSkinElementCount> buttons{}, boxes{};
    buttons[kImport] = button("Import");
    buttons[kOptions] = button("ShowPopup2");
    buttons[kMore] = button("addConnection");
    buttons[kFewer] = button("removeConnection");
    // This button, like two of the check boxes below, lives in another window and is not found
    // from the main one.
    buttons[kExport] = parts_.fileManager.findChild<QAbstractButton*>("ExportButton");
    boxes[kAutoclose] = button("AutocloseCheckBox");
    boxes[kLater] = button("LaterCheckBox");
    boxes[kUsePassword] = parts_.configuration.findChild<QAbstractButton*>("usePasswordCheckBox");
    boxes[kOnTop] = parts_.configuration.findChild<QAbstractButton*>("StayOnTopCheckBox");
    for (int i = 0; i < kSkinElementCount; ++i) {
        TpaintboxPlus* box = boxes_[i];
        // Reset before the test below, so that an element the new skin lacks also loses its link
        // and frame in the states.
        states_.Link(i, SkinLink::None);
        states_.SetFrame(i, 0);
        // A box can remain from an earlier skin, so its existence alone does not mean that this
        // skin has the element.
        if (!box || !skin.elements[i]) continue;
        box->button = buttons[i];
        box->checkbox = boxes[i];
        if (box->button) states_.Link(i, SkinLink::Button);
        if (box->checkbox) LinkCheckBox(i, box->checkbox);
        box->setCursor(i == kImport  ? Qt::DragLinkCursor
                       : i == kClose ? Qt::PointingHandCursor
                                     : Qt::ArrowCursor);
    }
    RefreshHints();
}

// The element shows the box's state whoever changes it: a click on it, the menu, the configuration.
void SkinElementActions::LinkCheckBox(int element, QAbstractButton* box) {
    states_.Link(element, SkinLink::CheckBox);
    const auto show = [this, element](bool checked) {
        states_.SetFrame(element, checked ? kCheckedFrame : 0);
        if (boxes_[element]) boxes_[element]->UpdatePaint(states_.Frame(element));
    };
    // Called once by hand, because toggled reports later changes and not the present state.
    show(box->isChecked());
    // Keeps a single connection for the element however many skins are put on. On the first call
    // the stored connection is empty and disconnect does nothing.
    disconnect(checkBoxLinks_[element]);
    // The element box is the context object, so Qt drops the connection if the box is deleted.
    checkBoxLinks_[element] = connect(box, &QAbstractButton::toggled, boxes_[element], show);
}

// Texts come from three sources: controls and menu entries of the main window, the caption of one
// configuration check box, and the fixed texts above. An element with no source gets an empty
// hint.
void SkinElementActions::RefreshHints() {
    TDownloadform& main = parts_.main;
    const char lang = parts_.language;
    // The name may belong to a menu entry, which gives its text, or to a widget, which gives its
    // tooltip; anything else gives an empty hint.
    const auto hintOf = [&main](const char* name) {
        QObject* control = main.findChild<QObject*>(name);
        if (auto* action = qobject_cast<QAction*>(control)) return HintOf(action->text());
        auto* widget = qobject_cast<QWidget*>(control);
        return widget ? widget->toolTip() : QString();
    };
    const auto captionOf = [](QObject* control) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        return button ? HintOf(button->text()) : QString();
    };
    std::array<QString, kSkinElementCount> hints;
    for (const auto& [element, control] : {std::pair{kImport, "Import"},
                                           {kAutoclose, "AutocloseCheckBox"},
                                           {kLater, "LaterCheckBox"},
                                           {kOnTop, "stayontop1"},
                                           {kOptions, "ShowPopup2"},
                                           {kMore, "addConnection"},
                                           {kFewer, "removeConnection"},
                                           {kTodo, "processtodolist1"},
                                           {kPermanent, "showpermanentlinks1"},
                                           {kSaveDir, "opensavedirectory1"},
                                           {kFileManager, "FileManagement1"}})
        hints[element] = hintOf(control);
    hints[kUsePassword] = captionOf(parts_.configuration.findChild<QObject*>("usePasswordCheckBox"));
    for (const auto& [element, text] : {std::pair{kClose, kCloseHint},
                                        {kSystem, kSystemHint},
                                        {kExport, kExportHint},
                                        {kReport, kReportHint},
                                        {kSkinInfo, kSkinInfoHint}})
        hints[element] = Q(text.In(lang));
    for (int i = 0; i < kSkinElementCount; ++i)
        if (boxes_[i]) boxes_[i]->setToolTip(hints[i]);
    // The animation over the import element stands for it.
    TpaintboxPlus* animation = boxes_[kAnimationElement];
    // The places are read from the boxes, so these have to be set before this runs. An animation
    // placed elsewhere keeps its own hint.
    if (animation && boxes_[kImport] && animation->geometry() == boxes_[kImport]->geometry())
        animation->setToolTip(hints[kImport]);
}

// Asked by Pressed, Released and the hovering part of Moved, so that these events on the busy
// import element neither change its state nor click its button.
bool SkinElementActions::Ignored(const TpaintboxPlus* box) const {
    return importing_ && box->Index() == kImport;
}

void SkinElementActions::SetImporting(bool importing) {
    // Set before the box is tested, so the flag is right even when there is no import box.
    importing_ = importing;
    TpaintboxPlus* box = boxes_[kImport];
    if (!box) return;
    states_.SetFrame(kImport, importing ? kImportingFrame : 0);
    box->UpdatePaint(states_.Frame(kImport));
    box->setCursor(importing ? Qt::WaitCursor : Qt::DragLinkCursor);
}

// `box` may be null, as Unhover passes it, provided that the effect does not forward a mouse
// press; the box is read only after that test.
void SkinElementActions::Apply(const SkinMouseEffect& effect, TpaintboxPlus* box) {
    for (const SkinPaint& paint : effect.paints)
        if (boxes_[paint.element]) boxes_[paint.element]->UpdatePaint(paint.frame);
    if (effect.forwardMouseDown && box->button && OpensMenu(box->button)) {
        // The linked button's own right-button handler is its menu.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(), QCursor::pos(),
                               QGuiApplication::queryKeyboardModifiers());
        // sendEvent returns after the handler has run, so the event can live on the stack.
        QCoreApplication::sendEvent(box->button, &menu);
    }
}

void SkinElementActions::Pressed(TpaintboxPlus* box, QMouseEvent* event) {
    if (Ignored(box)) return;
    const int element = box->Index();
    // Moved measures the drag from this point, and clearing the flag lets the coming release act
    // as a click again.
    pressedAt_ = event->position().toPoint();
    dragged_ = false;
    const bool movesWindow = element == kCaption || element == kCount || element == kAnimationElement;
    // The left button on these areas goes to the window frame alone and leaves the states
    // untouched; other buttons go on as a normal press.
    if (movesWindow && event->button() == Qt::LeftButton) return frame_.Move();
    Apply(states_.MouseDown(element, ButtonOf(event)), box);
}

void SkinElementActions::Released(TpaintboxPlus* box, QMouseEvent* event) {
    if (Ignored(box)) return;
    const int element = box->Index();
    // Read before the click below can change it, since MouseUp works out its effect from the old
    // state.
    const bool checked = box->checkbox && box->checkbox->isChecked();
    const SkinMouseEffect effect = states_.MouseUp(element, ButtonOf(event), checked);
    if (effect.toggleCheckBox && box->checkbox) {
        box->checkbox->click();
        // A box that is off (the file manager works) stays as it is, and the element shows so.
        states_.SetFrame(element, box->checkbox->isChecked() ? kCheckedFrame : 0);
    }
    Apply(effect, box);
    // Painted again from the states, because the effect was worked out before the check box was
    // clicked and the box may have kept its old state.
    box->UpdatePaint(states_.Frame(element));
    // Comes after the painting, so that a frame caused by the click itself, such as the importing
    // one when the Import button goes off, is not painted over.
    if (effect.clickButton && box->button) box->button->click();
    // A report that was dragged away must not count as clicked too.
    if (!dragged_) ReleaseSpecial(element, event->button(), event->modifiers());
}

void SkinElementActions::ReleaseSpecial(int element, Qt::MouseButton button, Qt::KeyboardModifiers held) {
    const bool left = button == Qt::LeftButton;
    TDownloadform& main = parts_.main;
    const auto commandOrHelp = [this, left](const char* entry) { left ? RunCommand(entry) : PopUpHelp(); };
    switch (element) {
        case kClose:
            if (left) main.close();
            break;
        case kSystem:
            // Kept now because the menu opens only after the timer has run out, when the keys may
            // already be up.
            systemMenuHeld_ = held;
            if (left) systemClick_.start();
            break;
        case kTodo:
            commandOrHelp("processtodolist1");
            break;
        case kPermanent:
            // If there are permanent links, a button other than the right one processes them. The
            // right button, or having no links, leads to the second entry instead.
            RunCommand(button != Qt::RightButton && main.HasPermanentLinks() ? "processpermanenttodolist1"
                                                                             : "showpermanentlinks1");
            break;
        case kSaveDir:
            commandOrHelp("opensavedirectory1");
            break;
        case kFileManager:
            commandOrHelp("FileManagement1");
            break;
        case kReport:
            main.ReportDisplay(button, held);
            break;
        case kSkinInfo:
            // A skin without a trailer leaves info_ empty, and the element then does nothing.
            if (info_ && (left || button == Qt::RightButton)) parts_.info.ShowInfo(*info_);
            break;
        default:
            break;
    }
}

void SkinElementActions::Moved(TpaintboxPlus* box, QMouseEvent* event) {
    const int element = box->Index();
    if (event->buttons() == Qt::NoButton) {
        if (!Ignored(box)) Apply(states_.MouseMove(element), box);
        return;
    }
    // A pressed element keeps showing that it is pressed; only the report turns into a drag.
    if (element != kReport || dragged_ ||
        (event->position().toPoint() - pressedAt_).manhattanLength() < kDragDistance)
        return;
    // Set before the drag begins, so that further moves cannot start another and a following
    // release skips ReleaseSpecial.
    dragged_ = true;
    parts_.main.StartReportDrag();
    states_.SetFrame(element, 0);
    box->UpdatePaint(0);
}

void SkinElementActions::DoubleClicked(TpaintboxPlus* box, QMouseEvent* event) {
    // Qt sends a double click in place of the second press, so elsewhere it counts as a press and
    // quick clicking loses no click.
    if (box->Index() != kSystem) return Pressed(box, event);
    systemClick_.stop();
    if (event->button() == Qt::LeftButton) parts_.main.close();
}

void SkinElementActions::Unhover() {
    Apply(states_.MouseLeft(), nullptr);
}

void SkinElementActions::ShowSystemMenu() {
    TDownloadform& main = parts_.main;
    auto* menu = main.findChild<QMenu*>("systemmenu1");
    if (!menu) return;
    // Shift shows the entry that runs the animation by hand, to try a skin out.
    if (QAction* test = main.findChild<QAction*>("testskin1"))
        test->setVisible(systemMenuHeld_ & Qt::ShiftModifier);
    // popup returns at once, so the timer's handler does not wait for a choice.
    menu->popup(QCursor::pos() + kSystemMenuOffset);
}

void SkinElementActions::RunCommand(const char* entry) {
    auto* action = parts_.main.findChild<QAction*>(entry);
    // An entry without the property gives an invalid variant, which reads as false, so nothing is
    // triggered for it.
    if (!action || !action->property("connected").toBool()) return;
    // The import menu offers its entries only when there is work; the element runs the command anyway,
    // and the command itself finds nothing to do.
    const bool enabled = action->isEnabled();
    // trigger does nothing on a disabled action, so the entry is switched on for the call and then
    // gets its former state back.
    action->setEnabled(true);
    action->trigger();
    action->setEnabled(enabled);
}

void SkinElementActions::PopUpHelp() {
    parts_.main.helpMenu()->popup(QCursor::pos());
}

}  // namespace tramel
