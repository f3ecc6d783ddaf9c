/*
 * Checks a settings store that writes each change through to its INI file. There is no separate
 * save step: the tests read the file, or open a second store on it, right after the calls.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(SettingsStore, LivesInTheUsersConfigFolder) {
    test::TempDir dir;
    test::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    EXPECT_EQ(SettingsStore::DefaultFile(), dir.path() / "Marquil" / "Tramel.ini");
}

TEST(SettingsStore, EveryChangeIsOnDiskAtOnce) {
    test::TempDir dir;
    auto file = dir.path() / "Marquil" / "Tramel.ini";
    SettingsStore store(file);
    // The file doesn't exist yet, so the default is returned.
    EXPECT_EQ(store.ReadString("config", "Language", "e"), "e");

    store.WriteString("config", "Language", "g");
    store.WriteBool("config", "Proxies", true);
    store.WriteString("filetypes", "0", "docs|*.pdf");
    // The first write also had to create the folder. The boolean is stored as 1.
    EXPECT_EQ(dir.Read("Marquil/Tramel.ini"),
              "[config]\r\nLanguage=g\r\nProxies=1\r\n\r\n[filetypes]\r\n0=docs|*.pdf\r\n");

    SettingsStore reread(file);
    EXPECT_EQ(reread.ReadString("CONFIG", "language"), "g");
    EXPECT_TRUE(reread.ReadBool("config", "Proxies", false));
    EXPECT_TRUE(reread.HasValue("filetypes", "0"));
    EXPECT_EQ(reread.ValueNames("filetypes"), std::vector<std::string>{"0"});

    reread.DeleteSection("filetypes");
    reread.DeleteValue("config", "Proxies");
    // Deleting the section takes its header and the blank line before it out of the file too.
    EXPECT_EQ(dir.Read("Marquil/Tramel.ini"), "[config]\r\nLanguage=g\r\n");
}

}  // namespace
}  // namespace tramel
