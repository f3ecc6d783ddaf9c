/*
 * Drives a modal dialog that draws a frameset as clickable panels and returns the src of the
 * chosen frame, an empty text for loading all, or kFrameAborted. Page text becomes a FramePanel
 * layout, from which the form builds its widgets; the tests find those by object name and tooltip.
 * ChooseFrame blocks until the dialog closes, so the clicks are queued on a timer beforehand and
 * run inside its event loop.
 */
#include "pages/windows/FrameForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace tramel {
namespace {

// The outer frameset gives menu 25% of the width; the nested one splits the rest into main above
// and foot below.
constexpr const char* kPage =
    "<frameset cols=\"25%,*\"><frame name=menu src=\"menu.htm\">"
    "<frameset rows=\"*,120\"><frame name=main src=\"http://h/main.htm\"><frame src=\"foot.htm\"></frameset>"
    "</frameset>";

FramePanel Layout(std::string_view html = kPage) {
    return ReadFrameLayout(TextAndTags(html));
}

// The frame panels of the dialog by their "src", in page order.
std::vector<QFrame*> Panels(const TFrameForm& form) {
    std::vector<QFrame*> panels;
    for (QFrame* panel : form.findChildren<QFrame*>("FramePanel")) panels.push_back(panel);
    return panels;
}

// Matches any part of the tooltip and takes the first panel found, so src must be distinctive
// among the frames.
QFrame* PanelOf(const TFrameForm& form, const QString& src) {
    for (QFrame* panel : Panels(form))
        if (panel->toolTip().contains(src)) return panel;
    ADD_FAILURE() << "no panel for " << src.toStdString();
    return nullptr;
}

// Aims at the middle of the widget. sendEvent delivers at once, so the effect can be checked as
// soon as this returns.
void Click(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

bool Highlighted(const QFrame* panel) {
    return panel->palette().color(QPalette::Window) == QColor(0, 255, 255);
}

// Chooses in the modal dialog with `act`; a dialog left open is cancelled so that no test hangs.
std::string Choose(TFrameForm& form, std::function<void()> act, const FramePanel& layout = Layout()) {
    // A zero timer fires only once an event loop runs, here the one inside ChooseFrame, when the
    // dialog is already up.
    QTimer::singleShot(0, &form, [&form, act = std::move(act)] {
        ASSERT_TRUE(form.isVisible());
        act();
        EXPECT_FALSE(form.isVisible()) << "the dialog should have closed";
        if (form.isVisible()) form.reject();
    });
    return form.ChooseFrame(layout, "http://h/index.htm");
}

TEST(TFrameForm, TextsInBothLanguages) {
    TFrameForm form;
    form.SetLanguage('g');
    EXPECT_EQ(form.windowTitle(), "Auswahl des zu ladenden Rahmens:");
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "Hauptdokument:");
    EXPECT_EQ(form.findChild<QPushButton*>("Button1")->text(), "gewählter Rahmen");
    EXPECT_EQ(form.findChild<QPushButton*>("Button2")->text(), "Abbrechen");
    EXPECT_EQ(form.findChild<QPushButton*>("Button3")->text(), "alles laden");
    form.SetLanguage('e');
    EXPECT_EQ(form.windowTitle(), "Frame to load:");
    EXPECT_EQ(form.findChild<QPushButton*>("Button3")->text(), "load all");
}

TEST(TFrameForm, DrawsTheLayoutAndKeepsItsProportionsOnResize) {
    TFrameForm form;
    form.BuildPanels(Layout(), "http://h/index.htm");
    form.show();
    EXPECT_EQ(form.size(), QSize(306, 286));
    QWidget* area = form.findChild<QWidget*>("FrameArea");
    ASSERT_TRUE(area);
    ASSERT_EQ(Panels(form).size(), 3u);
    // Only the nested frameset has such a panel; the frames of the outer one lie directly in
    // FrameArea.
    EXPECT_EQ(form.findChildren<QWidget*>("FramesetPanel").size(), 1);
    EXPECT_EQ(form.findChild<QLabel*>("UrlLabel")->text(), "http://h/index.htm");

    for (const QSize size : {QSize(306, 286), QSize(700, 500)}) {
        form.resize(size);
        // Lets pending resize and layout events run before geometry is read.
        QApplication::processEvents();
        const QRect inner = static_cast<QFrame*>(area)->contentsRect();
        QFrame* menu = PanelOf(form, "menu.htm");
        QFrame* foot = PanelOf(form, "foot.htm");
        QFrame* main = PanelOf(form, "http://h/main.htm");
        EXPECT_EQ(menu->geometry(),
                  QRect(inner.left(), inner.top(), inner.width() * 25 / 100, inner.height()));
        // The right side takes what the rounded-down 25% leaves: a width of 301 splits into 75 and
        // 226.
        const int rightWidth = inner.width() - inner.width() * 25 / 100;
        // The 120 is scaled as if the whole height were 480: an inner height of 240 gives foot 60.
        const int footHeight = 120 * inner.height() / 480;
        // Main and foot are placed relative to the nested frameset's panel, hence the left edge 0.
        EXPECT_EQ(foot->geometry(), QRect(0, inner.height() - footHeight, rightWidth, footHeight));
        EXPECT_EQ(main->geometry(), QRect(0, 0, rightWidth, inner.height() - footHeight));
    }
}

TEST(TFrameForm, ClickingFramesHighlightsTheLastAndSelectsItsSrc) {
    TFrameForm form;
    const std::string result = Choose(form, [&] {
        QPushButton* selected = form.findChild<QPushButton*>("Button1");
        // Nothing is chosen yet, so this button has no frame to return.
        EXPECT_FALSE(selected->isEnabled());
        Click(PanelOf(form, "menu.htm"));
        Click(PanelOf(form, "foot.htm"));
        EXPECT_TRUE(selected->isEnabled());
        EXPECT_FALSE(Highlighted(PanelOf(form, "menu.htm")));
        EXPECT_TRUE(Highlighted(PanelOf(form, "foot.htm")));
        EXPECT_EQ(form.ResultText(), "foot.htm");
        selected->click();
    });
    EXPECT_EQ(result, "foot.htm");
    EXPECT_TRUE(Panels(form).empty()) << "the panels of a call are freed when it ends";
}

TEST(TFrameForm, LoadAllCancelEscapeAndClosing) {
    TFrameForm form;
    // Selects a frame before the button, to show that load all and cancel both discard the
    // selection. The name is captured by value because the returned function outlives this call.
    const auto press = [&](const char* name) {
        return [&form, name] {
            Click(PanelOf(form, "menu.htm"));
            form.findChild<QPushButton*>(name)->click();
        };
    };
    EXPECT_EQ(Choose(form, press("Button3")), "");
    EXPECT_EQ(Choose(form, press("Button2")), kFrameAborted);
    EXPECT_EQ(Choose(form,
                     [&] {
                         Click(PanelOf(form, "menu.htm"));
                         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                         QCoreApplication::sendEvent(&form, &escape);
                     }),
              kFrameAborted);
    // The window's close button answers the choice as it stands; only Escape and cancel abort.
    EXPECT_EQ(Choose(form,
                     [&] {
                         Click(PanelOf(form, "menu.htm"));
                         form.close();
                     }),
              "menu.htm");
    // The same form answered menu.htm just before, so an empty result shows that no choice carries
    // over to the next call.
    EXPECT_EQ(Choose(form, [&] { form.close(); }), "");
}

TEST(TFrameForm, AFramesetWithoutFramesLeavesLoadAllAndCancel) {
    TFrameForm form;
    // With neither cols nor rows, the frameset gets no panel for its frame.
    const FramePanel empty = Layout("<frameset><frame src=a></frameset>");
    EXPECT_EQ(Choose(
                  form,
                  [&] {
                      EXPECT_TRUE(Panels(form).empty());
                      form.findChild<QPushButton*>("Button3")->click();
                  },
                  empty),
              "");
}

TEST(TFrameForm, ALongBaseAddressIsShortenedToFit) {
    TFrameForm form;
    // The address has 141 characters, too many for the label.
    const std::string base = "http://h/" + std::string(40, 'a') + "/" + std::string(40, 'b') + "/" +
                             std::string(40, 'c') + "/index.htm";
    form.BuildPanels(Layout(), base);
    form.show();
    QLabel* label = form.findChild<QLabel*>("UrlLabel");
    EXPECT_NE(label->text().toStdString(), base);
    EXPECT_TRUE(label->text().contains(".."));
    EXPECT_TRUE(label->toolTip().contains("index.htm"));
}

}  // namespace
}  // namespace tramel
