// Why the key of the stored passwords is kept in its file and not in the desktop keyring (the tests have
// no session bus) reaches the diagnostic log, also when the key was needed before the engine was built.
#include <gtest/gtest.h>

#include <string>

#include "startup/EngineOnTempDir.h"

namespace tramel {
namespace {

TEST(KeyringNote, ReachesTheDiagnosticLogOnceTheEngineIsBuilt) {
    test::EngineOnTempDir rig;
    const std::string stored = rig.session.secrets.Protect("pw");
    EXPECT_EQ(rig.tmp.Read("diagnostics.log"), "");

    rig.Engine();
    const std::string log = rig.tmp.Read("diagnostics.log");
    EXPECT_NE(log.find("password key: the desktop keyring is not used"), std::string::npos) << log;
    EXPECT_NE(log.find((rig.tmp.path() / "config" / "Marquil" / "tramel.key").string()), std::string::npos)
        << log;
    EXPECT_EQ(rig.session.secrets.Reveal(stored), "pw");
}

}  // namespace
}  // namespace tramel
