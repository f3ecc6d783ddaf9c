#pragma once
// The single-file loader for one-off downloads outside the work lists (a skin, the online message):
// it waits for its one request while the event loop keeps running, and shows its progress in the
// load window.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/FtpTransfer.h"

namespace tramel {

class CookieJar;
class CookieJars;
class CurlMulti;
class Prompter;
struct HttpRequest;
struct TConfiguration;

// The load window (`TDownloadform2`): address and status labels, a progress bar and a cancel button.
class LoadWindow {
public:
    virtual ~LoadWindow() = default;
    // Shows the window with `caption`, the address label `url`, the status "connecting.." and an empty
    // bar; `onCancel` is what its cancel button does.
    virtual void Open(const std::string& caption, const std::string& url, std::function<void()> onCancel) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    // Hides the window and clears its caption.
    virtual void Close() = 0;
};

class NetLoader {
public:
    // `cookies`: the running imports' jars, which a file loaded into an import's directory goes with.
    NetLoader(CurlMulti& multi, const TConfiguration& config, LoadWindow& window, Prompter& prompter,
              char lang, FtpSettings ftpSettings = {}, const CookieJars* cookies = nullptr);
    ~NetLoader();

    // Loads an http(s) or ftp address into `path` with the load window (an ftp address ending in "/"
    // gives the directory's listing); on failure the user is told (unless the download was cancelled)
    // and the result is false. Over http it goes with the cookies of the import whose directory holds
    // `path`, else with those of the CookieFile setting; what the server sets is kept for its redirects.
    bool loadFileFromNet(const std::string& url, const std::string& referer, const std::string& caption,
                         const std::string& path);
    // Loads an http(s) address into memory (an address with "??" is posted); the window and a failure
    // message appear only when a caption is given. An answer larger than `maxBytes` (or than the
    // configured document cap) is refused.
    std::optional<std::string> loadStreamFromNet(const std::string& url, const std::string& referer,
                                                 const std::string& caption,
                                                 std::uint64_t maxBytes = UINT64_MAX);
    // While loadFileFromNet or loadStreamFromNet runs (the online message does not start meanwhile).
    bool Busy() const { return busy_ > 0; }
    // Why the last loadStreamFromNet brought nothing (for the log of a download without a window).
    const std::string& StreamFailure() const { return streamFailure_; }
    // Ends the running download, as the load window's cancel button does; nothing is said to the user.
    // Every download also ends by itself on the configured limits.
    void Cancel();
    // The language of the messages from now on.
    void SetLanguage(char lang) { lang_ = lang; }

private:
    struct Result;
    // Marks the loader busy while it lives: counted, since a load can begin from the event loop another
    // one waits in, and the first to end must not clear the other's mark.
    class BusyMark {
    public:
        explicit BusyMark(int& busy) : busy_(busy) { ++busy_; }
        ~BusyMark() { --busy_; }
        BusyMark(const BusyMark&) = delete;
        BusyMark& operator=(const BusyMark&) = delete;

    private:
        int& busy_;
    };
    Result fetchFile(const std::string& url, const std::string& referer, const std::string& caption,
                     const std::string& path);
    HttpRequest firstRequest(const std::string& url, const std::string& referer,
                             const std::string& agent) const;
    Result run(const std::string& url, const std::string& referer, const std::string& caption,
               bool showWindow, const std::string& agent, std::uint64_t maxBytes = UINT64_MAX,
               std::shared_ptr<CookieJar> cookies = nullptr);
    std::shared_ptr<CookieJar> cookiesFor(const std::string& path, std::string& why) const;
    Result receiveFtp(const std::string& url, const std::string& caption, const std::string& path);
    void openWindow(const std::string& caption, const std::string& url, std::function<void()> cancel);
    void showProgress(int64_t received, int64_t size);

    CurlMulti& multi_;
    const TConfiguration& config_;
    LoadWindow& window_;
    Prompter& prompter_;
    char lang_;
    FtpSettings ftpSettings_;
    const CookieJars* cookies_;
    int busy_ = 0;  // loads running
    std::string streamFailure_;
    std::function<void()> abortRunning_;  // while a download runs
};

// A window caption cut to its first 27 and last 12 characters when longer than 42.
std::string ShortLoadCaption(const std::string& caption);

}  // namespace tramel
