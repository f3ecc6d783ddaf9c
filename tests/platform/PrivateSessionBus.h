#pragma once
// A session bus of the test's own: a dbus-daemon on a socket in a temporary directory, named in
// DBUS_SESSION_BUS_ADDRESS for the life of the object, so that no test ever reaches the user's desktop
// keyring. On it a real keyring (gnome-keyring-daemon with a keyring of its own, unlocked) or a Secret
// Service that takes every call and never answers. GLib keeps the first session connection of a process
// for its life, so a test with this bus runs in a process of its own (as ctest runs every test).
#include <gio/gio.h>

#include <QProcess>
#include <filesystem>
#include <optional>
#include <string>

#include "support/BusDaemon.h"
#include "support/ScopedEnv.h"

namespace tramel::test {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // An address where no bus listens.
    std::string NowhereAddress() const { return "unix:path=" + (daemon_.Dir() / "nobody").string(); }
    // Starts gnome-keyring-daemon on the bus and waits until it owns the Secret Service's name.
    void StartKeyring();
    void LockKeyring();
    // Owns the Secret Service's name on the bus and swallows every call made to it.
    void StartSilentService();

private:
    GDBusConnection* Connect() const;
    bool WaitForOwner(const char* name) const;

    BusDaemon daemon_;
    QProcess keyring_;
    std::string address_;
    std::optional<ScopedEnv> busVariable_;
    GDBusConnection* silent_ = nullptr;
};

}  // namespace tramel::test
