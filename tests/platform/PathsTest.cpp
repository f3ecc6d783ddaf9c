/*
 * Checks that the folders for settings, programs, menus and user files follow the XDG variables,
 * and fall back to places below HOME. Each test sets the environment before asking.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(Paths, FollowTheXdgVariables) {
    test::TempDir dir;
    test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "cfg").string());
    test::ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").string());
    EXPECT_EQ(SettingsDir(), dir.path() / "cfg" / "Marquil");
    // The program folder ends in a slash, so it is compared as text; path equality would not
    // ignore that slash.
    EXPECT_EQ(ProgramDir(), (dir.path() / "data" / "Tramel").string() + "/");
    EXPECT_EQ(ProgramsMenuDir(), dir.path() / "data" / "applications");
}

TEST(Paths, DefaultsBelowHome) {
    test::TempDir dir;
    test::ScopedEnv home("HOME", dir.path().string());
    test::ScopedEnv config("XDG_CONFIG_HOME", "");
    // An empty variable counts as not set, and a relative path is ignored as well, so both
    // defaults apply.
    test::ScopedEnv data("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(ConfigHome(), dir.path() / ".config");
    EXPECT_EQ(ProgramDir(), (dir.path() / ".local/share/Tramel").string() + "/");
}

TEST(Paths, UserFolders) {
    test::TempDir dir;
    test::ScopedEnv home("HOME", dir.path().string());
    test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "cfg").string());
    EXPECT_EQ(TemplatesDir(), dir.path() / "Templates");  // nothing configured
    // The entry's $HOME is replaced by the home folder set above.
    dir.Write("cfg/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(DesktopDir(), dir.path() / "Schreibtisch");
}

}  // namespace
}  // namespace tramel
