#pragma once
// What an import from the browser asks of the running web browser. The browser link implements it;
// where no browser answers, every call fails and the import takes its failure path.
#include <string>

namespace tramel {

class BrowserPages {
public:
    virtual ~BrowserPages() = default;
    // The address and title of the page the browser shows; false when the browser does not answer.
    virtual bool CapURL(std::string& url, std::string& title) = 0;
    // Has the browser save the page it shows into `file`; true once the file is complete.
    virtual bool BrowserSavePage(const std::string& file) = 0;
};

// No browser to talk to: the import from the browser reports that it found no address.
class NoBrowserPages : public BrowserPages {
public:
    bool CapURL(std::string&, std::string&) override { return false; }
    bool BrowserSavePage(const std::string&) override { return false; }
};

}  // namespace tramel
