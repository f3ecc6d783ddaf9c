#include "platform/Shell.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "platform/Ascii.h"
#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// xdg-mime only reads a few small files; a desktop that takes longer has no answer for us.
constexpr int kQueryLimitMs = 3000;
// A desktop entry is a few kilobytes; a longer line is not one of its keys.
constexpr size_t kLongestEntryLine = 64 * 1024;

QString FromBytes(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The desktop file id that `program` with `arguments` prints (xdg-mime, xdg-settings); empty when it
// does not answer in time or names something else than one desktop file.
std::string DesktopIdFrom(const QString& program, const QStringList& arguments) {
    QProcess query;
    query.start(program, arguments);
    if (!query.waitForFinished(kQueryLimitMs)) {
        query.kill();
        query.waitForFinished(kQueryLimitMs);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
    const QByteArray answer = query.readAllStandardOutput().trimmed();
    const std::string id = answer.toStdString();
    // A file id is one file name; anything else is not looked up.
    if (id.empty() || id.find('/') != std::string::npos || !id.ends_with(".desktop")) return {};
    return id;
}

// The desktop file id of the default application for `mimeType`, as xdg-mime reports it.
std::string DefaultDesktopId(const QString& mimeType) {
    return DesktopIdFrom(QStringLiteral("xdg-mime"),
                         {QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

// The directories that hold desktop entries, the user's first.
std::vector<fs::path> ApplicationDirs() {
    std::vector<fs::path> dirs{DataHome() / "applications"};
    const char* shared = getenv("XDG_DATA_DIRS");
    const std::string list = shared && *shared ? shared : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further colon the end is the list's length, and `start` then passes it and
        // ends the loop. "/a:/b" gives 0 to 2, then 3 to 5, then stops at 6. Empty and relative
        // parts are skipped.
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') dirs.push_back(fs::path(dir) / "applications");
        start = end + 1;
    }
    return dirs;
}

// The Exec key of the main group of the desktop entry `file`; empty when it has none.
std::string ExecOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool inMainGroup = false;
    // An overlong line ends the search, as if the entry had no Exec key.
    while (std::getline(in, line) && line.size() < kLongestEntryLine) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('[')) {
            // Other groups, such as those for extra actions, can have an Exec key of their own,
            // which must not be taken for the main one.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.starts_with("Exec")) {
            const std::string_view rest = Trim(std::string_view(line).substr(4), " \t", " \t");
            // A longer key that merely begins with "Exec" leaves letters before the "=" and is
            // passed over.
            if (rest.starts_with('=')) return std::string(Trim(rest.substr(1), " \t", " \t"));
        }
    }
    return {};
}

// The command of the desktop entry `id`, without its field codes; empty when there is no such entry.
std::string CommandOfDesktopId(const std::string& id) {
    if (id.empty()) return {};
    for (const fs::path& dir : ApplicationDirs()) {
        std::error_code error;
        if (fs::is_regular_file(dir / id, error)) return WithoutFieldCodes(ExecOf(dir / id));
    }
    return {};
}

}  // namespace

std::vector<std::string> SplitDesktopCommand(std::string_view command) {
    std::vector<std::string> arguments;
    std::string current;
    // `inArgument` is kept apart from `current` so that a pair of quotes with nothing inside still
    // yields an empty argument. Quotes may also open in mid-argument: a"b c"d is the single
    // argument "ab cd".
    bool inArgument = false, quoted = false;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                // A backslash at the very end has nothing to protect and is kept itself.
                if (c == '\\' && i + 1 < command.size()) ++i;
                current += command[i];
            }
        } else if (c == ' ' || c == '\t') {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == '"')
                quoted = true;
            else
                current += c;
        }
    }
    if (quoted) return arguments;  // the unclosed argument is not guessed at
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

std::string QuotedCommandArgument(std::string_view argument) {
    if (argument.find_first_of(" \t\"\\$`") == std::string_view::npos) return std::string(argument);
    std::string quoted = "\"";
    for (char c : argument) {
        // These are the characters SplitDesktopCommand unescapes: a "b becomes "a \"b" and is read
        // back unchanged.
        if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string WithoutFieldCodes(std::string_view exec) {
    std::string result;
    for (size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 >= exec.size()) {
            result += exec[i];
        } else if (exec[++i] == '%') {
            result += '%';
        }
    }
    return std::string(Trim(result, "", " \t"));
}

bool IsViewableAddress(std::string_view address) {
    // The scheme has to stand at the very start, so text beginning with "-" or a blank is refused.
    for (std::string_view scheme : {"http://", "https://", "ftp://", "file:"})
        if (StartsWithNoCase(address, scheme)) return true;
    return false;
}

bool StartDetached(const std::vector<std::string>& arguments, std::string& why) {
    if (arguments.empty() || arguments.front().empty()) {
        why = "no program to start";
        return false;
    }
    QStringList rest;
    for (size_t i = 1; i < arguments.size(); ++i) rest << FromBytes(arguments[i]);
    if (QProcess::startDetached(FromBytes(arguments.front()), rest)) return true;
    why = "could not start " + arguments.front();
    return false;
}

std::string GetAssociatedProgram(const std::string& ext) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(FromBytes("x." + ext), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) return {};
    return CommandOfDesktopId(DefaultDesktopId(type.name()));
}

std::string DefaultWebBrowser() {
    const std::string id = DesktopIdFrom(QStringLiteral("xdg-settings"),
                                         {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (std::string command = CommandOfDesktopId(id); !command.empty()) return command;
    return CommandOfDesktopId(DefaultDesktopId(QStringLiteral("x-scheme-handler/http")));
}

}  // namespace tramel
