// The pop-up menu of the export window's trees: the selected import shown in the browser, its directory
// opened, its pictures or videos handed to a viewer.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTreeWidget>

#include "config/Configuration.h"
#include "files/FileTexts.h"
#include "files/windows/EntryTreeView.h"
#include "files/windows/ExportWindow.h"
#include "files/windows/ExportWindowState.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace tramel {

namespace {

// Both lookups go by object name and nothing checks the result, so "treeMenu" and the item must
// exist in the window under exactly these names before a caller uses them.
QAction* Item(const QWidget& window, const char* name) {
    return window.findChild<QMenu*>("treeMenu")->findChild<QAction*>(name);
}

}  // namespace

// Call once, after the menu's items have been made: a further call would connect everything again
// and run each command twice per click.
void TExportForm::ConnectTreeMenu() {
    // Ctrl is read when the item is triggered, not when the menu opens, so holding it during the
    // click asks for a new browser window.
    connect(Item(*this, "show1"), &QAction::triggered, this,
            [this] { show1Click(QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(Item(*this, "newBrowser1"), &QAction::triggered, this, [this] { show1Click(true); });
    connect(Item(*this, "openDir1"), &QAction::triggered, this, [this] { openDir1Click(); });
    connect(Item(*this, "ACDseeview1"), &QAction::triggered, this,
            [this] { ViewerClick(ViewerKind::Pictures); });
    connect(Item(*this, "viewvideos1"), &QAction::triggered, this,
            [this] { ViewerClick(ViewerKind::Videos); });
    // Help has no page of its own yet.
    Item(*this, "help1")->setEnabled(false);
}

// The viewer items are offered where the desktop has a program for their lists.
void TExportForm::ShowMenuVisibility() {
    // The programs are looked up when a menu first opens and the answer is kept in the state; a
    // viewer installed later is not noticed while that state lives.
    if (state_->viewersLookedUp) return;
    state_->viewersLookedUp = true;
    // Lower-casing lets "ACDSee" match in any spelling. Another program registered for "ais"
    // leaves the picture item hidden, while for videos any program will do.
    const bool pictures = LowerAscii(GetAssociatedProgram("ais")).find("acdsee") != std::string::npos;
    const bool videos = !GetAssociatedProgram("mpg").empty();
    Item(*this, "ACDseeview1")->setVisible(pictures);
    Item(*this, "viewvideos1")->setVisible(videos);
    Item(*this, "allentries1")->setVisible(pictures || videos);
    Item(*this, "N2")->setVisible(pictures || videos);
}

// The menu works on the tree it was opened over; viewing is for imports and days only.
void TExportForm::PopUpTreeMenu(QTreeWidget& tree, const QPoint& at) {
    ShowMenuVisibility();
    // The click handlers run after popup returns, so the tree is remembered in a member. It points
    // at a literal, not at the temporary string objectName gives.
    menuTree_ = tree.objectName() == "TreeView1" ? "TreeView1" : "TreeView2";
    const std::optional<EntryRef> node = SelectedEntry(tree);
    const bool permanent = node && node->IsPermanent();
    // Without a selection `permanent` is false, so show1 is off but the items below stay on: with
    // "allentries1" checked the viewers need no selected node.
    Item(*this, "show1")->setEnabled(node && !node->IsRoot() && !permanent);
    for (const char* item : {"openDir1", "ACDseeview1", "viewvideos1", "allentries1"})
        Item(*this, item)->setEnabled(!permanent);
    findChild<QMenu*>("treeMenu")->popup(tree.viewport()->mapToGlobal(at));
}

void TExportForm::show1Click(bool newWindow) {
    const std::optional<EntryRef> node = SelectedEntry(*Tree(menuTree_));
    if (!node || !state_->context.showPage || !state_->context.config) return;
    const TConfiguration& config = *state_->context.config;
    const std::optional<std::string> address = ShowPageAddress(
        *node, state_->context.downloadDir, config.ReportFrame, QDir::tempPath().toStdString());
    if (!address) return;
    state_->context.showPage(*address, newWindow || config.SlideShowNewWindow);
    activateWindow();
    raise();
}

void TExportForm::openDir1Click() {
    const std::optional<EntryRef> node = SelectedEntry(*Tree(menuTree_));
    if (!node || !state_->context.hooks.openDirectory) return;
    std::string dir = state_->context.downloadDir + node->root;
    // The last part of the child path is cut off: with downloadDir "/d/", root "r" and child "x/y"
    // the result is "/d/r/x". A child without a separator is kept whole, as rfind then gives npos.
    if (!node->IsRoot()) dir += kPathSep + node->child.substr(0, node->child.rfind(kPathSep));
    state_->context.hooks.openDirectory(dir);
}

// Gathers the files of `node` from the menu's tree or, with "allentries1" checked, those of every
// root of the available tree but the permanent one; node and menu tree then play no part.
std::vector<std::string> TExportForm::CollectViewerFiles(const EntryRef& node, ViewerKind kind,
                                                         bool thumbnails) {
    const EntryTree& tree = menuTree_ == std::string_view("TreeView1") ? state_->context.selection.Available()
                                                                       : state_->context.selection.Selected();
    const KeepAlive keepAlive = [] { QApplication::processEvents(); };
    if (!Item(*this, "allentries1")->isChecked())
        return ViewerFiles(tree, node, state_->context.downloadDir, kind, thumbnails, keepAlive);
    Prompter& prompter = state_->context.prompter;
    const char lang = state_->context.lang;
    bool cancel = false;
    DialogOptions options;
    options.extraCaption = std::string(kCancelCaptionExport.In(lang));
    // Cancelling only sets a flag, which the loop tests before each root; the files gathered until
    // then are still returned.
    options.extraAction = [&cancel] { cancel = true; };
    prompter.ShowProgress(std::string(kGeneratingList.In(lang)), 0, lang, options);
    std::vector<std::string> files;
    const EntryTree& all = state_->context.selection.Available();
    const auto& roots = all.Roots();
    for (std::size_t i = 0; i < roots.size() && !cancel; ++i) {
        if (roots[i].text == kPermanentRoot) continue;
        for (std::string& file :
             ViewerFiles(all, {roots[i].text, ""}, state_->context.downloadDir, kind, thumbnails, keepAlive))
            files.push_back(std::move(file));
        // With 3 roots the bar goes 33, 66, 100. The permanent root counts in the total, but its
        // turn sets no progress.
        prompter.SetProgress(static_cast<int>(100 * (i + 1) / roots.size()));
        QApplication::processEvents();
    }
    prompter.CloseProgress();
    return files;
}

void TExportForm::ViewerClick(ViewerKind kind) {
    const std::optional<EntryRef> node = SelectedEntry(*Tree(menuTree_));
    const bool allEntries = Item(*this, "allentries1")->isChecked();
    if ((!node && !allEntries) || !state_->context.config || !state_->context.startViewer) return;
    const EntryRef entry = node.value_or(EntryRef{});
    Prompter& prompter = state_->context.prompter;
    const char lang = state_->context.lang;
    const bool thumbnails = state_->context.config->SlideShowThumbs;
    std::vector<std::string> files = CollectViewerFiles(entry, kind, thumbnails);
    // A picture run that found nothing with thumbnails left out is repeated with them, and the
    // user is asked before they are shown. If this finds nothing either, the question is skipped
    // and the message below follows.
    if (files.empty() && kind == ViewerKind::Pictures && !thumbnails) {
        std::vector<std::string> withThumbnails = CollectViewerFiles(entry, kind, true);
        DialogOptions options;
        options.defaultButton = mrYes;
        if (!withThumbnails.empty() &&
            prompter.MessageDialog(std::string(kOnlyThumbnails.In(lang)), MsgKind::Confirmation, lang,
                                   mbYes | mbCancel, options) != mrYes)
            return;
        files = std::move(withThumbnails);
    }
    if (files.empty()) {
        prompter.MessageDialog(std::string(kNothingToView.In(lang)), MsgKind::Information, lang, mbOK);
        return;
    }
    const std::optional<std::string> list = SaveViewerList(files, kind, state_->context.downloadDir);
    if (list) state_->context.startViewer(*list, kind);
}

}  // namespace tramel
