/*
 * Shows the progress of one download and hands the user's wish to stop to the callback given to
 * Open. The button and closing by hand both lead to Cancel, which uses the callback up, so it runs
 * at most once per Open. Close drops the callback before hiding, so an ending by the download is
 * not reported as a cancel. The setters find their controls by object name, so the names given in
 * the constructor must stay the same.
 */
#include "engine/windows/LoadWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "ui/windows/DialogText.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TDownloadform2::TDownloadform2(QWidget* parent) : QWidget(parent) {
    setObjectName("Downloadform2");
    setWindowTitle("loading..");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 78);
    Place<QLabel>(this, "Label1", {8, 6, 284, 16});
    Place<QLabel>(this, "Label2", {8, 24, 284, 16});
    auto* bar = Place<QProgressBar>(this, "ProgressBar1", {8, 46, 250, 20});
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    auto* cancel = Place<QPushButton>(this, "cancelButton", {266, 44, 26, 24});
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(cancel, &QPushButton::clicked, this, &TDownloadform2::Cancel);
    ApplyTexts(this, TextSet::BuiltIn);
}

void TDownloadform2::Open(const std::string& caption, const std::string& url,
                          std::function<void()> onCancel) {
    onCancel_ = std::move(onCancel);
    setWindowTitle(Q(caption));
    auto* address = findChild<QLabel*>("Label1");
    // Shortened in the middle to the label's width, so both ends of the address stay readable; the
    // tool tip has all of it.
    address->setText(address->fontMetrics().elidedText(Q(url), Qt::ElideMiddle, address->width()));
    address->setToolTip(Q(url));
    SetProgress(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
}

void TDownloadform2::SetStatus(const std::string& text) {
    findChild<QLabel*>("Label2")->setText(Q(text));
}

void TDownloadform2::SetProgress(int percent) {
    findChild<QProgressBar*>("ProgressBar1")->setValue(std::clamp(percent, 0, 100));
}

void TDownloadform2::Close() {
    onCancel_ = nullptr;
    hide();
    setWindowTitle(QString());
}

void TDownloadform2::Cancel() {
    // The member is emptied before the call, so a callback that calls Close or closes the window
    // cannot start it again, and the local copy stays alive while it runs.
    if (std::function<void()> cancel = std::exchange(onCancel_, nullptr)) cancel();
}

void TDownloadform2::closeEvent(QCloseEvent* event) {
    Cancel();
    QWidget::closeEvent(event);
}

}  // namespace tramel
