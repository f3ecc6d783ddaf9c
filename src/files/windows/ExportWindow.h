#pragma once
// The export window: the available downloads on the left, the selection on the right, the action to run
// on the selection (copy, move, delete) and its destination. The trees and the action are the export
// work's; the window shows them and forwards the clicks.
#include <QWidget>
#include <functional>
#include <string>

#include "files/ExportProceed.h"
#include "files/ExportTools.h"
#include "files/ExportViews.h"

class QTreeWidget;

namespace tramel {

class ExportSelection;
class Prompter;
struct TConfiguration;
class Texportsearchform;

// What the export window works with; every reference outlives the window's use.
struct ExportWindowContext {
    ExportSelection& selection;
    Prompter& prompter;
    const char& lang;
    const std::string& downloadDir;
    ExportHooks hooks;  // the window's own enabling is added by the window
    Texportsearchform* search = nullptr;
    const TConfiguration* config = nullptr;  // the report frame side, thumbnails, the browser window
    // Opens `address` in the browser, in a new window or the one it has open.
    std::function<void(const std::string& address, bool newWindow)> showPage = {};
    // Hands a saved viewer list to its program.
    std::function<void(const std::string& list, ViewerKind kind)> startViewer = {};
};

class TExportForm : public QWidget {
    Q_OBJECT
public:
    explicit TExportForm(QWidget* parent = nullptr);
    ~TExportForm() override;

    void Bind(ExportWindowContext context);
    // Shows the trees as the selection holds them (after it was filled anew).
    void ShowEntries();
    // The language switch: the texts the window sets itself.
    void SetLanguage();

    // ">>" and "<<" on the selected nodes.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void WeiterButtonClick();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExportAction Action() const;
    void ActionChanged();
    void aktualisieren();
    void DirectorySelect();
    void DestinationTyped();
    void InternalToggled(bool on);
    void PickFromTree();
    // With "extra" checked, ">>" and "<<" search instead; true when the search dialog was used.
    bool Searched(SearchSide side, const char* tree);
    void TakeDroppedLink(const DroppedLink& link);
    // The pop-up menu of both trees (in its own file).
    void ConnectTreeMenu();
    void PopUpTreeMenu(QTreeWidget& tree, const QPoint& at);
    void ShowMenuVisibility();
    void show1Click(bool newWindow);
    void openDir1Click();
    void ViewerClick(ViewerKind kind);
    std::vector<std::string> CollectViewerFiles(const EntryRef& node, ViewerKind kind, bool thumbnails);
    void ShowSize();
    void Message(const std::string& text, MsgKind kind);
    QTreeWidget* Tree(const char* name) const;

    struct State;
    std::unique_ptr<State> state_;
    const char* menuTree_ = "TreeView1";
};

}  // namespace tramel
