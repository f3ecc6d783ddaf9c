/*
 * Builds the main window from a strip of buttons, a run strip, a connection list and popup menus,
 * and passes clicks, keys, drops, resizing and closing on to handlers set from outside. Controls
 * and menu entries are found again by object name, so a renamed one is lost to its handler and its
 * text. SetCommandHandler marks its target with the property "connected", which allenabled,
 * SetImportEnabled and the menus' aboutToShow code read before they switch something on. Dropped
 * and pasted links both end in onDrop_, and the enabled state of the import button decides whether
 * they are taken.
 */
#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/windows/ConnectionList.h"
#include "ui/windows/DropData.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"
#include "ui/windows/RunStrip.h"

namespace tramel {

namespace {

constexpr int kMinimumWidth = 300;
constexpr QSize kDefaultSize{480, 300};
constexpr int kLogoSize = 36;
// Menus open a little left of and below the pointer, clear of the button pressed.
constexpr QPoint kMenuOffset{-20, 5};
constexpr QPoint kListMenuOffset{15, 7};
// Column widths of "%", "Zeit" and "Bytes"; "URL" takes the rest of the list's width.
constexpr int kColumnWidths[] = {100, 50, 105};
constexpr int kMinUrlWidth = 60;
// Compared with the Manhattan length: 6 pixels across and 4 down make 10 and start a drag.
constexpr int kDragDistance = 10;

QMenu* AddMenu(QWidget* owner, const char* name) {
    return Named(new QMenu(owner), name);
}

template <typename Control>
Control* Add(QWidget* parent, const char* name) {
    return Named(new Control(parent), name);
}

// Components of the skinned face: kept by name, never shown in the standard face.
void AddSkinOnlyParts(QWidget* strip) {
    for (const char* name : {"Image2", "CaptionLabel1", "SpeedLabel"}) Add<QLabel>(strip, name)->hide();
    for (const char* name : {"AnimatedSymbol1", "PaintBox1"}) Add<QWidget>(strip, name)->hide();
    QFont bold = strip->font();
    bold.setBold(true);
    // The lookup relies on the loop above having created the label; findChild would return null
    // before it.
    strip->findChild<QLabel*>("CaptionLabel1")->setFont(bold);
}

// The setting "use existing window" stands for (every change of its check mark but the one below); while
// Ctrl is held its menu shows it off without changing it.
constexpr const char* kSettingProperty = "setting";
constexpr const char* kReuseWindowEntries[] = {"useexistingwindow1", "useexistingwindow1plus"};

bool IsMenuKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_M || key->key() == Qt::Key_Menu;
}

}  // namespace

// The order of the steps matters: BuildList places the strip made by BuildStrip, BuildMenus
// connects entries to the connections_ made by BuildList, and ApplyTexts comes last because it
// looks the finished controls up by name. It also picks the texts by the window's own object name,
// which is therefore set first.
TDownloadform::TDownloadform(QWidget* parent) : QWidget(parent) {
    setObjectName("Downloadform");
    setWindowIcon(QIcon(":/pictures/tramel.png"));
    setAcceptDrops(true);
    BuildStrip();
    BuildList();
    BuildMenus();
    resize(kDefaultSize);
    setMinimumWidth(kMinimumWidth);
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &TDownloadform::PasteLink);
    ApplyTexts(this, TextSet::BuiltIn);
}

