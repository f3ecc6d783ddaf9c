#pragma once
// The program-wide settings of the current user (what the registry key Software\Marquil\Tramel holds
// elsewhere): the INI file SettingsDir()/Tramel.ini with the sections "config" and "filetypes", the
// same value names and "1"/"0" booleans. Every change is written to disk at once, atomically.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace tramel {

class SettingsStore {
public:
    // Reads `file` (missing: empty); by default $XDG_CONFIG_HOME/Marquil/Tramel.ini.
    explicit SettingsStore(std::filesystem::path file = DefaultFile());
    static std::filesystem::path DefaultFile();

    std::string ReadString(std::string_view section, std::string_view name, std::string_view def = {}) const;
    bool ReadBool(std::string_view section, std::string_view name, bool def) const;
    bool HasValue(std::string_view section, std::string_view name) const;
    std::vector<std::string> ValueNames(std::string_view section) const;

    // Each of these saves the file; they throw std::filesystem::filesystem_error when it cannot be written.
    void WriteString(std::string_view section, std::string_view name, std::string_view value);
    void WriteBool(std::string_view section, std::string_view name, bool value);
    void DeleteValue(std::string_view section, std::string_view name);
    void DeleteSection(std::string_view section);

    const std::filesystem::path& File() const { return file_; }

private:
    void Flush() const;

    std::filesystem::path file_;
    IniFile ini_;
};

}  // namespace tramel
