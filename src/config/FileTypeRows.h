#pragma once
// What the user does to the file-type table in the configuration window: checking rows, adding,
// deleting and editing them. The three built-in rows can be checked but never changed.
#include <cstddef>
#include <string>

#include "config/Configuration.h"
#include "platform/SettingsStore.h"
#include "ui/Prompter.h"

namespace tramel {

// Sets the check mark of `row` and rebuilds the selected patterns. When no row is left checked the user
// is told that at least one is needed; nothing is checked for them.
void CheckFileType(TConfiguration& config, std::size_t row, bool checked, Prompter& prompter, char lang);

// Appends an empty row; refused with a message when the table is full. True when a row was added.
bool AddFileTypeRow(TConfiguration& config, Prompter& prompter, char lang);

// Removes `row` after the user confirmed; a built-in row is refused with a message. True when removed.
bool DeleteFileTypeRow(TConfiguration& config, std::size_t row, Prompter& prompter, char lang);

enum class RowEdit { Refused, NoName, NoType, Saved };

// Takes the editor's name and patterns into `row`. A built-in row is refused, an empty name or an
// empty type text is asked for again; otherwise the row is written to the program-wide store at once
// (user row n under the value name n) and the selected patterns are rebuilt.
RowEdit ConfirmFileTypeRow(TConfiguration& config, std::size_t row, const std::string& name,
                           const std::string& patterns, SettingsStore& store, Prompter& prompter, char lang);

// The editor was cancelled: a row still empty (added and never confirmed) is removed. True when removed.
bool CancelFileTypeRow(TConfiguration& config, std::size_t row);

// The display name and the patterns of a row.
std::string FileTypeName(const std::string& row);
std::string FileTypePatterns(const std::string& row);

}  // namespace tramel