void TDownloadform::BuildStrip() {
    strip_ = Add<QWidget>(this, "SkinPanel");
    // Fixed in height, so extra window height goes to the list panel, which has the stretch
    // factor.
    strip_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    logo_ = Add<QLabel>(strip_, "Image1");
    logo_->setPixmap(QIcon(":/pictures/tramel.png").pixmap(kLogoSize, kLogoSize));
    logo_->setFixedSize(kLogoSize, kLogoSize);
    logo_->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal: the event filter turns its mouse events into a click or the
    // start of a report drag.
    logo_->installEventFilter(this);
    import_ = Add<QPushButton>(strip_, "Import");
    import_->setText("Import");
    import_->setMinimumHeight(kLogoSize);
    import_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    import_->installEventFilter(this);
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    boxes->addWidget(Add<QCheckBox>(strip_, "LaterCheckBox"));
    boxes->addWidget(Add<QCheckBox>(strip_, "AutocloseCheckBox"));
    auto* top = new QHBoxLayout;
    top->addWidget(logo_);
    top->addWidget(import_);
    top->addLayout(boxes);

    QFont bold = font();
    bold.setBold(true);
    auto* bottom = new QHBoxLayout;
    for (const char* name : {"addConnection", "connectionsLabel", "removeConnection"}) {
        // The string_view makes this a comparison of the characters; two plain pointers would be
        // compared by address. The loop order puts the limit between the plus and minus buttons
        // and sets limit_ on the way.
        QWidget* control = name == std::string_view("connectionsLabel")
                               ? static_cast<QWidget*>(limit_ = Add<QLabel>(strip_, name))
                               : Add<QPushButton>(strip_, name);
        control->setFont(bold);
        control->setFixedWidth(28);
        bottom->addWidget(control);
    }
    limit_->setAlignment(Qt::AlignCenter);
    strip_->findChild<QPushButton*>("addConnection")->setText("+");
    strip_->findChild<QPushButton*>("removeConnection")->setText("-");
    bottom->addStretch();
    options_ = Add<QPushButton>(strip_, "ShowPopup2");
    options_->installEventFilter(this);
    // The mouse opens the menu as the button goes down; a click from elsewhere (a key, a skin) opens it too.
    connect(options_, &QPushButton::clicked, this,
            [this] { OptionsMenu(QGuiApplication::queryKeyboardModifiers()); });
    bottom->addWidget(options_);

    auto* layout = new QVBoxLayout(strip_);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(bottom);
    AddSkinOnlyParts(strip_);
    // Nothing starts until the program connects the commands; the options button opens its menu.
    for (auto* button : strip_->findChildren<QPushButton*>()) button->setEnabled(button == options_);
}

void TDownloadform::BuildList() {
    auto* listPanel = Add<QWidget>(this, "ListPanel");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    runStrip_ = new RunStrip(this);
    outer->addWidget(strip_);
    outer->addWidget(runStrip_);
    outer->addWidget(listPanel, 1);
    auto* panelLayout = new QVBoxLayout(listPanel);
    panelLayout->setContentsMargins(4, 0, 4, 4);
    auto* inner = Add<QWidget>(listPanel, "Pnl1");
    panelLayout->addWidget(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);

    list_ = Add<QTreeWidget>(inner, "ListView1");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // The end of an address names the file: it stays readable in a narrow column.
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHeaderLabels({"URL", "%", "Zeit", "Bytes"});
    // With this policy the list emits a signal for a right click, so the window's contextMenuEvent
    // does not answer it with the help menu.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->installEventFilter(this);
    QHeaderView* header = list_->header();
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // The minimum holds for every column: 30 pixels, below the 50 of the narrowest fixed one.
    header->setMinimumSectionSize(kMinUrlWidth / 2);
    // Column 0 takes what the fixed columns leave: at the default width of 480, less 8 for the
    // margins, they use 100 + 50 + 105 = 255, so about 217 remain before the list's frame and
    // scroll bar.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        list_->setColumnWidth(column, kColumnWidths[column - 1]);
    }
    header->setDefaultAlignment(Qt::AlignCenter);
    innerLayout->addWidget(list_);

    connections_ = new ConnectionList(list_, this);
    connect(list_, &QTreeWidget::itemDoubleClicked, connections_, &ConnectionList::RetryFocused);
    // With no row selected there is nothing to cancel or retry, so the help menu opens instead.
    // The point a scroll area reports is in viewport coordinates, hence the mapping through
    // viewport().
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = list_->selectedItems().isEmpty() ? helpMenu_ : findChild<QMenu*>("ListPopupMenu");
        menu->popup(list_->viewport()->mapToGlobal(at) + kListMenuOffset);
    });
}

