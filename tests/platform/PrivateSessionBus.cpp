/*
 * Points the process's session bus variable to a private D-Bus daemon and puts one of two Secret
 * Services on it: a real gnome-keyring-daemon as a child process, or a connection that owns the
 * name and drops calls. The object must exist before any client looks up the session bus, and
 * LockKeyring needs StartKeyring to have run. Connections made here are opened by address, apart
 * from the one GLib shares within the process. A failed ASSERT leaves only the method it stands
 * in, so the calling test goes on.
 */
#include "platform/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tramel::test {

namespace {

constexpr const char* kSecretService = "org.freedesktop.secrets";
constexpr int kStartLimitMs = 10000;

// The filter of the silent service: calls to it are dropped, so their callers wait.
GDBusMessage* SwallowCalls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
    // Only incoming calls are dropped. Replies must pass, because the answer to RequestName
    // arrives on this same connection after the filter is in place. GLib runs filters on its own
    // worker thread, so no main loop is needed.
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
        // The filter owns the message it is given; returning null drops it, so it has to be
        // released here.
        g_object_unref(message);
        return nullptr;
    }
    return message;
}

}  // namespace

// daemon_ is declared before address_, so it is already built when its address is read.
PrivateSessionBus::PrivateSessionBus() : address_(daemon_.Address()) {
    busVariable_.emplace("DBUS_SESSION_BUS_ADDRESS", address_);
}

PrivateSessionBus::~PrivateSessionBus() {
    // Both users of the bus are ended in the body, while the daemon still runs; daemon_, as the
    // first member, is destroyed last.
    if (silent_) {
        g_dbus_connection_close_sync(silent_, nullptr, nullptr);
        g_object_unref(silent_);
    }
    StopProcess(keyring_);
}

void PrivateSessionBus::StartKeyring() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each variable gets a directory of its own name under the daemon's directory, so the
    // keyring's files stay apart from the user's. Access is for the owner alone, as
    // XDG_RUNTIME_DIR requires.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const std::filesystem::path place = daemon_.Dir() / "keyring" / name;
        std::filesystem::create_directories(place);
        std::filesystem::permissions(place, std::filesystem::perms::owner_all);
        environment.insert(name, QString::fromStdString(place.string()));
    }
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(address_));
    // Without a display the daemon cannot open a prompt on the user's desktop.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    keyring_.setProcessEnvironment(environment);
    keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    ASSERT_TRUE(keyring_.waitForStarted(kStartLimitMs)) << "gnome-keyring is needed (scripts/install-deps)";
    // With --unlock the daemon reads the password from standard input up to its end, so the
    // channel must be closed after the write.
    keyring_.write("keyring password of the test");
    keyring_.waitForBytesWritten(kStartLimitMs);  // no event loop runs to send it
    keyring_.closeWriteChannel();
    // A started process is not yet a ready service; it can be called once it owns the name on the
    // bus.
    ASSERT_TRUE(WaitForOwner(kSecretService)) << keyring_.readAllStandardError().toStdString();
}

void PrivateSessionBus::LockKeyring() {
    GDBusConnection* bus = Connect();
    ASSERT_TRUE(bus);
    // Lock takes an array of object paths; the comma in the text makes it a tuple of one. No error
    // is collected, so a failure shows only as a null reply.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, kSecretService, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock",
        g_variant_new_parsed("([objectpath '/org/freedesktop/secrets/aliases/default'],)"), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kStartLimitMs, nullptr, nullptr);
    EXPECT_TRUE(reply);
    if (reply) g_variant_unref(reply);
    g_object_unref(bus);
}

void PrivateSessionBus::StartSilentService() {
    // Kept as a member, since the bus takes the name away as soon as the connection that owns it
    // closes.
    silent_ = Connect();
    ASSERT_TRUE(silent_);
    // The filter goes in before the name is requested. In the other order an early call could slip
    // through and be answered with an error by GLib.
    g_dbus_connection_add_filter(silent_, SwallowCalls, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(silent_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", kSecretService, 4u), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kStartLimitMs, nullptr, nullptr);
    ASSERT_TRUE(reply);
    g_variant_unref(reply);
}

GDBusConnection* PrivateSessionBus::Connect() const {
    // The second flag makes GLib say Hello to the bus, which must come before any other call. The
    // caller owns the result, which is null on failure.
    return g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}

bool PrivateSessionBus::WaitForOwner(const char* name) const {
    GDBusConnection* bus = Connect();
    if (!bus) return false;
    gboolean owned = FALSE;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (!owned && std::chrono::steady_clock::now() < giveUp) {
        // NameHasOwner only asks the daemon and does not start the service. A failed call gives no
        // reply, leaves owned at FALSE and is tried again after 50 ms, until the limit.
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
            g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kStartLimitMs, nullptr,
            nullptr);
        if (reply) {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    g_object_unref(bus);
    return owned;
}

}  // namespace tramel::test
