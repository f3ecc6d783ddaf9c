/*
 * Writes a bus configuration into a temporary directory, runs dbus-daemon on it and keeps the
 * address it prints. The constructor blocks until that address arrives or a wait fails. The
 * destructor hands the process to StopProcess, which returns at once if it is not running.
 */
#include "support/BusDaemon.h"

#include <gtest/gtest.h>

namespace tramel::test {
namespace {

constexpr int kStartLimitMs = 10000;

std::string BusConfig(const std::filesystem::path& socket) {
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" +
           socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace

BusDaemon::BusDaemon() {
    const std::filesystem::path config = dir_.Write("bus.conf", BusConfig(dir_.path() / "bus"));
    // Without --nofork the daemon could detach, and daemon_ would no longer be the process to
    // stop.
    daemon_.start("dbus-daemon", {"--nofork", "--print-address=1",
                                  "--config-file=" + QString::fromStdString(config.string())});
    EXPECT_TRUE(daemon_.waitForStarted(kStartLimitMs)) << "dbus-daemon is needed (scripts/install-deps)";
    // The address is the daemon's first line, written once the bus listens.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartLimitMs)) {
    }
    // If nothing was printed this is empty, and the check below fails the test without throwing.
    address_ = daemon_.readLine().trimmed().toStdString();
    EXPECT_FALSE(address_.empty()) << "dbus-daemon gave no address: "
                                   << daemon_.readAllStandardError().toStdString();
}

BusDaemon::~BusDaemon() {
    // Runs before the members are destroyed, so the daemon ends while its socket directory still
    // exists.
    StopProcess(daemon_);
}

void StopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // A process that ignores the request for 5 seconds is killed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}  // namespace tramel::test