// Creates all menus and entries first, then switches off those that still wait for a command, and
// last hooks up the checks that run whenever a menu opens. An entry added after the switching-off
// loop would be enabled without a handler.
void TDownloadform::BuildMenus() {
    QMenu* importMenu = AddMenu(this, "PopupMenu1");
    for (const char* name : {"ImportfromBrowser1", "usepassword", "Importfromfile1", "check",
                             "processtodolist1", "processpermanenttodolist1"})
        AddNamedAction(importMenu, name);
    // Being checkable also exempts the entry from the loop below that disables unconnected
    // entries, so its mark can be changed from the start.
    findChild<QAction*>("usepassword")->setCheckable(true);
    QMenu* options = AddMenu(this, "PopupMenu2");
    AddNamedAction(options, "configure1");
    AddNamedAction(options, "showlinks1")->setVisible(false);
    AddNamedAction(options, "showpermanentlinks1");
    QMenu* report = options->addMenu(QString());
    // A submenu's text belongs to its menuAction, so that action carries the name; the title stays
    // empty until a text is applied.
    report->menuAction()->setObjectName("showreport2");
    AddNamedAction(report, "showreport1");
    AddNamedAction(report, "reportcreator1");
    report->addSeparator();
    AddNamedAction(report, "useexistingwindow1");
    AddNamedAction(options, "FileManagement1");
    AddNamedAction(options, "cleartodolist1");
    AddNamedAction(options, "opensavedirectory1");
    AddNamedAction(options, "opencopy1");
    AddNamedAction(options, "stayontop1")->setCheckable(true);
    QAction* pause = AddNamedAction(options, "pauserun1");
    pause->setCheckable(true);
    // The key works wherever the window has the focus, not only while the menu is open.
    pause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(pause);
    AddNamedAction(options, "bandwidth1");

    QMenu* reportPopup = AddMenu(this, "ReportPopup");
    QMenu* generate = reportPopup->addMenu(QString());
    generate->menuAction()->setObjectName("generateReport1");
    AddNamedAction(generate, "newfiles1");
    AddNamedAction(generate, "allfiles1");
    QMenu* reportElement = AddMenu(this, "ReportMenu");
    for (const char* name : {"showreport1plus", "reportcreator1plus", "useexistingwindow1plus"})
        AddNamedAction(reportElement, name);
    for (const char* name : kReuseWindowEntries) {
        QAction* reuse = findChild<QAction*>(name);
        reuse->setCheckable(true);
        connect(reuse, &QAction::toggled, this,
                [reuse](bool on) { reuse->setProperty(kSettingProperty, on); });
        // Must follow the connect: an action starts unchecked, so this change emits toggled and
        // stores true in the property. Checked any earlier, the property would stay unset and
        // ShowReuseSetting would show the entry as off.
        reuse->setChecked(true);
    }
    ReopenAfterToggle("useexistingwindow1", "PopupMenu2");
    ReopenAfterToggle("useexistingwindow1plus", "ReportMenu");
    ReopenAfterToggle("usepassword", "PopupMenu1");
    QMenu* listMenu = AddMenu(this, "ListPopupMenu");
    connect(AddNamedAction(listMenu, "ListviewCancel"), &QAction::triggered, connections_,
            &ConnectionList::CancelSelected);
    connect(AddNamedAction(listMenu, "ListviewRetry"), &QAction::triggered, connections_,
            &ConnectionList::RetryFocused);
    QMenu* systemMenu = AddMenu(this, "systemmenu1");
    for (const char* name : {"minimize1", "close1", "configure2"}) AddNamedAction(systemMenu, name);
    systemMenu->setDefaultAction(findChild<QAction*>("close1"));
    // Shown while Shift is held as the skin's system element opens the menu.
    AddNamedAction(systemMenu, "testskin1")->setVisible(false);
    AddNamedAction(AddMenu(this, "CloseFileManagerPopup"), "CloseFileManager1");

    // The window manager's menu cannot take our entries, so they lead the help menu instead.
    helpMenu_ = AddMenu(this, "HelpMenu");
    QAction* configure = AddNamedAction(helpMenu_, "SystemConfigure");
    QAction* showReport = AddNamedAction(helpMenu_, "SystemShowReport");
    connect(configure, &QAction::triggered, this, [this] { SystemCommand(kCmdConfiguration); });
    connect(showReport, &QAction::triggered, this, [this] { SystemCommand(kCmdShowReport); });
    helpMenu_->addSeparator();
    AddNamedAction(helpMenu_, "Help1");

    // Entries do nothing until their command is connected; the list's own commands work from the start.
    for (QAction* action : findChildren<QAction*>())
        if (!action->menu() && !action->isCheckable() && action->parent() != listMenu)
            action->setEnabled(false);
    // Asked anew at each opening, as the answers can change between two of them. An entry is
    // offered only if it has a handler, its query is set and the query returns true; a connected
    // entry without a query stays off.
    connect(importMenu, &QMenu::aboutToShow, this, [this] {
        const auto offerWhen = [this](const char* name, const std::function<bool()>& query) {
            if (auto* process = findChild<QAction*>(name))
                process->setEnabled(process->property("connected").toBool() && query && query());
        };
        offerWhen("processtodolist1", hasTodo_);
        offerWhen("processpermanenttodolist1", hasPermanentLinks_);
    });
    // The same rule for the options menu: clearing needs an existing to-do list, opening the copy
    // needs hasCopy_ to say yes.
    connect(options, &QMenu::aboutToShow, this, [this] {
        if (auto* clear = findChild<QAction*>("cleartodolist1"))
            clear->setEnabled(clear->property("connected").toBool() && hasTodo_ && hasTodo_());
        if (auto* open = findChild<QAction*>("opencopy1"))
            open->setEnabled(open->property("connected").toBool() && hasCopy_ && hasCopy_());
    });
}

