#include "ui/windows/MainWindow.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

constexpr int kFaceWidth = 300;
constexpr int kSkinPanelHeight = 87;

QMenu* AddMenu(QWidget* owner, const char* name) {
    return Named(new QMenu(owner), name);
}

}  // namespace

TDownloadform::TDownloadform(QWidget* parent) : QWidget(parent) {
    setObjectName("Downloadform");
    setWindowIcon(QIcon(":/pictures/tramel.png"));
    BuildStrip();
    BuildList();
    BuildMenus();
    resize(kFaceWidth, 240);
    setMinimumWidth(kFaceWidth);
    ApplyTexts(this, TextSet::BuiltIn);
}

void TDownloadform::BuildStrip() {
    auto* strip = Place<QWidget>(this, "SkinPanel", {0, 0, kFaceWidth, kSkinPanelHeight});
    auto* logo = Place<QLabel>(strip, "Image1", {8, 8, 40, 40});
    logo->setPixmap(QIcon(":/pictures/tramel.png").pixmap(32, 32));
    logo->setAlignment(Qt::AlignCenter);
    logo->setCursor(Qt::PointingHandCursor);
    Place<QPushButton>(strip, "Import", {56, 8, 120, 40})->setText("Import");
    Place<QCheckBox>(strip, "LaterCheckBox", {184, 8, 110, 20});
    Place<QCheckBox>(strip, "AutocloseCheckBox", {184, 28, 110, 20});
    QFont bold = font();
    bold.setBold(true);
    auto* add = Place<QPushButton>(strip, "addConnection", {8, 56, 28, 24});
    add->setText("+");
    add->setFont(bold);
    auto* remove = Place<QPushButton>(strip, "removeConnection", {40, 56, 28, 24});
    remove->setText("-");
    remove->setFont(bold);
    Place<QPushButton>(strip, "ShowPopup2", {184, 56, 108, 24});
}

void TDownloadform::BuildList() {
    auto* listPanel = new QWidget(this);
    listPanel->setObjectName("ListPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kSkinPanelHeight, 0, 0);
    layout->addWidget(listPanel);
    auto* inner = new QVBoxLayout(listPanel);
    inner->setContentsMargins(4, 4, 4, 4);
    list_ = new QTreeWidget(listPanel);
    list_->setObjectName("ListView1");
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels({"URL", "%", "Zeit", "Bytes"});
    const int widths[] = {150, 105, 70, 95};
    for (int column = 0; column < 4; ++column) list_->setColumnWidth(column, widths[column]);
    list_->header()->setSectionsClickable(false);
    inner->addWidget(list_);
}

void TDownloadform::BuildMenus() {
    QMenu* importMenu = AddMenu(this, "PopupMenu1");
    for (const char* name : {"ImportfromBrowser1", "usepassword", "Importfromfile1", "check",
                             "processtodolist1", "processpermanenttodolist1"})
        AddNamedAction(importMenu, name);
    QMenu* options = AddMenu(this, "PopupMenu2");
    AddNamedAction(options, "configure1");
    AddNamedAction(options, "showlinks1");
    AddNamedAction(options, "showpermanentlinks1");
    QMenu* report = options->addMenu(QString());
    report->menuAction()->setObjectName("showreport2");
    AddNamedAction(report, "showreport1");
    AddNamedAction(report, "reportcreator1");
    report->addSeparator();
    AddNamedAction(report, "useexistingwindow1");
    AddNamedAction(options, "FileManagement1");
    AddNamedAction(options, "cleartodolist1");
    AddNamedAction(options, "opensavedirectory1");
    AddNamedAction(options, "stayontop1")->setCheckable(true);

    QMenu* reportPopup = AddMenu(this, "ReportPopup");
    QMenu* generate = reportPopup->addMenu(QString());
    generate->menuAction()->setObjectName("generateReport1");
    AddNamedAction(generate, "newfiles1");
    AddNamedAction(generate, "allfiles1");
    QMenu* reportElement = AddMenu(this, "ReportMenu");
    for (const char* name : {"showreport1plus", "reportcreator1plus", "useexistingwindow1plus"})
        AddNamedAction(reportElement, name);
    QMenu* listMenu = AddMenu(this, "ListPopupMenu");
    AddNamedAction(listMenu, "ListviewCancel");
    AddNamedAction(listMenu, "ListviewRetry");
    QMenu* systemMenu = AddMenu(this, "systemmenu1");
    for (const char* name : {"minimize1", "close1", "configure2"}) AddNamedAction(systemMenu, name);
    AddNamedAction(AddMenu(this, "CloseFileManagerPopup"), "CloseFileManager1");

    // The window manager's menu cannot take our entries, so they lead the help menu instead.
    helpMenu_ = AddMenu(this, "HelpMenu");
    QAction* configure = AddNamedAction(helpMenu_, "SystemConfigure");
    QAction* showReport = AddNamedAction(helpMenu_, "SystemShowReport");
    connect(configure, &QAction::triggered, this, [this] { SystemCommand(kCmdConfiguration); });
    connect(showReport, &QAction::triggered, this, [this] { SystemCommand(kCmdShowReport); });
    configure->setEnabled(false);
    showReport->setEnabled(false);
    helpMenu_->addSeparator();
    AddNamedAction(helpMenu_, "Help1");
}

void TDownloadform::SystemCommand(int code) {
    const std::function<void()>& handler = (code & 0xFFF0) == kCmdConfiguration ? configurationHandler_
                                           : (code & 0xFFF0) == kCmdShowReport  ? showReportHandler_
                                                                                : std::function<void()>();
    if (handler) handler();
}

void TDownloadform::SetSystemCommandHandler(int code, std::function<void()> handler) {
    const bool isConfiguration = code == kCmdConfiguration;
    (isConfiguration ? configurationHandler_ : showReportHandler_) = std::move(handler);
    const char* name = isConfiguration ? "SystemConfigure" : "SystemShowReport";
    if (auto* action = findChild<QAction*>(name)) action->setEnabled(true);
}

void TDownloadform::contextMenuEvent(QContextMenuEvent* event) {
    helpMenu_->popup(event->globalPos());
}

}  // namespace tramel
