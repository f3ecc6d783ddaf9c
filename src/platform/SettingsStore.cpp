/*
 * Keeps the settings file in memory as an IniFile, loaded once on construction. Reads are answered
 * from that copy and do not go back to the disk; each change alters the copy first and then
 * rewrites the whole file through Flush. When Flush throws, the change therefore remains in
 * memory.
 */
#include "platform/SettingsStore.h"

#include "platform/Paths.h"

namespace tramel {

// `file_` is declared before `ini_`, so it is ready when Load reads it; the parameter has been
// moved from by then.
SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), ini_(IniFile::Load(file_)) {}

std::filesystem::path SettingsStore::DefaultFile() {
    return SettingsDir() / "Tramel.ini";
}

std::string SettingsStore::ReadString(std::string_view section, std::string_view name,
                                      std::string_view def) const {
    return ini_.ReadString(section, name, def);
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool def) const {
    return ini_.ReadBool(section, name, def);
}

bool SettingsStore::HasValue(std::string_view section, std::string_view name) const {
    // A value that is present but empty counts as present.
    return ini_.Value(section, name).has_value();
}

std::vector<std::string> SettingsStore::ValueNames(std::string_view section) const {
    return ini_.Keys(section);
}

void SettingsStore::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    ini_.WriteString(section, name, value);
    Flush();
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    ini_.WriteBool(section, name, value);
    Flush();
}

void SettingsStore::DeleteValue(std::string_view section, std::string_view name) {
    ini_.DeleteKey(section, name);
    Flush();
}

void SettingsStore::DeleteSection(std::string_view section) {
    ini_.EraseSection(section);
    Flush();
}

void SettingsStore::Flush() const {
    // On a first start the settings folder may not exist yet, and Save needs it for its temporary
    // file.
    std::filesystem::create_directories(file_.parent_path());
    ini_.Save(file_);
}

}  // namespace tramel
