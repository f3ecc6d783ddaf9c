/*
 * Holds INI text in memory as an ordered list of sections, each with an ordered list of entries,
 * and turns it back into text. Parse cuts lines off the text and fills the same structure that the
 * write methods change; reads go through Value, and the typed ones then through ParseIniInteger.
 * Beside each list stands an index from lower-case name to position, so whatever moves positions
 * must rebuild that index before the next lookup. Changes stay in memory until Save.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "platform/Ascii.h"
#include "platform/FileSys.h"

namespace tramel {

namespace {

// Only blanks and tabs surround a name or a number; other control bytes belong to it.
constexpr std::string_view kIniBlanks = " \t";

// The first line of `text`, taken off it. A line ends at CR LF, LF or a bare CR: a value never holds a
// line break (WriteString replaces them), so a CR inside a hand-made or foreign file ends its line too.
std::string_view NextLine(std::string_view& text) {
    const size_t eol = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, eol);
    if (eol == std::string_view::npos) {
        text = {};
        return line;
    }
    // The pair counts as one end: in "a\r\nb" eol is 1 and three characters go, leaving "b".
    // Taking only the CR would yield an extra empty line.
    const bool crlf = text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n';
    text.remove_prefix(eol + (crlf ? 2 : 1));
    return line;
}

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
    std::string_view s = Trim(text, kIniBlanks, kIniBlanks);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" stays decimal and is refused below, since parsing stops at the "x".
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Wider than int so that "-2147483648" works: its digits alone exceed INT_MAX and fit only
    // once negated. "0xFFFFFFFF" is out of range, not -1.
    long long value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // from_chars takes a minus sign itself, so "--5" arrives here as -5; the test for a negative
    // value refuses such a second sign. The test of the end refuses trailing text, as in "12a".
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    while (!text.empty()) {
        const std::string_view line = NextLine(text);

        std::string_view trimmed = Trim(line, kIniBlanks, kIniBlanks);
        if (!trimmed.empty() && trimmed.front() == '[') {
            size_t close = trimmed.find(']');
            // The name starts after the bracket, hence close - 1: "[ab]" has close 3 and length 2.
            // Without a closing bracket the rest of the line is the name; text after the bracket
            // is ignored.
            std::string_view name =
                Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1), kIniBlanks,
                     kIniBlanks);
            // A repeated header continues the earlier section. Adding a section may move the
            // others in memory, so this pointer holds only until the next header, which sets it
            // anew.
            current = &ini.FindOrAdd(name);
            continue;
        }
        size_t eq = line.find('=');
        // Lines before the first header or without "=" are dropped, so a later Save does not write
        // them back.
        if (!current || eq == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, eq), kIniBlanks, kIniBlanks);
        if (key.empty()) continue;
        // The value comes from the untrimmed line: "a = b" gives key "a" and value " b".
        current->Append(std::string(key), std::string(line.substr(eq + 1)));
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadWholeFile(file);
    return text ? Parse(*text) : IniFile();
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
        if (!text.empty()) text += "\r\n";
        text += "[" + section.name + "]\r\n";
        for (const Entry& entry : section.entries) text += entry.key + "=" + entry.value + "\r\n";
    }
    return text;
}

void IniFile::Save(const std::filesystem::path& file) const {
    // With the default durability the call also waits until the data is on the disk.
    WriteFileAtomic(file, Text());
}

size_t IniFile::Section::Find(std::string_view key) const {
    auto it = firstEntry.find(LowerAscii(key));
    return it == firstEntry.end() ? npos : it->second;
}

void IniFile::Section::Append(std::string key, std::string value) {
    // The size before the push is the new entry's position. A duplicate key keeps its entry, but
    // the index stays at the first one, which is the one read and overwritten.
    firstEntry.try_emplace(LowerAscii(key), entries.size());
    entries.push_back({std::move(key), std::move(value)});
}

void IniFile::Section::Reindex() {
    firstEntry.clear();
    for (size_t i = 0; i < entries.size(); ++i) firstEntry.try_emplace(LowerAscii(entries[i].key), i);
}

size_t IniFile::IndexOf(std::string_view section) const {
    auto it = sectionIndex_.find(LowerAscii(section));
    return it == sectionIndex_.end() ? npos : it->second;
}

IniFile::Section& IniFile::FindOrAdd(std::string_view section) {
    auto [it, added] = sectionIndex_.try_emplace(LowerAscii(section), sections_.size());
    // The index already holds the position this push fills, so the two steps belong together.
    if (added) sections_.push_back(Section{std::string(section), {}, {}});
    return sections_[it->second];
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    size_t i = IndexOf(section);
    if (i == npos) return std::nullopt;
    size_t entry = sections_[i].Find(key);
    if (entry == npos) return std::nullopt;
    return sections_[i].entries[entry].value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    std::optional<std::string> value = Value(section, key);
    return value ? *value : std::string(def);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    std::optional<std::string> value = Value(section, key);
    if (!value) return def;
    return ParseIniInteger(*value).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // The default passes through as 1 or 0, so a value such as "yes" gives `def` back.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string clean(value);
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    Section& s = FindOrAdd(section);
    size_t entry = s.Find(key);
    if (entry == npos)
        s.Append(std::string(key), std::move(clean));
    else
        s.entries[entry].value = std::move(clean);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    size_t i = IndexOf(section);
    if (i == npos || sections_[i].Find(key) == npos) return;
    // Duplicates go as well; otherwise the next one would become the key's value.
    std::erase_if(sections_[i].entries, [&](const Entry& e) { return SameTextNoCase(e.key, key); });
    sections_[i].Reindex();
}

void IniFile::EraseSection(std::string_view section) {
    size_t i = IndexOf(section);
    if (i == npos) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
    sectionIndex_.clear();
    // Sections behind the erased one moved down by one. Their names differ even in lower case, so
    // no entry is refused.
    for (size_t k = 0; k < sections_.size(); ++k) sectionIndex_.emplace(LowerAscii(sections_[k].name), k);
}

bool IniFile::HasSection(std::string_view section) const {
    return IndexOf(section) != npos;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    size_t i = IndexOf(section);
    if (i != npos)
        for (const Entry& entry : sections_[i].entries) keys.push_back(entry.key);
    return keys;
}

}  // namespace tramel
