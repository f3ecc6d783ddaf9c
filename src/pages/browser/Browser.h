#pragma once
// The program's side of the user's web browser: the import asks it which page it shows and has it save
// that page; reports and other pages are opened in it; a new browser process is started for an address.
// Every conversation is set up from the browser setting and lives for one call.
#include <functional>
#include <string>
#include <vector>

#include "pages/browser/BrowserPages.h"
#include "platform/BrowserLink.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

namespace tramel {

struct TProgramSettings;

struct BrowserContext {
    const TProgramSettings& program;  // the browser setting
    Prompter& prompter;
    const char& lang;  // the language of the moment
    std::function<void(const std::string&)> errormessage{};
    BrowserLinkLimits limits{};
    // Starts a program from its arguments; unset, a detached process.
    std::function<bool(const std::vector<std::string>& arguments, std::string& why)> start{};
    // The desktop's program for files with an extension; unset, GetAssociatedProgram.
    std::function<std::string(const std::string& ext)> associatedProgram{};
    // The desktop's default web browser, used while the browser setting is empty; unset,
    // DefaultWebBrowser.
    std::function<std::string()> desktopBrowser{};
    // Shows the user where the browser setting is made, after he was told there is no browser.
    std::function<void()> showBrowserSetting{};
};

class Browser : public BrowserPages {
public:
    explicit Browser(BrowserContext context);

    // The address and title of the page the running browser shows.
    bool CapURL(std::string& url, std::string& title) override;
    // Has the running browser save the page it shows into `file`.
    bool BrowserSavePage(const std::string& file) override;
    // Opens `address` in the running browser (started with it when none answers, or when it refuses a
    // page of the disk).
    bool BrowserOpenHTML(const std::string& address);
    // A new browser process for `address`: the configured browser, else the desktop's one for ".htm".
    void startNewBrowser(const std::string& address);
    // A new browser process for `address` with the desktop's program for ".htm" files.
    void StartBrowser(const std::string& address);

private:
    // The browser setting, or the desktop's web browser while the setting is empty.
    std::string browserProgram() const;
    void setUp(BrowserLink& link) const;
    // Says that there is no browser to start and shows where one is chosen.
    void noBrowser(const Bilingual& message, MsgKind kind);
    BrowserLinkHooks hooks();
    // Starts `program` with `address` as its one further argument; false when there is no program or it
    // could not be started. An address no browser is started for is refused without a message.
    bool startWith(const std::string& program, const std::string& address);
    void tell(const std::string& text, MsgKind kind);
    void note(const std::string& why) const;

    BrowserContext context_;
    bool startFailed_ = false;       // the browser program could not be started during the current call
    bool openingLocalPage_ = false;  // the current open asks for a page of the disk
    bool localPageRefused_ = false;  // ... and the browser answered it with an error
};

}  // namespace tramel
