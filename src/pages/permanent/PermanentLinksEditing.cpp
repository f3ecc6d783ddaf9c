#include "pages/permanent/PermanentLinksEditing.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>

#include "config/CheckForDatei.h"
#include "engine/LinkEntry.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"

namespace tramel {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsWholeNumber(std::string_view text) {
    return WholeNumber(text).has_value();
}

// Web addresses only: the scheme test takes "https://" like "http://", in any case.
bool IsWebAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == kPathSep;
}

int Message(const EditorSave& save, const std::string& text, MsgKind kind, int buttons = mbOK) {
    return save.prompter.MessageDialog(text, kind, save.language, buttons);
}

// The content range: empty, or the checked start (without sign, "from end" instead) and length.
std::optional<EditorField> NormalizeRange(LinkEditorFields& fields) {
    if (fields.range.empty() && fields.from.empty()) return std::nullopt;
    if (!IsWholeNumber(fields.range)) return EditorField::Range;
    if (fields.from.empty()) fields.from = "0";
    if (!IsWholeNumber(fields.from)) return EditorField::From;
    if (fields.from.front() == '-') {
        fields.from.erase(0, 1);
        fields.fromEnd = true;
    }
    return std::nullopt;
}

// The checks that need no question, in the order the user meets them.
EditorField FirstInvalidField(LinkEditorFields& fields, const EditorSave& save) {
    // The address is stored trimmed, so blanks pasted around it do not make it invalid.
    if (!IsWebAddress(Trimmed(fields.url))) {
        Message(save, InvalidUrlMessage(fields.url, save.language), MsgKind::Confirmation);
        return EditorField::URL;
    }
    if (fields.title.empty()) {
        Message(save, std::string(kNoTitleGiven.In(save.language)), MsgKind::Confirmation);
        return EditorField::Title;
    }
    if (!IsAbsolutePath(fields.save)) {
        Message(save, InvalidDirectoryMessage(fields.save, save.language), MsgKind::Confirmation);
        return EditorField::Save;
    }
    if (std::optional<EditorField> range = NormalizeRange(fields)) {
        Message(save, std::string(kInvalidContentRange.In(save.language)), MsgKind::Information);
        return *range;
    }
    return EditorField::None;
}

std::string LineOfFields(const LinkEditorFields& fields) {
    TPermanentLink link;
    std::string address = Trimmed(fields.url);
    if (const size_t query = address.find('?'); fields.post && query != std::string::npos)
        address.insert(query, "?");
    const bool login = !fields.user.empty() && !fields.password.empty();
    link.address = (login ? fields.user + ":" + fields.password + "|" : "") + address;
    link.referer = Trimmed(fields.referer);
    link.title = fields.title;
    link.pattern = Trimmed(fields.save);
    link.dateDir = Flag(fields.dateDir);
    link.overwrite = Flag(fields.overwrite);
    link.checkModified = Flag(fields.modified);
    if (!fields.from.empty() || !fields.range.empty())
        link.range = (fields.fromEnd ? "-" : "") + fields.from + "|" + fields.range;
    link.level = std::to_string(fields.level);
    if (fields.level > 0 && !fields.mustContain.empty()) link.level += "|" + fields.mustContain;
    link.thumbnails = Flag(fields.thumbs);
    return WritePermanentLink(link);
}

bool Stored(const EditorSave& save, const PermanentSection& changed) {
    try {
        SavePermanentLinks(save.configFileName, changed);
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        Message(save, std::string(kPermanentListNotSaved.In(save.language)) + error.what(), MsgKind::Error);
        return false;
    }
}

}  // namespace

LinkEditorFields EditorFieldsOfLine(std::string_view plainLine) {
    const TPermanentLink link = ReadPermanentLink(plainLine);
    LinkEditorFields fields;
    std::string address = link.address;
    if (std::optional<AddressLogin> login = SplitLogin(address)) {
        fields.user = login->user;
        fields.password = login->password;
        address = login->url;
    }
    if (const size_t post = address.find("??"); post != std::string::npos) {
        address.erase(post, 1);
        fields.post = true;
    }
    fields.url = address;
    fields.title = link.title;
    fields.referer = link.referer;
    fields.save = link.pattern;
    fields.dateDir = link.dateDir == "1";
    fields.overwrite = link.overwrite == "1";
    fields.modified = link.checkModified == "1";
    if (!link.range.empty()) {
        fields.from = GetField(link.range, "|", "\"", 0);
        fields.range = GetField(link.range, "|", "\"", 1);
        if (!fields.from.empty() && fields.from.front() == '-') {
            fields.from.erase(0, 1);
            fields.fromEnd = true;
        }
    }
    const std::optional<long long> level = WholeNumber(link.level.substr(0, link.level.find('|')));
    fields.level = static_cast<int>(std::clamp(level.value_or(0), 0LL, 3LL));
    if (const size_t bar = link.level.find('|'); bar != std::string::npos)
        fields.mustContain = link.level.substr(bar + 1);
    fields.thumbs = link.thumbnails == "1";
    return fields;
}

