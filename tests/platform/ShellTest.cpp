// Programs started from the desktop's settings: the default application for a file type, and a real
// process that receives its address as one argument, with nothing run through a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/FileSys.h"
#include "platform/Shell.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// An executable script at `name` below `tmp` that writes each of its arguments on a line of `out`.
std::string RecordingProgram(const test::TempDir& tmp, const std::string& name, const std::string& out) {
    const fs::path script = tmp.Write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                out + ".part'\nmv '" + out + ".part' '" + out + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

TEST(Shell, AssociatedProgramIsTheDefaultApplicationsExecWithoutFieldCodes) {
    test::EnsureApplication();
    test::TempDir tmp;
    test::ScopedEnv config{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv data{"XDG_DATA_HOME", tmp.dir() + "data"};
    // The system's MIME database stays visible; the user's choice comes first.
    test::ScopedEnv shared{"XDG_DATA_DIRS", tmp.dir() + "none:/usr/share"};
    test::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", ""};
    const std::string viewer = RecordingProgram(tmp, "bin/viewer", tmp.dir() + "args");
    tmp.Write("config/mimeapps.list", "[Default Applications]\ntext/html=viewer.desktop\n");
    tmp.Write("data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" +
                                                      viewer + " -n %U\n[Desktop Action new]\nExec=other\n");
    EXPECT_EQ(GetAssociatedProgram("htm"), viewer + " -n");
    EXPECT_EQ(GetAssociatedProgram("html"), viewer + " -n");
    EXPECT_EQ(GetAssociatedProgram("nosuchtype"), "");
}

// The desktop's web browser: the entry xdg-settings names, else the default for http addresses, else none.
TEST(Shell, DefaultWebBrowserIsTheDesktopsChoiceForWebAddresses) {
    struct Case {
        const char* what;
        std::string settingsAnswer;  // what xdg-settings prints; empty: it fails
        std::string httpDefault;     // the mimeapps.list default for http addresses
        std::string expected;        // the Exec of that entry, or empty
    };
    const Case cases[] = {
        {"xdg-settings names it", "web.desktop", "", "web-browser --new-window"},
        {"xdg-settings first", "web.desktop", "other.desktop", "web-browser --new-window"},
        {"xdg-settings fails", "", "other.desktop", "other-browser"},
        {"xdg-settings names no entry", "gone.desktop", "other.desktop", "other-browser"},
        {"xdg-settings names a path", "../web.desktop", "", ""},
        {"the desktop has none", "", "", ""},
    };
    test::EnsureApplication();
    for (const Case& c : cases) {
        test::TempDir tmp;
        test::ScopedEnv config{"XDG_CONFIG_HOME", tmp.dir() + "config"};
        test::ScopedEnv data{"XDG_DATA_HOME", tmp.dir() + "data"};
        test::ScopedEnv shared{"XDG_DATA_DIRS", tmp.dir() + "none"};
        test::ScopedEnv sharedConfig{"XDG_CONFIG_DIRS", tmp.dir() + "none"};
        test::ScopedEnv desktop{"XDG_CURRENT_DESKTOP", ""};
        const fs::path settings = tmp.Write(
            "bin/xdg-settings", c.settingsAnswer.empty() ? "#!/bin/sh\nexit 1\n"
                                                         : "#!/bin/sh\necho '" + c.settingsAnswer + "'\n");
        fs::permissions(settings, fs::perms::owner_all);
        // xdg-mime passes over an entry whose program is not installed.
        for (const char* browser : {"bin/web-browser", "bin/other-browser"})
            fs::permissions(tmp.Write(browser, "#!/bin/sh\n"), fs::perms::owner_all);
        test::ScopedEnv path{"PATH", tmp.dir() + "bin:" + getenv("PATH")};
        tmp.Write("config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=" + c.httpDefault + "\n");
        tmp.Write("data/applications/web.desktop", "[Desktop Entry]\nExec=web-browser --new-window %u\n");
        tmp.Write("data/applications/other.desktop", "[Desktop Entry]\nExec=other-browser %U\n");
        EXPECT_EQ(DefaultWebBrowser(), c.expected) << c.what;
    }
}

TEST(Shell, ProgramGetsItsArgumentsAsTheyAreWithoutAShell) {
    test::TempDir tmp;
    test::EnsureApplication();
    const std::string out = tmp.dir() + "args";
    const std::string program = RecordingProgram(tmp, "bin/viewer", out);
    const std::string address =
        "http://a/x y\";touch " + tmp.dir() + "pwned;$(touch " + tmp.dir() + "pwned2)";
    std::vector<std::string> arguments = SplitDesktopCommand(program + " '$(touch " + tmp.dir() + "pwned3)'");
    arguments.push_back(address);
    std::string why;
    ASSERT_TRUE(StartDetached(arguments, why)) << why;
    ASSERT_TRUE(test::RunUntil([&] { return fs::exists(out); }, 10000));
    EXPECT_EQ(ReadWholeFile(out).value_or(""), "'$(touch\n" + tmp.dir() + "pwned3)'\n" + address + "\n");
    for (const char* name : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(tmp.dir() + name)) << name;
}

TEST(Shell, MissingProgramIsReportedNotStarted) {
    test::EnsureApplication();
    std::string why;
    EXPECT_FALSE(StartDetached({"/nonexistent/viewer", "http://a/"}, why));
    EXPECT_NE(why.find("/nonexistent/viewer"), std::string::npos);
    EXPECT_FALSE(StartDetached({}, why));
}

}  // namespace
}  // namespace tramel
