/*
 * Builds the file-type table and converts its check marks between a vector of flags, the stored
 * "types" text and the pattern filter. All of these count rows by their index in the composed
 * table, with the built-in rows in front. ReadCheckedTypes and CheckedTypesText undo each other:
 * with five rows, marks on 0 and 2 give "0;2;" and come back the same.
 */
#include "config/FileTypes.h"

#include "engine/text/StrDiv.h"
#include "platform/IniFile.h"
#include "ui/Texts.h"

namespace tramel {

namespace {

constexpr Bilingual kBuiltInRows[kBuiltInFileTypes] = {
    {"pictures|*.jpg;*.jpeg;*.gif;*.jpe", "Bilder|*.jpg;*.jpeg;*.gif;*.jpe"},
    {"movies|*.mov;*.mpeg;*.mpg;*.avi", "Animationen|*.mov;*.mpeg;*.mpg;*.avi"},
    {"sounds|*.wav;*.snd;*.aif", "Sounds|*.wav;*.snd;*.aif"},
};

}  // namespace

std::vector<std::string> ComposeFileTypes(char lang, const std::vector<std::string>& userRows) {
    std::vector<std::string> rows;
    for (const Bilingual& row : kBuiltInRows) rows.emplace_back(row.In(lang));
    for (const std::string& row : userRows) {
        // The built-in rows take three of the sixteen places, so a fourteenth user row is dropped
        // without notice.
        if (rows.size() == kMaxFileTypes) break;
        rows.push_back(row);
    }
    return rows;
}

std::string PatternsOf(std::string_view row) {
    size_t bar = row.find('|');
    return bar == std::string_view::npos ? std::string() : std::string(row.substr(bar + 1));
}

std::string BuildSelectedPatterns(const std::vector<std::string>& rows, const std::vector<bool>& checked) {
    std::string patterns;
    for (size_t i = 0; i < rows.size() && i < checked.size(); ++i) {
        if (!checked[i]) continue;
        std::string part = PatternsOf(rows[i]);
        // Keeps the last mask of one row apart from the first mask of the next.
        if (!part.ends_with(';')) part += ';';
        patterns += part;
    }
    return patterns;
}

std::vector<bool> ReadCheckedTypes(std::string_view types, std::size_t rowCount) {
    std::vector<bool> checked(rowCount, false);
    // The number of fields is bounded too: with three rows, "0;0;0;2;" ends after the third field
    // and row 2 stays unchecked.
    for (size_t i = 0; i < rowCount; ++i) {
        std::string field = GetField(types, ";", "\"", static_cast<int>(i));
        if (field.empty()) break;
        std::optional<int> row = ParseIniInteger(field);
        if (row && *row >= 0 && static_cast<size_t>(*row) < rowCount)
            checked[static_cast<size_t>(*row)] = true;
    }
    return checked;
}

std::string CheckedTypesText(const std::vector<bool>& checked) {
    std::string text;
    for (size_t i = 0; i < checked.size(); ++i)
        if (checked[i]) text += std::to_string(i) + ";";
    return text;
}

}  // namespace tramel