// Keeps a menu open to the eye while its check marks are changed, by showing it again at menuAt_,
// where PopUp last put it. It listens to triggered, which a setChecked from code does not emit, so
// only a chosen entry reopens the menu. The lambdas keep the bare pointer `menu`, so pass a string
// literal or another string that outlives the window.
void TDownloadform::ReopenAfterToggle(const char* entry, const char* menu) {
    connect(findChild<QAction*>(entry), &QAction::triggered, this, [this, menu] {
        // After the event: the menu closes itself once the entry has run.
        QTimer::singleShot(0, this, [this, menu] { findChild<QMenu*>(menu)->popup(menuAt_); });
    });
}

void TDownloadform::SystemCommand(int code) {
    // The mask drops the low four bits, so codes that differ only there reach the same handler;
    // the two constants must have those bits clear to match at all. The conditional yields a copy,
    // so a handler may replace itself while it runs.
    const std::function<void()>& handler = (code & 0xFFF0) == kCmdConfiguration ? configurationHandler_
                                           : (code & 0xFFF0) == kCmdShowReport  ? showReportHandler_
                                                                                : std::function<void()>();
    if (handler) handler();
}

// Any code other than kCmdConfiguration sets the show-report handler. The matching help menu entry
// was off until now and becomes usable here.
void TDownloadform::SetSystemCommandHandler(int code, std::function<void()> handler) {
    const bool isConfiguration = code == kCmdConfiguration;
    (isConfiguration ? configurationHandler_ : showReportHandler_) = std::move(handler);
    const char* name = isConfiguration ? "SystemConfigure" : "SystemShowReport";
    if (auto* action = findChild<QAction*>(name)) action->setEnabled(true);
}

// Connects a handler by the kind of object that bears the name; an unknown name is ignored. A
// second call for the same action or button adds another handler that runs as well, while for the
// logo it replaces the first. The handler must not be empty, since actions and buttons call it
// unchecked.
void TDownloadform::SetCommandHandler(const char* component, std::function<void()> handler) {
    QObject* target = findChild<QObject*>(component);
    if (!target) return;
    target->setProperty("connected", true);
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [handler] { handler(); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        // While the controls are locked a newly connected button stays off, and the next
        // allenabled(true) turns on those it lists. The options button is exempt because its menu
        // is also needed during the lock.
        button->setEnabled(controlsEnabled_ || button == options_);
        connect(button, &QAbstractButton::clicked, this, [handler] { handler(); });
    } else if (target == logo_) {
        logoClick_ = std::move(handler);
    }
}

void TDownloadform::SetCloseHandlers(std::function<bool()> query, std::function<void()> close) {
    closeQuery_ = std::move(query);
    onClose_ = std::move(close);
}

void TDownloadform::SetDropHandler(std::function<void(const DroppedLink&)> handler) {
    onDrop_ = std::move(handler);
}

void TDownloadform::SetReportDragHandler(std::function<void()> handler) {
    onReportDrag_ = std::move(handler);
}

void TDownloadform::SetResizeHandler(std::function<void(int width, int height)> handler) {
    onResized_ = std::move(handler);
}

void TDownloadform::SetTodoQuery(std::function<bool()> hasTodo) {
    hasTodo_ = std::move(hasTodo);
}

void TDownloadform::SetPermanentLinksQuery(std::function<bool()> hasLinks) {
    hasPermanentLinks_ = std::move(hasLinks);
}

// Looks for an action first, then for a button, and answers false for an unknown name. For the two
// "use existing window" entries this is the mark as shown, which a menu opened with Ctrl held
// turns off while the stored setting stays true.
bool TDownloadform::Checked(const char* component) const {
    if (auto* action = findChild<QAction*>(component)) return action->isChecked();
    if (auto* box = findChild<QAbstractButton*>(component)) return box->isChecked();
    return false;
}

