#pragma once
// Tells the desktop's notification service (org.freedesktop.Notifications on the session bus) that a
// run has ended, and hears when the user picks the notice's action. Nothing ever waits for the
// service: without a bus, or with nobody owning the name, the notice is simply not shown.
#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <string>

namespace tramel {

struct RunEndNotice;

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    // `log` hears why a notice was not shown.
    DesktopNotifier(QDBusConnection bus, std::function<void(const std::string&)> log,
                    QObject* parent = nullptr);

    // Sends `notice` and returns at once; it takes the place of the notice shown before. `onAction`
    // runs when the user picks the notice's action.
    void Show(const RunEndNotice& notice, std::function<void()> onAction);

signals:
    // The service answered, or the call failed or timed out: `shown` says which.
    void answered(bool shown);

private slots:
    void actionInvoked(uint id, const QString& key);

private:
    void notShown(const std::string& why);

    QDBusConnection bus_;
    std::function<void(const std::string&)> log_;
    uint shownId_ = 0;  // the service's number of the latest notice shown; 0 before the first
    int sent_ = 0;      // notices sent, so that a late answer to an older one is passed over
    std::function<void()> onAction_;
};

}  // namespace tramel
