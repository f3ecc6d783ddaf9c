#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>

namespace tramel {

namespace fs = std::filesystem;

namespace {

fs::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path("/");
}

// An XDG base directory: the variable when it holds an absolute path, otherwise the default below home.
fs::path XdgDir(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    if (value && *value == '/') return value;
    return Home() / fallbackBelowHome;
}

// The folder `xdg-user-dir` names for `kind`; `fallback` below home when the tool is missing or names
// nothing but the home directory itself (its answer for an unset folder).
fs::path UserDir(const char* kind, const char* fallback) {
    QProcess process;
    process.start(QStringLiteral("xdg-user-dir"), {QString::fromLatin1(kind)});
    if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0) {
        std::string answer = process.readAllStandardOutput().trimmed().toStdString();
        if (!answer.empty() && answer.front() == '/' && fs::path(answer) != Home()) return answer;
    }
    return Home() / fallback;
}

}  // namespace

fs::path ConfigHome() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}
fs::path DataHome() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}
fs::path SettingsDir() {
    return ConfigHome() / "Marquil";
}
std::string ProgramDir() {
    return (DataHome() / "Tramel").string() + kPathSep;
}
fs::path TemplatesDir() {
    return UserDir("TEMPLATES", "Templates");
}
fs::path DesktopDir() {
    return UserDir("DESKTOP", "Desktop");
}
fs::path ProgramsMenuDir() {
    return DataHome() / "applications";
}

}  // namespace tramel
