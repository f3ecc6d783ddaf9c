/*
 * Edits the file-type table of a configuration on behalf of its window: checking, adding,
 * confirming, cancelling and deleting rows. Three lists must stay in step: the rows, their check
 * marks and the patterns built from both, so each change to the table ends by rebuilding them. A
 * new row starts out empty; confirming fills it and stores it, cancelling removes it. The built-in
 * rows at the top can be checked but neither changed nor deleted.
 */
#include "config/FileTypeRows.h"

#include <algorithm>

#include "config/ConfigSave.h"
#include "config/FileTypes.h"
#include "engine/text/StrDiv.h"
#include "ui/Texts.h"

namespace tramel {

namespace {

constexpr Bilingual kNoneChecked{
    "To extract some files -\r\nat least one entry has to be checked!",
    "Um Dateitypen zu extrahieren,\r\nmuß mindestens ein Eintrag angekreuzt sein!"};
constexpr Bilingual kTableFull{"The maximum number of entries (16) has been reached!",
                               "Es sind nur max. 16 Einträge möglich!"};
constexpr Bilingual kBuiltInNotDeleted{"The first three items cannot be deleted!",
                                       "Die ersten drei Dateitypen können nicht gelöscht werden!"};
constexpr Bilingual kReallyDelete{
    "Really delete this entry?\r\nThis may also cause changes to other Tramel-configurations!",
    "Eintrag wirklich löschen?\r\nDies wirkt sich auch auf andere Tramel-Konfigurationen aus!"};
constexpr Bilingual kBuiltInNotChanged{"The first three items cannot be changed!",
                                       "Die ersten drei Dateitypen können nicht geändert werden!"};
constexpr Bilingual kGiveName{"Please give a name!", "Bitte geben Sie einen Namen an!"};
constexpr Bilingual kGiveType{"Please give a filetype!", "Bitte geben Sie einen Dateityp an!"};

void Inform(const Bilingual& text, Prompter& prompter, char lang) {
    prompter.MessageDialog(std::string(text.In(lang)), MsgKind::Information, lang, mbOK);
}

// Rows without a mark yet get an unchecked one, and surplus marks are dropped, before the patterns
// are built.
void RefreshSelectedPatterns(TConfiguration& config) {
    config.CheckedTypes.resize(config.FileTypes.size(), false);
    config.SelectedPatterns = BuildSelectedPatterns(config.FileTypes, config.CheckedTypes);
}

bool IsBuiltIn(std::size_t row) {
    return row < kBuiltInFileTypes;
}

// The check marks move with their rows, so a deleted row's patterns stop filtering.
void EraseRow(TConfiguration& config, std::size_t row) {
    // Brings the marks to the table's length first; with a shorter list the erase below would
    // point past its end. The caller has to pass a valid row.
    RefreshSelectedPatterns(config);
    const auto at = static_cast<std::ptrdiff_t>(row);
    config.FileTypes.erase(config.FileTypes.begin() + at);
    config.CheckedTypes.erase(config.CheckedTypes.begin() + at);
    RefreshSelectedPatterns(config);
}

}  // namespace

std::string FileTypeName(const std::string& row) {
    return GetField(row, "|", "\"", 0);
}

std::string FileTypePatterns(const std::string& row) {
    return GetField(row, "|", "\"", 1);
}

// A row outside the table changes no mark. The warning comes after the change and does not undo
// it, so a configuration may be left with nothing checked.
void CheckFileType(TConfiguration& config, std::size_t row, bool checked, Prompter& prompter, char lang) {
    RefreshSelectedPatterns(config);
    if (row < config.CheckedTypes.size()) config.CheckedTypes[row] = checked;
    RefreshSelectedPatterns(config);
    if (std::none_of(config.CheckedTypes.begin(), config.CheckedTypes.end(), [](bool b) { return b; }))
        prompter.MessageDialog(std::string(kNoneChecked.In(lang)), MsgKind::Warning, lang, mbOK);
}

// The limit counts the built-in rows as well. The new row is empty and unchecked, so it has no
// name or patterns until it is confirmed.
bool AddFileTypeRow(TConfiguration& config, Prompter& prompter, char lang) {
    if (config.FileTypes.size() >= kMaxFileTypes) {
        Inform(kTableFull, prompter, lang);
        return false;
    }
    config.FileTypes.emplace_back();
    RefreshSelectedPatterns(config);
    return true;
}

// True only when the row is gone. A row outside the table is refused silently, a built-in one with
// a message. The settings store is not touched here; the shorter list reaches it when the
// configuration is saved.
bool DeleteFileTypeRow(TConfiguration& config, std::size_t row, Prompter& prompter, char lang) {
    if (row >= config.FileTypes.size()) return false;
    if (IsBuiltIn(row)) {
        Inform(kBuiltInNotDeleted, prompter, lang);
        return false;
    }
    if (prompter.MessageDialog(std::string(kReallyDelete.In(lang)), MsgKind::Warning, lang,
                               mbYes | mbCancel) != mrYes)
        return false;
    EraseRow(config, row);
    return true;
}

RowEdit ConfirmFileTypeRow(TConfiguration& config, std::size_t row, const std::string& name,
                           const std::string& patterns, SettingsStore& store, Prompter& prompter, char lang) {
    // Tested before the name and type, so the table is indexed and the key computed only for an
    // existing user row.
    if (IsBuiltIn(row) || row >= config.FileTypes.size()) {
        Inform(kBuiltInNotChanged, prompter, lang);
        return RowEdit::Refused;
    }
    if (name.empty()) {
        Inform(kGiveName, prompter, lang);
        return RowEdit::NoName;
    }
    if (patterns.empty()) {
        Inform(kGiveType, prompter, lang);
        return RowEdit::NoType;
    }
    config.FileTypes[row] = name + "|" + patterns;
    // User rows are numbered from 0 in the store: with three built-in rows, row 4 goes under the
    // key "1". Without the check above, the subtraction would wrap for a built-in row.
    try {
        store.WriteString(kSettingsFileTypesSection, std::to_string(row - kBuiltInFileTypes),
                          config.FileTypes[row]);
    } catch (const std::filesystem::filesystem_error&) {
        // The row stays in the table; the next "Save CFG" writes it again.
        prompter.MessageDialog(SaveFailureMessage(lang), MsgKind::Error, lang, mbOK);
    }
    // Also reached after a failed write, so the result is Saved and the new patterns apply at
    // once.
    RefreshSelectedPatterns(config);
    return RowEdit::Saved;
}

// Only a row that is still empty, as adding leaves it, is removed. Cancelling the edit of a filled
// row returns false and keeps its text.
bool CancelFileTypeRow(TConfiguration& config, std::size_t row) {
    if (row >= config.FileTypes.size() || !config.FileTypes[row].empty()) return false;
    EraseRow(config, row);
    return true;
}

}  // namespace tramel
