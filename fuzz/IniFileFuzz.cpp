// INI text from anywhere (a .trc file, the settings file): what is read is written and read back the
// same, and a value the program writes reads back, line breaks given as blanks.
#include <algorithm>

#include "FuzzChecks.h"
#include "platform/IniFile.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    IniFile ini = IniFile::Parse(text);
    const std::string written = ini.Text();
    fuzz::Require(IniFile::Parse(written).Text() == written, "INI text reads back");
    for (const std::string& section : ini.Sections())
        for (const std::string& key : ini.Keys(section)) ini.ReadInteger(section, key, 0);

    // A value of the program's own, taken from the input, survives the file whatever it holds.
    std::string value(text.substr(0, std::min<size_t>(64, text.size())));
    ini.WriteString("config", "Fuzzed", value);
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    fuzz::Require(IniFile::Parse(ini.Text()).ReadString("config", "Fuzzed") == value,
                  "a written value reads back");
    return 0;
}