// A change made here emits toggled, so for the "use existing window" entries it updates the stored
// setting too.
void TDownloadform::SetChecked(const char* component, bool checked) {
    if (auto* action = findChild<QAction*>(component)) return action->setChecked(checked);
    if (auto* box = findChild<QAbstractButton*>(component)) box->setChecked(checked);
}

void TDownloadform::ShowConnectionLimit(int limit) {
    limit_->setText(QString::number(limit));
}

// Locks or frees the main controls. The flag is kept because SetCommandHandler, SetImportEnabled
// and OptionsMenu consult it later. Buttons come back only if connected; the check boxes need no
// handler to be useful.
void TDownloadform::allenabled(bool enabled) {
    controlsEnabled_ = enabled;
    for (const char* name :
         {"Import", "removeConnection", "addConnection", "LaterCheckBox", "AutocloseCheckBox"})
        if (auto* control = findChild<QAbstractButton*>(name))
            control->setEnabled(
                enabled && (control->property("connected").toBool() || qobject_cast<QCheckBox*>(control)));
    // Only ever switches the window on; a lock leaves it enabled, so the options button can still
    // open its reduced menu.
    if (enabled) setEnabled(true);
}

// The request counts only while the controls are free and the button has a handler. The resulting
// state is also the gate that PasteLink and AcceptsDrop test.
void TDownloadform::SetImportEnabled(bool enabled) {
    import_->setEnabled(enabled && controlsEnabled_ && import_->property("connected").toBool());
}

// Hands the link on without looking at the import button or at report drags; dropEvent has
// AcceptsDrop check both first. False means that no link was found or no handler is set.
bool TDownloadform::DropLink(const QMimeData& data) {
    const std::optional<DroppedLink> link = LinkOfMimeData(data);
    if (!link || !onDrop_) return false;
    onDrop_(*link);
    return true;
}

