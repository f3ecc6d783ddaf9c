// The browser's helper: the browser starts it for the Tramel extension (the host manifests that
// "Tramel --install-browser-link" writes name it) and ends it by closing its input. It serves the browser
// link for as long as the browser runs. What goes wrong goes to standard error, which the browser keeps
// in its own log.
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/BrowserHost.h"
#include "platform/BrowserHostNames.h"
#include "platform/DropHandover.h"

int main(int argc, char** argv) {
    using namespace tramel;
    QCoreApplication app(argc, argv);
    const auto log = [](const std::string& why) { std::cerr << "Tramel " << why << std::endl; };
    std::error_code error;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "Tramel";
    DropHandover handover(DropHandoverContext{{program.string()}, log});
    BrowserHostContext context;
    context.services = BrowserServiceNamesOf(getppid());
    context.diagnostic = log;
    context.handOver = [&handover](const std::string& links) { handover.Send(links); };
    context.ended = [] { QCoreApplication::exit(0); };
    BrowserHost host(std::move(context));
    std::string why;
    if (!host.Start(why)) {
        std::cerr << "Tramel browser helper: " << why << std::endl;
        return 1;
    }
    return QCoreApplication::exec();
}
