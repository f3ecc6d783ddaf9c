// The Tramel program as it is called: answers the command line, runs "/import" without any window, and
// for everything else becomes the window program beside it. Only that one loads the window libraries: a
// headless run starts in half the time and works on a machine without a window system.
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "platform/BrowserLinkInstall.h"
#include "startup/CommandLine.h"
#include "startup/HeadlessImport.h"
#include "startup/Session.h"
#include "ui/Texts.h"

namespace {

constexpr const char* kWindowProgram = "Tramel-windows";
constexpr const char* kBrowserHelper = "tramel-browser-host";

// A program of the delivery beside this one.
std::filesystem::path Beside(const char* name, std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name;
}

// "--install-browser-link": the browsers learn where the extension's helper is.
int InstallBrowserLink() {
    std::error_code error;
    const std::filesystem::path helper = Beside(kBrowserHelper, error);
    if (error || !std::filesystem::exists(helper, error)) {
        std::cerr << "Tramel: the browser helper " << helper << " is missing\n";
        return tramel::kCannotStart;
    }
    const std::vector<tramel::BrowserHostManifest> manifests = tramel::BrowserHostManifests(helper);
    try {
        tramel::WriteBrowserHostManifests(manifests);
    } catch (const std::filesystem::filesystem_error& failure) {
        std::cerr << "Tramel: the browser link is not installed: " << failure.what() << "\n";
        return tramel::kCannotStart;
    }
    for (const tramel::BrowserHostManifest& manifest : manifests)
        std::cout << manifest.browser << ": " << manifest.file.string() << "\n";
    return 0;
}

// "/import": no window system is needed, so the run works from cron and over ssh.
int RunWithoutWindows(int argc, char** argv, tramel::CommandLine line) {
    using namespace tramel;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));
    try {
        Session session(std::move(line));
        return RunHeadlessImport(session, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "Tramel: start-up failed: " << error.what() << std::endl;
        return kCannotStart;
    }
}

// Replaces this process with the window program, with the same arguments (and so the same process for
// whoever started it); returns only when that cannot be done.
int BecomeWindowProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path program = Beside(kWindowProgram, error);
    if (!error) execv(program.c_str(), argv);
    std::cerr << "Tramel: the window program " << program
              << " cannot be started: " << (error ? error.message() : std::strerror(errno)) << std::endl;
    return tramel::kCannotStart;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tramel;
    // Past a file-size limit (ulimit -f) a write would end the program on the spot, losing the
    // diagnostics and the deferred work; ignored, it fails with EFBIG like a full disk, and the file is
    // given up with its reason. The window program inherits the setting across the exec below.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before any window system is needed, so that scripts can ask on a machine without one.
    CommandLine line = ParseCommandLine({argv + std::min(argc, 1), argv + argc});
    if (line.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!line.usageError.empty()) {
        std::cerr << "Tramel: " << line.usageError << "\n\n" << UsageText();
        return kCannotStart;
    }
    if (line.installBrowserLink) return InstallBrowserLink();
    if (line.Headless()) return RunWithoutWindows(argc, argv, std::move(line));
    return BecomeWindowProgram(argv);
}