void TDownloadform::PasteLink() {
    if (!onDrop_ || !import_->isEnabled()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    std::optional<DroppedLink> link = data ? LinkOfMimeData(*data) : std::nullopt;
    // A paste that holds no address still goes to the import, which tells the user why nothing loads.
    if (!link) link = LinkOfPastedText(data && data->hasText() ? data->text().toStdString() : std::string());
    // Links that IsReportDrag recognises are left out, as they are in AcceptsDrop.
    if (!IsReportDrag(*link)) onDrop_(*link);
}

// Runs on entering, on each move and on the drop itself, and reads the offered data each time, so
// it must stay free of side effects.
bool TDownloadform::AcceptsDrop(const QMimeData* data) const {
    // While an import runs its button is off, and a second drop waits for it to end.
    if (!data || !onDrop_ || !import_->isEnabled()) return false;
    const std::optional<DroppedLink> link = LinkOfMimeData(*data);
    return link && !IsReportDrag(*link);
}

void TDownloadform::dragEnterEvent(QDragEnterEvent* event) {
    if (!AcceptsDrop(event->mimeData())) return event->ignore();
    // A link action is preferred wherever the source allows it. It needs plain accept(), because
    // acceptProposedAction() would set the action back to the proposed one.
    if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void TDownloadform::dragMoveEvent(QDragMoveEvent* event) {
    if (!AcceptsDrop(event->mimeData())) return event->ignore();
    event->accept();
}

void TDownloadform::dropEvent(QDropEvent* event) {
    activateWindow();
    raise();
    // Checked again because the import button may have gone off since the last move. The window
    // has already come to the front by then, even if the drop is refused.
    if (!AcceptsDrop(event->mimeData())) return event->ignore();
    event->accept();
    DropLink(*event->mimeData());
}

// Opens a menu by the pointer and remembers the place for ReopenAfterToggle: with the pointer at
// (500, 300) the menu opens at (480, 305). Menus that are reopened after a toggle must be opened
// through here, or they would come back at an older place.
void TDownloadform::PopUp(QMenu* menu) {
    menuAt_ = QCursor::pos() + kMenuOffset;
    menu->popup(menuAt_);
}

void TDownloadform::ImportMenu() {
    PopUp(findChild<QMenu*>("PopupMenu1"));
}

void TDownloadform::ShowReuseSetting(Qt::KeyboardModifiers held) {
    for (const char* name : kReuseWindowEntries) {
        QAction* reuse = findChild<QAction*>(name);
        // Shown, not set: the setting stays as it is.
        const QSignalBlocker keepSetting(reuse);
        // The blocker keeps toggled from writing the shown state into the property. With the
        // setting on, Ctrl shows the mark off, and the next opening without Ctrl takes it from the
        // property and shows it on again.
        reuse->setChecked(reuse->property(kSettingProperty).toBool() && !(held & Qt::ControlModifier));
    }
}

void TDownloadform::OptionsMenu(Qt::KeyboardModifiers held) {
    // The lock comes before the keys: while the controls are off, this one menu opens whatever is
    // held. Otherwise Shift selects the report menu, also together with Ctrl.
    if (!controlsEnabled_) return PopUp(findChild<QMenu*>("CloseFileManagerPopup"));
    ShowReuseSetting(held);
    PopUp(findChild<QMenu*>(held & Qt::ShiftModifier ? "ReportPopup" : "PopupMenu2"));
}

// The left button acts as if "showreport1" had been chosen, and does nothing until that entry has
// a handler. Any other button opens the report element's menu, with Ctrl changing the shown mark
// as in OptionsMenu.
void TDownloadform::ReportDisplay(Qt::MouseButton button, Qt::KeyboardModifiers held) {
    if (button == Qt::LeftButton) {
        if (QAction* show = findChild<QAction*>("showreport1"); show->isEnabled()) show->trigger();
        return;
    }
    ShowReuseSetting(held);
    PopUp(findChild<QMenu*>("ReportMenu"));
}

void TDownloadform::StartReportDrag() {
    if (onReportDrag_) onReportDrag_();
}

// Sees the events of the logo, the import and options buttons and the list before they do.
// Returning true keeps an event from its control; whatever is not handled goes on to the base
// class.
bool TDownloadform::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == import_ && IsMenuKey(key)) return ImportMenu(), true;
        if (watched == options_ && IsMenuKey(key)) return OptionsMenu(key->modifiers()), true;
        if (watched == list_ && key->key() == Qt::Key_Delete) return connections_->CancelSelected(), true;
    }
    if (type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool shift = mouse->modifiers() & Qt::ShiftModifier;
        // Without Shift the press passes through and becomes an ordinary click, which runs the
        // import's handler.
        if (watched == import_ && mouse->button() == Qt::LeftButton && shift) return ImportMenu(), true;
        // Taking the press keeps the button from going down, so its clicked signal does not follow
        // and open the menu a second time.
        if (watched == options_ && mouse->button() == Qt::LeftButton)
            return OptionsMenu(mouse->modifiers()), true;
    }
    // The right button's menu comes with the context-menu event, in place of the help menu.
    if (type == QEvent::ContextMenu && watched == import_) return ImportMenu(), true;
    if (type == QEvent::ContextMenu && watched == options_)
        return OptionsMenu(static_cast<QContextMenuEvent*>(event)->modifiers()), true;
    if (watched == logo_ && type == QEvent::MouseButtonPress)
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Ten pixels away from where the button went down, a click becomes a drag.
    if (watched == logo_ && type == QEvent::MouseMove && onReportDrag_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance counts only with a button held; pressedAt_ is the point of the last press,
        // in the logo's own coordinates.
        if (mouse->buttons() != Qt::NoButton &&
            (mouse->position().toPoint() - pressedAt_).manhattanLength() >= kDragDistance) {
            onReportDrag_();
            return true;
        }
    }
    // With a click handler set, the release of every button is taken, but only the left one runs
    // it.
    if (type == QEvent::MouseButtonRelease && watched == logo_ && logoClick_) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) logoClick_();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reached by right clicks that no child has taken for a menu of its own.
void TDownloadform::contextMenuEvent(QContextMenuEvent* event) {
    helpMenu_->popup(event->globalPos());
}

void TDownloadform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResized_) onResized_(width(), height());
}

// The query may refuse the close, and then nothing has changed and it is asked again next time.
// Once agreed, the close handler runs a single time: later close events are accepted at the first
// line.
void TDownloadform::closeEvent(QCloseEvent* event) {
    if (closing_) return event->accept();
    if (closeQuery_ && !closeQuery_()) return event->ignore();
    // Set before the handler runs, so that a handler which closes the window again does not bring
    // back the query or call itself.
    closing_ = true;
    if (onClose_) onClose_();
    event->accept();
}

}  // namespace tramel
