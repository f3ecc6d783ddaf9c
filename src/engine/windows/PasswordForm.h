#pragma once
// The login window: asks for the user name and password of one server, filled in with what was given
// for that server before. It answers the login question of the logic; the table of logins is not its
// business.
#include <QDialog>
#include <optional>

#include "engine/Logins.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tramel {

struct LoginWindowTexts;

class TpasswordForm : public QDialog, public LoginAsker {
    Q_OBJECT
public:
    explicit TpasswordForm(QWidget* parent = nullptr);

    // Shows the window modally for `server`; the login given with "ok", nothing after "cancel" or any
    // other way of closing.
    std::optional<Login> AskLogin(const std::string& server, const Login& remembered) override;

    // Sets the window's texts for language character `lang` ('g' German, anything else English).
    void SetLanguage(char lang);
    // The menu a right click in the window pops up (the main window's help menu).
    void SetHelpMenu(QMenu* menu) { helpMenu_ = menu; }

    // Cancels: closing without "ok" never gives a login.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
    // Escape cancels only while nothing has been typed, so that no typing is lost by accident.
    void EscapePressed();
    void ShowTexts(const LoginWindowTexts& texts);

    QLabel* UrlName;
    QLabel* UserLabel;
    QLabel* passwordLabel;
    QLineEdit* UserEdit;
    QLineEdit* PassEdit;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* helpMenu_ = nullptr;
    std::optional<Login> lastAnswer_;
};

}  // namespace tramel
