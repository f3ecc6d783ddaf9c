/*
 * Shows given-up transfers as rows of address and reason in a dialog that is built once and
 * refilled by every ShowFailures call. Captions and rows arrive with that call, so the constructor
 * leaves the texts empty. The copy button works from addresses_, a string taken at the last fill,
 * and takes no notice of the selected rows.
 */
#include "ui/windows/FailureListWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/RunFailures.h"
#include "engine/RunTexts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

constexpr QSize kDefaultSize{640, 320};
constexpr int kAddressWidth = 280;

}  // namespace

FailureListWindow::FailureListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("FailureList");
    list_ = Named(new QTreeWidget(this), "GivenUpList");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setColumnWidth(0, kAddressWidth);
    retryAll_ = Named(new QPushButton(this), "RetryAll");
    copy_ = Named(new QPushButton(this), "CopyAddresses");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(retryAll_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(kDefaultSize);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(QString::fromStdString(addresses_)); });
    // Without a handler the button only closes the window.
    connect(retryAll_, &QPushButton::clicked, this, [this] {
        if (onRetryAll_) onRetryAll_();
        close();
    });
}

void FailureListWindow::ShowFailures(const RunFailures& failures, char lang) {
    setWindowTitle(Q(kGivenUpCaption.In(lang)));
    list_->setHeaderLabels({Q(kGivenUpAddress.In(lang)), Q(kGivenUpReason.In(lang))});
    retryAll_->setText(Q(kRetryAll.In(lang)));
    copy_->setText(Q(kCopyAddresses.In(lang)));
    // The dialog is reused, so the rows of the previous call go first; clear() deletes the items
    // and keeps the header.
    list_->clear();
    for (const GivenUpTransfer& failure : failures.All())
        list_->addTopLevelItem(new QTreeWidgetItem({Q(failure.address), Q(failure.reason)}));
    addresses_ = failures.Addresses();
    // With nothing given up the window still opens, with an empty list and the retry button off.
    retryAll_->setEnabled(failures.Count() > 0);
    show();
    raise();
    activateWindow();
}

}  // namespace tramel
