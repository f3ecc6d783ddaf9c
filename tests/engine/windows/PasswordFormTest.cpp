/*
 * Drives the login window through real Qt events and checks what it shows, when it closes and
 * which login it hands back. AskLogin blocks in a modal loop, so each test that opens the window
 * must queue its actions on a zero timer before the call; Ask wraps this pattern, and the test
 * with Logins sets its own timers. Widgets are reached by object name through Child, and keys are
 * delivered by Press, so by the time a check runs the window has already reacted.
 */
#include "engine/windows/PasswordForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace tramel {
namespace {

// Finds a widget of type T below the window by its object name. A wrong name or type is reported
// with the name as a test failure, but the null pointer is still returned to the caller.
template <class T>
T* Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Uses sendEvent, not postEvent: the key is handled before Press returns, so the caller can check
// focus or visibility on the next line. No key release follows.
void Press(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Asks for a login of `server` and runs `act` inside the window's modal loop. A window that `act` leaves
// open is closed afterwards, so a test never hangs; `stayedOpen` tells whether that was needed.
std::optional<Login> Ask(TpasswordForm& form, const std::string& server, const Login& remembered,
                         std::function<void()> act, bool* stayedOpen = nullptr) {
    // The timer has to be set before AskLogin, which does not return until the window closes; its
    // zero delay makes it fire once the modal loop runs.
    QTimer::singleShot(0, &form, [&form, act = std::move(act), stayedOpen] {
        ASSERT_TRUE(form.isVisible());
        act();
        // Visibility is read before reject(), otherwise the forced closing would look as if `act`
        // had closed the window.
        if (stayedOpen) *stayedOpen = form.isVisible();
        if (form.isVisible()) form.reject();
    });
    return form.AskLogin(server, remembered);
}

TEST(TpasswordForm, TextsBeforeTheSwitchAndInBothLanguages) {
    TpasswordForm form;
    // Reads the five texts afresh on each call, so one lambda serves the state before and after
    // each language switch.
    const auto texts = [&] {
        return std::vector<QString>{form.windowTitle(), Child<QLabel>(form, "UserLabel")->text(),
                                    Child<QLabel>(form, "passwordLabel")->text(),
                                    Child<QPushButton>(form, "Button1")->text(),
                                    Child<QPushButton>(form, "Button2")->text()};
    };
    EXPECT_EQ(texts(), (std::vector<QString>{"passwordForm", "Username:", "Password:", "&ok", "&cancel"}));
    form.SetLanguage('g');
    EXPECT_EQ(texts(), (std::vector<QString>{"Zugangsdaten...", "Login :", "Passwort :", "OK", "Abbrechen"}));
    form.SetLanguage('e');
    EXPECT_EQ(texts(),
              (std::vector<QString>{"Authorization...", "Username :", "Password :", "ok", "cancel"}));
}

TEST(TpasswordForm, ShowsTheServerAndTheRememberedLoginWithAHiddenPassword) {
    TpasswordForm form;
    // The address holds an ampersand and a tag on purpose: a label could take them for a shortcut
    // mark or for rich text, while the user must see the server name exactly as given.
    Ask(form, "http://a&b<i>x</i>:81", Login{"me", "secret"}, [&] {
        EXPECT_EQ(Child<QLabel>(form, "UrlName")->text(), "http://a&b<i>x</i>:81");
        EXPECT_EQ(Child<QLabel>(form, "UrlName")->textFormat(), Qt::PlainText);
        EXPECT_EQ(Child<QLineEdit>(form, "UserEdit")->text(), "me");
        EXPECT_EQ(Child<QLineEdit>(form, "PassEdit")->text(), "secret");
        EXPECT_EQ(Child<QLineEdit>(form, "PassEdit")->echoMode(), QLineEdit::Password);
    });
    // Checked after Ask has returned: the form object outlives the dialog, so a password left in
    // the field would stay in memory with it.
    EXPECT_TRUE(Child<QLineEdit>(form, "PassEdit")->text().isEmpty()) << "no password kept in the window";
}

TEST(TpasswordForm, EnterMovesOnFromTheUserNameAndAcceptsFromThePassword) {
    TpasswordForm form;
    bool stayedOpen = false;
    const auto answer = Ask(
        form, "http://h", {},
        [&] {
            QLineEdit* user = Child<QLineEdit>(form, "UserEdit");
            QLineEdit* pass = Child<QLineEdit>(form, "PassEdit");
            user->setText("üser");
            // Return in the first field and the keypad's Enter in the second cover both key codes
            // that Qt has for this key.
            Press(user, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible()) << "Enter in the user name does not close";
            EXPECT_EQ(form.focusWidget(), pass);
            pass->setText("p:w");
            Press(pass, Qt::Key_Enter);
        },
        &stayedOpen);
    EXPECT_FALSE(stayedOpen);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (Login{"üser", "p:w"}));
}

TEST(TpasswordForm, EscapeCancelsOnlyWhileBothFieldsAreEmpty) {
    const struct {
        const char* user;
        const char* password;
        // Tells whether Escape closes the window for this filling; one field with text is enough
        // to keep it open.
        bool closes;
    } cases[] = {{"", "", true}, {"u", "", false}, {"", "p", false}, {"u", "p", false}};
    for (const auto& c : cases) {
        for (const char* field : {"UserEdit", "PassEdit"}) {
            TpasswordForm form;
            bool stayedOpen = false;
            const auto answer = Ask(
                form, "http://h", Login{c.user, c.password},
                [&] { Press(Child<QLineEdit>(form, field), Qt::Key_Escape); }, &stayedOpen);
            // For {"u", ""} Escape leaves the window open, so stayedOpen is true and Ask then
            // rejects it; for {"", ""} Escape closes it. Both ways end without a login.
            EXPECT_EQ(stayedOpen, !c.closes) << field << " '" << c.user << "' '" << c.password << "'";
            EXPECT_FALSE(answer) << "Escape never gives a login";
        }
    }
}

TEST(TpasswordForm, OkGivesTheFieldsCancelAndClosingGiveNothing) {
    // One form is asked three times in a row, so a result left over from the accepted first round
    // would show up as a login in the two cancelled ones.
    TpasswordForm form;
    auto answer =
        Ask(form, "http://h", Login{"u", "p"}, [&] { Child<QPushButton>(form, "Button1")->click(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (Login{"u", "p"}));
    EXPECT_FALSE(
        Ask(form, "http://h", Login{"u", "p"}, [&] { Child<QPushButton>(form, "Button2")->click(); }));
    EXPECT_FALSE(Ask(form, "http://h", Login{"u", "p"}, [&] { form.close(); }));
}

TEST(TpasswordForm, AnswersTheLoginsOfTheRun) {
    TpasswordForm form;
    Logins logins(form);
    const auto typeAndOk = [&](const char* user, const char* password) {
        return [&form, user, password] {
            Child<QLineEdit>(form, "UserEdit")->setText(user);
            Child<QLineEdit>(form, "PassEdit")->setText(password);
            Child<QPushButton>(form, "Button1")->click();
        };
    };
    // getPassword opens the window itself and blocks, so the typing is queued first, as in Ask.
    QTimer::singleShot(0, &form, typeAndOk("u", "p"));
    EXPECT_EQ(logins.getPassword("http://Site/a.htm"), "u:p|");
    // The second address differs in letter case and page but names the same server, so the window
    // must come up filled with the login typed before. Rejecting it then gives an empty answer,
    // not the remembered login.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(Child<QLineEdit>(form, "UserEdit")->text(), "u");
        EXPECT_EQ(Child<QLineEdit>(form, "PassEdit")->text(), "p");
        form.reject();
    });
    EXPECT_EQ(logins.getPassword("HTTP://SITE/b.htm"), "");
}

TEST(TpasswordForm, RightClickPopsUpTheHelpMenu) {
    TpasswordForm form;
    QMenu help;
    help.addAction("Help");
    form.SetHelpMenu(&help);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 105));
    // The click goes to a label inside the window, not to the window itself. The menu has to open
    // without a loop of its own, since the test goes on to check it after sendEvent returns.
    QCoreApplication::sendEvent(Child<QLabel>(form, "UserLabel"), &click);
    EXPECT_TRUE(help.isVisible());
}

}  // namespace
}  // namespace tramel
