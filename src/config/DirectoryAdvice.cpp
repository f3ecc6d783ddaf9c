/*
 * Looks into a chosen download directory and shows at most one warning about what it finds. Two
 * marker files are tested first, because a directory holding them is also not empty and the more
 * specific text should win. Nothing is returned or changed, and the checks themselves do not
 * report file system errors.
 */
#include "config/DirectoryAdvice.h"

#include <filesystem>

#include "ui/Texts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kUsedByAnother{
    "The choosen directory is probably used by another Tramel-Configuration for saving data. When two or "
    "more of the Tramel-Configurations use the same download-directory - possibly some errors will occur. "
    "Please choose another directory! (also avoid choosing a subdirectory of an existing "
    "download-directory! )",
    "Das gewählte Verzeichnis wird wahrscheinlich schon von einer anderen Tramel-Konfiguration als "
    "Download-Verzeichnis genutzt. Wenn mehrere Tramel-Konfigurationen das gleiche Download-Verzeichnis "
    "nutzen, kann dies zu Komplikationen führen. Bitte wählen Sie ein anderes Verzeichnis, es sollte auch "
    "kein Unterverzeichnis eines bestehenden Download-Verzeichnis sein."};
constexpr Bilingual kNotEmpty{
    "The choosen directory is not empty. It is recommended to use an\r\ndirectory which contains no files "
    "or sub-directories.",
    "Das gewählte Verzeichnis ist nicht leer. Es empfiehlt sich,\r\nzum Download ein Verzeichnis zu wählen, "
    "das keine\r\nDateien und Unterverzeichnisse enthält."};

// An error while looking, such as a missing right, reads as "not there".
bool Holds(const fs::path& dir, const char* name) {
    std::error_code ec;
    return fs::exists(dir / name, ec);
}

// Compares the first position with the end iterator, so one entry is enough to answer. A directory
// that is missing or cannot be opened also yields the end iterator and counts as empty, so a
// folder still to be created brings no warning.
bool IsEmptyDirectory(const fs::path& dir) {
    std::error_code ec;
    return fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

}  // namespace

// A folder with "all.htm" and ten other files gets the first warning only; one with just
// "notes.txt" gets the second.
void AdviseOnDownloadDirectory(const std::string& dir, Prompter& prompter, char lang) {
    const fs::path folder(dir);
    if (Holds(folder, "import.log") || Holds(folder, "all.htm"))
        prompter.MessageDialog(std::string(kUsedByAnother.In(lang)), MsgKind::Warning, lang, mbOK);
    else if (!IsEmptyDirectory(folder))
        prompter.MessageDialog(std::string(kNotEmpty.In(lang)), MsgKind::Warning, lang, mbOK);
}

}  // namespace tramel
