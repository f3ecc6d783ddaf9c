#pragma once
// The main window in its standard face: the strip of controls, the connection list and the menus.
// Its commands are connected by the parts of the program that carry them out.
#include <QWidget>
#include <functional>

class QMenu;
class QTreeWidget;

namespace tramel {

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

    QMenu* helpMenu() const { return helpMenu_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildStrip();
    void BuildList();
    void BuildMenus();

    QMenu* helpMenu_ = nullptr;
    QTreeWidget* list_ = nullptr;
    std::function<void()> configurationHandler_, showReportHandler_;
};

}  // namespace tramel
