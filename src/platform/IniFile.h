#pragma once
// Windows INI text: "[section]" lines and "key=value" lines. Section and key names compare without
// regard to case, the order of sections and keys is kept, values are kept byte for byte. Files are
// written with CR LF line ends; LF alone is read as well.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tramel {

class IniFile {
public:
    IniFile() = default;
    static IniFile Parse(std::string_view text);
    // A missing or unreadable file gives an empty IniFile (every read then yields its default).
    static IniFile Load(const std::filesystem::path& file);
    std::string Text() const;
    // Atomic (temporary file + rename); throws std::filesystem::filesystem_error.
    void Save(const std::filesystem::path& file) const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else (or a missing key) gives `def`.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // An integer: 0 is false, any other number true; anything else gives `def`.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A new key goes to the end of its section, a new section to the end of the file. Line breaks in a
    // value would start new lines of the file, so they are stored as blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);
    bool HasSection(std::string_view section) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Names by their lower-case form, to the first position holding them: a file of thousands of
    // permanent links is read and written key by key.
    using NameIndex = std::unordered_map<std::string, size_t>;
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameIndex firstEntry;

        size_t Find(std::string_view key) const;  // npos when missing
        void Append(std::string key, std::string value);
        void Reindex();
    };
    size_t IndexOf(std::string_view section) const;  // npos when missing
    Section& FindOrAdd(std::string_view section);

    std::vector<Section> sections_;
    NameIndex sectionIndex_;
};

// The integer rule of INI values on its own: optional blanks and sign, decimal digits or "0x" + hex digits.
std::optional<int> ParseIniInteger(std::string_view text);

}  // namespace tramel
