#pragma once
// A session bus of the test's own (a dbus-daemon started for it and ended with it) and a desktop
// notification service on it that records what it is asked to show, answers at once or when told, and
// reports the user's pick of an action. Tests never touch the user's real session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <atomic>
#include <utility>
#include <vector>

#include "support/BusDaemon.h"

namespace tramel::test {

class OwnSessionBus {
public:
    ~OwnSessionBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    }

    // A new connection of its own to the bus.
    QDBusConnection Connect() {
        static std::atomic<int> count = 0;
        names_ << QString("tramel-test-bus-%1").arg(++count);
        return QDBusConnection::connectToBus(QString::fromStdString(daemon_.Address()), names_.back());
    }

private:
    BusDaemon daemon_;
    QStringList names_;
};

struct NotifyCall {
    uint id = 0;  // the number the service gave the notice
    QString appName;
    uint replacesId = 0;
    QString summary, body;
    QStringList actions;
    int timeout = 0;
};

class FakeNotificationService : public QDBusVirtualObject {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";

    explicit FakeNotificationService(QDBusConnection bus) : bus_(bus) {
        EXPECT_TRUE(bus_.registerVirtualObject(kPath, this));
        EXPECT_TRUE(bus_.registerService(kService));
    }
    ~FakeNotificationService() override {
        bus_.unregisterService(kService);
        bus_.unregisterObject(kPath);
    }

    // Notify calls are answered only when Answer() is called.
    bool holdAnswers = false;
    std::vector<NotifyCall> calls;

    void Answer() {
        for (const auto& [call, id] : held_) bus_.send(call.createReply(QVariant::fromValue(id)));
        held_.clear();
    }
    // The user picks the action `key` of notice `id`.
    void Invoke(uint id, const QString& key) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
        signal << id << key;
        bus_.send(signal);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "Notify") return false;
        const QList<QVariant> a = message.arguments();
        if (a.size() != 8) {
            ADD_FAILURE() << "Notify with " << a.size() << " arguments";
            return false;
        }
        // Each notice gets a number of its own; one that replaces another keeps that one's.
        const uint replaces = a[1].toUInt();
        const uint id = replaces != 0 ? replaces : static_cast<uint>(calls.size()) + 41;
        calls.push_back({id, a[0].toString(), replaces, a[3].toString(), a[4].toString(), a[5].toStringList(),
                         a[7].toInt()});
        if (holdAnswers)
            held_.push_back({message, id});
        else
            connection.send(message.createReply(QVariant::fromValue(id)));
        return true;
    }

private:
    QDBusConnection bus_;
    std::vector<std::pair<QDBusMessage, uint>> held_;
};

}  // namespace tramel::test
