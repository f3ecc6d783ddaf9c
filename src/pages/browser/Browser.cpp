#include "pages/browser/Browser.h"

#include "config/ProgramSettings.h"
#include "pages/browser/BrowserTexts.h"
#include "platform/Ascii.h"
#include "platform/Shell.h"

namespace tramel {

Browser::Browser(BrowserContext context) : context_(std::move(context)) {
    if (!context_.start) context_.start = StartDetached;
    if (!context_.associatedProgram) context_.associatedProgram = GetAssociatedProgram;
    if (!context_.desktopBrowser) context_.desktopBrowser = DefaultWebBrowser;
}

bool Browser::CapURL(std::string& url, std::string& title) {
    BrowserLink link(hooks(), context_.limits);
    setUp(link);
    return link.GetWindowInfo(url, title);
}

bool Browser::BrowserSavePage(const std::string& file) {
    BrowserLink link(hooks(), context_.limits);
    setUp(link);
    return link.SavePageAs(file);
}

bool Browser::BrowserOpenHTML(const std::string& address) {
    BrowserLink link(hooks(), context_.limits);
    setUp(link);
    link.addressToOpen = address;
    startFailed_ = false;
    // A browser may refuse pages of the disk from the link (its extensions cannot open "file:"
    // addresses): such a page goes on its command line instead, as for a browser that is not running.
    openingLocalPage_ = StartsWithNoCase(address, "file:");
    localPageRefused_ = false;
    const bool opened = link.OpenURL(address);
    openingLocalPage_ = false;
    if (opened) return true;
    if (localPageRefused_) {
        startNewBrowser(address);
        return true;
    }
    // A setting that names no program that runs (a typo) is told like a missing one, not passed over.
    if (startFailed_) noBrowser(kSelectValidBrowser, MsgKind::Confirmation);
    return false;
}

void Browser::startNewBrowser(const std::string& address) {
    std::string program = browserProgram();
    if (program.empty()) program = context_.associatedProgram("htm");
    if (!startWith(program, address)) noBrowser(kSelectValidBrowser, MsgKind::Confirmation);
}

void Browser::StartBrowser(const std::string& address) {
    if (!startWith(context_.associatedProgram("htm"), address))
        tell(std::string(kNoAssociatedBrowser.In(context_.lang)), MsgKind::Warning);
}

std::string Browser::browserProgram() const {
    if (!context_.program.Browser.empty()) return context_.program.Browser;
    return context_.desktopBrowser();
}

void Browser::setUp(BrowserLink& link) const {
    link.serviceApplication = browserProgram();
    link.browserPath = link.serviceApplication;
}

void Browser::noBrowser(const Bilingual& message, MsgKind kind) {
    tell(std::string(message.In(context_.lang)), kind);
    if (context_.showBrowserSetting) context_.showBrowserSetting();
}

BrowserLinkHooks Browser::hooks() {
    BrowserLinkHooks hooks;
    hooks.errorBox = [this](BrowserLinkError error, const std::string& code) {
        switch (error) {
            case BrowserLinkError::NoBrowserSelected:
                noBrowser(kBrowserNotSelected, MsgKind::Error);
                break;
            case BrowserLinkError::CouldNotOpenLink:
                tell(std::string(kBrowserLinkNotOpened.In(context_.lang)), MsgKind::Error);
                break;
            case BrowserLinkError::ErrorReply:
                if (openingLocalPage_) {
                    localPageRefused_ = true;
                    note("browser: the local page was refused (" + code +
                         "), a new browser is started with it");
                    break;
                }
                tell(BrowserErrorReplyText(code, context_.lang), MsgKind::Error);
                break;
        }
    };
    hooks.diagnostic = [this](const std::string& why) { note(why); };
    hooks.start = [this](const std::vector<std::string>& arguments, std::string& why) {
        const bool started = context_.start(arguments, why);
        startFailed_ = startFailed_ || !started;
        return started;
    };
    return hooks;
}

bool Browser::startWith(const std::string& program, const std::string& address) {
    if (!IsViewableAddress(address)) {
        // Not a message: the address came from a page, a skin or a file, not from the user.
        note("browser: not started for the address " + address);
        return true;
    }
    std::vector<std::string> arguments = SplitDesktopCommand(program);
    if (arguments.empty()) return false;
    arguments.push_back(address);  // one argument, whatever blanks or quotes it holds
    std::string why;
    if (context_.start(arguments, why)) return true;
    note("browser: " + why);
    return false;
}

void Browser::tell(const std::string& text, MsgKind kind) {
    DialogOptions options;
    options.unattended = mrOk;  // a note, nothing to decide
    context_.prompter.MessageDialog(text, kind, context_.lang, mbOK, options);
}

void Browser::note(const std::string& why) const {
    if (context_.errormessage) context_.errormessage(why);
}

}  // namespace tramel
