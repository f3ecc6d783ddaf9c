#include "ui/windows/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "engine/RunEndNotice.h"
#include "ui/Texts.h"
#include "ui/windows/DialogText.h"

namespace tramel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = kService;
// A service answers Notify at once; one that has not within this time is taken for absent.
constexpr int kAnswerMs = 2000;
// "default" is what a click on the notice itself invokes; the named action is its button.
const QString kDefaultAction = QStringLiteral("default");
const QString kOpenAction = QStringLiteral("open-copy");
// The notice stays as long as the service keeps notices.
constexpr int kServiceTimeout = -1;

}  // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, std::function<void(const std::string&)> log,
                                 QObject* parent)
    : QObject(parent), bus_(std::move(bus)), log_(std::move(log)) {
    if (bus_.isConnected())
        bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                     SLOT(actionInvoked(uint, QString)));
}

void DesktopNotifier::Show(const RunEndNotice& notice, std::function<void()> onAction) {
    if (!bus_.isConnected()) return notShown("no session bus: " + bus_.lastError().message().toStdString());
    QStringList actions;
    if (!notice.pageAddress.empty())
        actions << kDefaultAction << Q(notice.actionLabel) << kOpenAction << Q(notice.actionLabel);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << Q(kProgramName) << shownId_ << QString() << Q(notice.summary) << Q(notice.body) << actions
         << QVariantMap() << kServiceTimeout;
    const int number = ++sent_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, number, onAction = std::move(onAction)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (number != sent_) return;  // a newer notice has taken its place
                if (reply.isError())
                    return notShown(reply.error().name().toStdString() + ": " +
                                    reply.error().message().toStdString());
                shownId_ = reply.value();
                onAction_ = onAction;
                emit answered(true);
            });
}

void DesktopNotifier::actionInvoked(uint id, const QString& key) {
    if (id == 0 || id != shownId_ || (key != kDefaultAction && key != kOpenAction) || !onAction_) return;
    // Once: a service may report both the click and the button of one notice.
    std::function<void()> action = std::exchange(onAction_, nullptr);
    action();
}

void DesktopNotifier::notShown(const std::string& why) {
    if (log_) log_("desktop notification not shown: " + why);
    emit answered(false);
}

}  // namespace tramel
