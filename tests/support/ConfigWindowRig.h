#pragma once
// The configuration window bound to a configuration and settings of the test's own (in a temporary
// folder), its questions answered by script.
#include <gtest/gtest.h>

#include <string>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "config/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/FileTypeEditor.h"

namespace tramel::test {

struct ConfigWindowRig {
    void Bind() {
        window.Bind({config, program, store, permanent, configFileName, programDir, language, prompter});
    }
    template <typename Control>
    Control* Get(const char* name) {
        auto* control = window.findChild<Control*>(name);
        EXPECT_TRUE(control) << name;
        return control;
    }

    TempDir dir;
    SettingsStore store{dir.path() / "Tramel.ini"};
    TProgramSettings program;
    TConfiguration config;
    PermanentSection permanent;
    std::string configFileName = dir.dir() + "test.trc";
    std::string programDir = dir.dir();
    char language = 'e';
    ScriptedPrompter prompter;
    TAddTypeForm editor;  // before the window, which may use it until it goes
    TForm1 window;
};

}  // namespace tramel::test
