#pragma once
// What the permanent-link windows do to the list, apart from showing it: the editor's fields of a line
// and the line of its fields with the checks before saving, deleting rows, and (de)activating them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "platform/SecretStore.h"
#include "ui/Prompter.h"

namespace tramel {

// The editor's contents.
struct LinkEditorFields {
    std::string url, title, referer, save, user, password, from, range, mustContain;
    bool post = false, modified = false, dateDir = true, overwrite = false, fromEnd = false, thumbs = false;
    int level = 0;
    bool operator==(const LinkEditorFields&) const = default;
};

// The fields of a line (passwords in the clear) as the editor opens it.
LinkEditorFields EditorFieldsOfLine(std::string_view plainLine);
// The fields of a new line: the address, referer, title, login and range cleared, the three boxes from
// the configuration; level, filter, thumbnails, POST and save path kept from the last edit, the save
// path set to the download directory when empty.
LinkEditorFields NewEditorFields(const LinkEditorFields& previous, const TConfiguration& config,
                                 const std::string& downloadDir);

// The field a failed save puts the focus into.
enum class EditorField { None, URL, Title, Save, From, Range };

struct EditorSave {
    PermanentSection& permanent;  // stored lines
    Prompter& prompter;
    SecretStore& secrets;
    char language;
    std::string configFileName;
};

// Checks the fields, asks about a name clash, and stores them as line `tag` with the whole list
// written to the configuration file. `fields` take the normalized range ("-200" becomes "200" from the
// end, an empty start "0"). Returns the field to focus on failure (the list then stays as it was), or
// None when saved.
EditorField SaveEditedLink(LinkEditorFields& fields, size_t tag, const EditorSave& save);

// The text collected for the lines other than `tag` whose stored versions could mix with those of a
// line saving `url` under `pattern`; empty when none.
std::string NameClashes(const PermanentSection& permanent, size_t tag, std::string_view url,
                        std::string_view pattern);

// Removes the lines of `rows` with their letters, so the letters of the others stay with them.
void DeletePermanentRows(PermanentSection& permanent, std::vector<size_t> rows);

// The "activated" box for the selected rows.
enum class ActivationState { Disabled, Checked, Grayed, Unchecked };
ActivationState ActivationOf(const PermanentSection& permanent, const std::vector<size_t>& rows);
// The letters of `rows` set to "a" or "i", the letters first completed to the list's length.
void SetActivation(PermanentSection& permanent, const std::vector<size_t>& rows, bool active);

}  // namespace tramel
