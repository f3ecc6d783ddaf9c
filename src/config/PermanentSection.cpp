/*
 * Stores the permanent links as numbered values and joins them again on reading. A line of 2500
 * characters lies under "1", "1-" and "1--" with 1000, 1000 and 500 characters. Reading goes by
 * gaps: an empty piece ends a line, and a line without a first piece ends the list.
 */
#include "config/PermanentSection.h"

#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr const char* kInactiveKey = "inactive";

std::string ReadLine(const IniFile& trc, size_t number) {
    std::string line;
    for (std::string key = std::to_string(number);; key += '-') {
        std::string piece = trc.ReadString(kPermanentSection, key);
        if (piece.empty()) return line;
        line += piece;
    }
}

void WriteLine(IniFile& trc, size_t number, std::string_view line) {
    std::string key = std::to_string(number);
    // Runs at least once, so an empty line still gets its key; reading ends there and does not
    // return the lines behind it.
    do {
        trc.WriteString(kPermanentSection, key, line.substr(0, kPermanentPieceLength));
        line.remove_prefix(std::min(line.size(), kPermanentPieceLength));
        key += '-';
    } while (!line.empty());
}

}  // namespace

PermanentSection ReadPermanentSection(const IniFile& trc) {
    PermanentSection section;
    section.inactiveFlags = LowerAscii(trc.ReadString(kPermanentSection, kInactiveKey));
    for (size_t k = 1;; ++k) {
        std::string line = ReadLine(trc, k);
        if (line.empty()) break;
        section.lines.push_back(std::move(line));
    }
    // Only missing letters are added: "i" with three lines becomes "iaa", while surplus letters
    // stay.
    if (section.inactiveFlags.size() < section.lines.size())
        section.inactiveFlags.resize(section.lines.size(), 'a');
    return section;
}

void WritePermanentSection(IniFile& trc, const PermanentSection& section) {
    trc.EraseSection("loadpermanent");
    // Leaving the key out loses nothing, since reading fills in "a" for each line.
    if (section.inactiveFlags.find('i') != std::string::npos)
        trc.WriteString(kPermanentSection, kInactiveKey, section.inactiveFlags);
    for (size_t i = 0; i < section.lines.size(); ++i) WriteLine(trc, i + 1, section.lines[i]);
}

void WriteInactiveFlags(IniFile& trc, std::string_view inactiveFlags) {
    trc.WriteString(kPermanentSection, kInactiveKey, inactiveFlags);
}

}  // namespace tramel
