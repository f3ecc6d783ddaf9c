#pragma once
// The main window in its standard face: the strip of controls, the connection list and the menus.
// Its commands are connected by the parts of the program that carry them out; an entry or button whose
// command is not connected stays disabled.
#include <QWidget>
#include <functional>
#include <optional>

#include "pages/import/DroppedLinks.h"

class QCheckBox;
class QMimeData;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace tramel {

class ConnectionList;
class RunStrip;

// The codes of the two commands that stand in for the window menu entries of other desktops.
inline constexpr int kCmdConfiguration = 0xF200;
inline constexpr int kCmdShowReport = 0xF210;

class TDownloadform : public QWidget {
    Q_OBJECT
public:
    explicit TDownloadform(QWidget* parent = nullptr);

    // Runs command 0xF200 (show the configuration window) or 0xF210 (show the report).
    void SystemCommand(int code);
    // What the two commands do; a command without a handler stays disabled in the menu.
    void SetSystemCommandHandler(int code, std::function<void()> handler);
    // The command of a menu entry or button, named by its component ("Import", "configure1",
    // "showreport1", "addConnection", "Image1" ...): enabled from now on.
    void SetCommandHandler(const char* component, std::function<void()> handler);
    // Closing: `query` says whether the window may close; `close` runs once when it does.
    void SetCloseHandlers(std::function<bool()> query, std::function<void()> close);
    // A link dropped on the window or pasted into it.
    void SetDropHandler(std::function<void(const DroppedLink&)> handler);
    // Dragging the logo away: the report is dragged out of the window.
    void SetReportDragHandler(std::function<void()> handler);
    // The window's size changed (it is kept with the configuration's position).
    void SetResizeHandler(std::function<void(int width, int height)> handler);
    // Whether deferred work exists ("process todo-list" and "clear todo-list" are offered then).
    void SetTodoQuery(std::function<bool()> hasTodo);
    // Whether permanent links exist ("process permanent todo-list" is offered then).
    void SetPermanentLinksQuery(std::function<bool()> hasLinks);
    // Whether the last import's start page is saved ("open the copy" is offered then).
    void SetCopyQuery(std::function<bool()> hasCopy) { hasCopy_ = std::move(hasCopy); }

    ConnectionList& Connections() { return *connections_; }
    // The run's figures under the controls.
    RunStrip& Strip() { return *runStrip_; }
    QMenu* helpMenu() const { return helpMenu_; }
    bool Closing() const { return closing_; }

    // A checkable entry or box by its component name ("LaterCheckBox", "usepassword", "stayontop1" ...).
    bool Checked(const char* component) const;
    void SetChecked(const char* component, bool checked);
    // The connection limit shown between "+" and "-".
    void ShowConnectionLimit(int limit);
    // Controls that start work: off while the file manager works on the downloads.
    void allenabled(bool enabled);
    // The Import button (and the drop target) while an import runs.
    void SetImportEnabled(bool enabled);
    // Whether the permanent links hold entries.
    bool HasPermanentLinks() const { return hasPermanentLinks_ && hasPermanentLinks_(); }
    // The report element released: the left button shows the report, another opens the report menu.
    void ReportDisplay(Qt::MouseButton button, Qt::KeyboardModifiers held);
    // The report is dragged out of the window, as from the logo.
    void StartReportDrag();
    // Runs the drop handler with what the clipboard holds, as Ctrl+V does.
    void PasteLink();
    // Runs the drop handler with what a drop offers; false when it holds no link.
    bool DropLink(const QMimeData& data);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStrip();
    void BuildList();
    void BuildMenus();
    void PopUp(QMenu* menu);
    void ImportMenu();
    void OptionsMenu(Qt::KeyboardModifiers held);
    // "use existing window" shows its setting, or off while Ctrl is held.
    void ShowReuseSetting(Qt::KeyboardModifiers held);
    // A toggle entry shows its menu again where it was, so that the user sees what he switched.
    void ReopenAfterToggle(const char* entry, const char* menu);
    bool AcceptsDrop(const QMimeData* data) const;

    QWidget* strip_ = nullptr;
    RunStrip* runStrip_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* options_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* limit_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QTreeWidget* list_ = nullptr;
    ConnectionList* connections_ = nullptr;
    std::function<void()> configurationHandler_, showReportHandler_;
    std::function<bool()> closeQuery_, hasTodo_, hasPermanentLinks_, hasCopy_;
    std::function<void()> onClose_, logoClick_;
    std::function<void(const DroppedLink&)> onDrop_;
    std::function<void(int, int)> onResized_;
    std::function<void()> onReportDrag_;
    QPoint pressedAt_;
    QPoint menuAt_;  // where the last menu opened
    bool closing_ = false;
    bool controlsEnabled_ = true;
};

}  // namespace tramel
