/*
 * Decides whether a configuration path can be used, and offers to create its missing directory.
 * The path is cut after its last separator, and the user is asked only when neither the path nor
 * that directory exists. File system errors are taken as "not there" instead of being thrown, so
 * they lead to the question or to the error message.
 */
#include "config/CheckForDatei.h"

#include <filesystem>

#include "platform/Paths.h"
#include "ui/Texts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

std::string CreateQuestion(const std::string& path, char lang) {
    if (IsGerman(lang))
        return "Tramel wurde mit einem Parameter gestartet, der auf eine Konfigurationsdatei verweist, deren "
               "Verzeichnis-Pfad nicht existiert\r\n( " +
               path + " ).\r\nSoll der nicht existierende Verzeichnisbaum automatisch erstellt werden?";
    return "Tramel was started with a parameter that points to an configuration-file whose directory-path "
           "does "
           "not exist\r\n( " +
           path + " ).\r\nDo You want to create the not existing tree of directories automatically?";
}

std::string NotCreatedMessage(const std::string& directory, char lang) {
    if (IsGerman(lang)) return "Das Verzeichnis\r\n'" + directory + "'\r\nkonnte nicht erstellt werden!";
    return "Directory\r\n'" + directory + "'\r\ncould not be created!";
}

// The directory part of a path, up to and including its last separator.
std::string DirectoryOf(const std::string& path) {
    size_t sep = path.rfind(kPathSep);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

// An empty name comes from a path without a separator: "a.trc" gives "", which stands for the
// current directory, while "cfg/a.trc" gives "cfg/".
bool IsDirectory(const std::string& directory) {
    std::error_code ec;
    return fs::is_directory(directory.empty() ? fs::path(".") : fs::path(directory), ec);
}

}  // namespace

bool checkForDatei(const std::string& path, Prompter& prompter, char lang) {
    std::error_code ec;
    std::string directory = DirectoryOf(path);
    if (fs::exists(path, ec) || IsDirectory(directory)) return true;
    if (prompter.MessageDialog(CreateQuestion(path, lang), MsgKind::Confirmation, lang, mbYes | mbNo) !=
        mrYes)
        return false;
    // The error code is not looked at; the check that follows decides, so a directory that
    // something else created in the meantime also counts as success.
    fs::create_directories(directory, ec);
    if (IsDirectory(directory)) return true;
    prompter.MessageDialog(NotCreatedMessage(directory, lang), MsgKind::Error, lang, mbOK);
    return false;
}

}  // namespace tramel
