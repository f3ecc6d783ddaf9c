// Part of every test program: no test reaches the session bus of whoever runs it, and so never the
// desktop keyring. A test of the keyring starts a bus of its own (tests/platform/PrivateSessionBus.h).
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kNoSessionBus = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;

}  // namespace
