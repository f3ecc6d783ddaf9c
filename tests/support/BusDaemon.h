#pragma once
// A D-Bus session bus of the test's own: a dbus-daemon listening on a socket in a temporary directory,
// without service files (nothing on it is started on demand, least of all the desktop's own services),
// ended with the object. Tests never reach the session bus of whoever runs them.
#include <QProcess>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace tramel::test {

class BusDaemon {
public:
    BusDaemon();
    ~BusDaemon();
    BusDaemon(const BusDaemon&) = delete;
    BusDaemon& operator=(const BusDaemon&) = delete;

    // Where clients connect; empty when the daemon could not be started (the test has failed then).
    const std::string& Address() const { return address_; }
    // A directory of the test's, removed with the bus.
    const std::filesystem::path& Dir() const { return dir_.path(); }

private:
    TempDir dir_;
    QProcess daemon_;
    std::string address_;
};

// Ends `process`, asking first.
void StopProcess(QProcess& process);

}  // namespace tramel::test