LinkEditorFields NewEditorFields(const LinkEditorFields& previous, const TConfiguration& config,
                                 const std::string& downloadDir) {
    LinkEditorFields fields;
    fields.level = previous.level;
    fields.mustContain = previous.mustContain;
    fields.thumbs = previous.thumbs;
    fields.post = previous.post;
    fields.save = previous.save.empty() ? downloadDir : previous.save;
    fields.modified = config.CheckModified;
    fields.overwrite = config.Overwrite;
    fields.dateDir = config.SaveDateDir;
    return fields;
}

std::string NameClashes(const PermanentSection& permanent, size_t tag, std::string_view url,
                        std::string_view pattern) {
    const std::string mine = SternForJoker(pattern, FileNameOfURL(url, "document.htm"));
    std::string clashes;
    for (size_t j = 0; j < permanent.lines.size(); ++j) {
        if (j == tag || permanent.lines[j].empty()) continue;
        const TPermanentLink other = ReadPermanentLink(permanent.lines[j]);
        if (JokerPatternsClash(mine,
                               SternForJoker(other.pattern, FileNameOfURL(other.address, "document.htm"))))
            clashes += "\r\n( " + other.title + " :\r\n     " + other.pattern + " )";
    }
    return clashes;
}

EditorField SaveEditedLink(LinkEditorFields& fields, size_t tag, const EditorSave& save) {
    LinkEditorFields checked = fields;
    if (EditorField invalid = FirstInvalidField(checked, save); invalid != EditorField::None) {
        fields = checked;
        return invalid;
    }
    if (std::string clashes = NameClashes(save.permanent, tag, fields.url, fields.save); !clashes.empty()) {
        const int answer =
            Message(save, NameClashMessage(clashes, save.language), MsgKind::Confirmation, mbOK | mbCancel);
        if (answer != mrOk) return EditorField::Save;
    }
    if (!checkForDatei(save.configFileName, save.prompter, save.language)) return EditorField::Save;
    PermanentSection changed = save.permanent;
    if (tag >= changed.lines.size()) changed.lines.resize(tag + 1);
    changed.lines[tag] = ProtectPermanentLogin(LineOfFields(checked), save.secrets);
    if (!Stored(save, changed)) return EditorField::Save;
    save.permanent = std::move(changed);
    fields = checked;
    return EditorField::None;
}

void DeletePermanentRows(PermanentSection& permanent, std::vector<size_t> rows) {
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (size_t row : rows) {
        if (row >= permanent.lines.size()) continue;
        permanent.lines.erase(permanent.lines.begin() + static_cast<std::ptrdiff_t>(row));
        if (row < permanent.inactiveFlags.size()) permanent.inactiveFlags.erase(row, 1);
    }
}

ActivationState ActivationOf(const PermanentSection& permanent, const std::vector<size_t>& rows) {
    if (rows.empty()) return ActivationState::Disabled;
    size_t inactive = 0;
    for (size_t row : rows)
        if (row < permanent.inactiveFlags.size() && permanent.inactiveFlags[row] == 'i') ++inactive;
    if (inactive == 0) return ActivationState::Checked;
    return inactive == rows.size() ? ActivationState::Unchecked : ActivationState::Grayed;
}

void SetActivation(PermanentSection& permanent, const std::vector<size_t>& rows, bool active) {
    if (permanent.inactiveFlags.size() < permanent.lines.size())
        permanent.inactiveFlags.resize(permanent.lines.size(), 'a');
    for (size_t row : rows)
        if (row < permanent.inactiveFlags.size()) permanent.inactiveFlags[row] = active ? 'a' : 'i';
}

}  // namespace tramel
