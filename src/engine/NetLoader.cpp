#include "engine/NetLoader.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <algorithm>

#include "config/Configuration.h"
#include "engine/HttpRequestPlan.h"
#include "engine/NetLimits.h"
#include "engine/RedirectRules.h"
#include "platform/Ascii.h"
#include "platform/net/CookieJars.h"
#include "platform/net/FtpClient.h"
#include "platform/net/HttpClient.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

namespace tramel {
namespace {

constexpr Bilingual kConnecting{"connecting..", "verbinden.."};
constexpr Bilingual kCouldNotGet{"Could not get the requested file!\r\n",
                                 "Die gewünschte Datei konnte nicht geladen werden!\r\n"};
constexpr Bilingual kCouldNotLoad{"Could not load the requested file!\r\n",
                                  "Die gewünschte Datei konnte nicht geladen werden!\r\n"};
constexpr const char* kStreamAgent = "Tramel2.00 (18.10.2001)";

std::string progressText(int64_t received, int64_t announced) {
    // A size below 1 counts as unknown: 500 of 0 gives "500 Bytes", 500 of 2000 gives "500 / 2000
    // Bytes".
    if (announced < 1) return std::to_string(received) + " Bytes";
    return std::to_string(received) + " / " + std::to_string(announced) + " Bytes";
}

}  // namespace

// HTTP success carries a body; FTP success has none, because the file is already at its path. A
// non-empty ftpRedirect means nothing was loaded yet.
struct NetLoader::Result {
    bool ok = false;
    std::string reason;
    std::unique_ptr<SpooledBuffer> body;
    std::string shownAddress;  // without a login the address may carry
    std::string ftpRedirect;   // an http address that redirected to this ftp address
};

std::string ShortLoadCaption(const std::string& caption) {
    if (caption.size() <= 42) return caption;
    // Keeps the first 27 and the last 12 bytes around the dots, 44 in all.
    return caption.substr(0, 27) + " ... " + caption.substr(caption.size() - 12);
}

NetLoader::NetLoader(CurlMulti& multi, const TConfiguration& config, LoadWindow& window, Prompter& prompter,
                     char lang, FtpSettings ftpSettings, const CookieJars* cookies)
    : multi_(multi),
      config_(config),
      window_(window),
      prompter_(prompter),
      lang_(lang),
      ftpSettings_(std::move(ftpSettings)),
      cookies_(cookies) {}

NetLoader::~NetLoader() = default;

HttpRequest NetLoader::firstRequest(const std::string& url, const std::string& referer,
                                    const std::string& agent) const {
    TDownload record;
    record.requestURL = url;
    HttpRequest request = PlanHttpRequest(record, config_);
    // A one-off download names its referer itself, whatever "AdressAsReferer" says.
    request.referer = referer;
    // Set after planning, since the plan would otherwise decide the agent.
    request.agent = agent;
    return request;
}

// Redirects are followed as the scheduler follows them: a location of a server is fetched with GET
// (never posted), only http, https and ftp are followed, and a chain that does not end is given up.
// Only a complete answer with a 2xx status counts as loaded.
NetLoader::Result NetLoader::run(const std::string& url, const std::string& referer,
                                 const std::string& caption, bool showWindow, const std::string& agent,
                                 std::uint64_t maxBytes, std::shared_ptr<CookieJar> cookies) {
    HttpClient client(multi_);
    Result result;
    result.shownAddress = url.substr(LoginPrefixEnd(url));
    abortRunning_ = [&client] { client.Abort(); };
    const auto forget = qScopeGuard([this] { abortRunning_ = nullptr; });
    if (showWindow) openWindow(caption, result.shownAddress, [this] { Cancel(); });
    HttpRequest request = firstRequest(url, referer, agent);
    request.limits.maxBytes = std::min(request.limits.maxBytes, maxBytes);
    request.cookies = std::move(cookies);
    std::vector<std::string> chain{url};
    while (true) {
        QEventLoop loop;
        std::string location;
        client.onData = [&](int64_t received) {
            if (showWindow) showProgress(received, client.Announced());
        };
        client.onLocationChange = [&](const std::string& next) {
            location = next;
            client.Abort();
        };
        client.onDone = [&](const HttpResult& done) {
            const bool success = done.statusCode >= 200 && done.statusCode < 300;
            result.ok = done.completed && success;
            result.reason = done.completed && !success ? std::to_string(done.statusCode) + " " + done.reason
                                                       : done.reason;
            result.body = client.TakeBody();
            loop.quit();
        };
        client.Start(request);
        if (client.Busy()) loop.exec();
        if (location.empty()) return result;
        RedirectHop hop = NextRedirectHop(chain, location);
        if (!hop.refusal.empty()) {
            result.reason = hop.refusal;
            return result;
        }
        if (StartsWithNoCase(hop.url, "ftp://")) {
            result.ftpRedirect = hop.url;
            return result;
        }
        chain.push_back(hop.url);
        // A login belongs to the server it was given for.
        if (!SameOrigin(hop.url, request.url)) {
            request.user.clear();
            request.password.clear();
        }
        request.url = hop.url;
        request.method = HttpMethod::Get;
        request.postData.clear();
    }
}

// The file arrives under a temporary name beside `path` and takes its place only when complete, so a
// broken-off transfer neither leaves half a file nor spoils the one that was there.
NetLoader::Result NetLoader::receiveFtp(const std::string& url, const std::string& caption,
                                        const std::string& path) {
    FtpClient client(multi_);
    QEventLoop loop;
    Result result;
    TDownload record;
    record.requestURL = url;
    record.target = path;
    const FtpPlan plan = PlanFtpRequest(record, config_, ftpSettings_);
    FtpRequest request = plan.request;
    request.localFile = PartialFileOf(path);
    request.limits = request.action == FtpAction::List ? ListingLimits(config_) : DocumentLimits(config_);
    result.shownAddress = plan.address;
    abortRunning_ = [&client] { client.Abort(); };
    openWindow(caption, plan.address, [this] { Cancel(); });
    client.onProgress = [&](int64_t received) { showProgress(received, client.ServerSize()); };
    client.onDone = [&](const FtpResult& done) {
        result.ok = done.completed;
        result.reason = done.message;
        loop.quit();
    };
    client.Start(request);
    if (client.Busy()) loop.exec();
    // The callback holds a reference to the local client, so it must not outlive this function.
    abortRunning_ = nullptr;
    std::error_code error;
    // `error` is set only by a failed rename; after a failed transfer it stays clear and the
    // client's message is kept.
    if (result.ok) std::filesystem::rename(request.localFile, path, error);
    if (error) {
        result.ok = false;
        result.reason = "cannot store " + path + ": " + error.message();
    }
    // `error` can be reused, as its message is already copied; a partial file that was never
    // created is no problem.
    if (!result.ok) std::filesystem::remove(request.localFile, error);
    return result;
}

// A cookies.txt that cannot be read leaves the load without cookies; its reason comes with a failure.
std::shared_ptr<CookieJar> NetLoader::cookiesFor(const std::string& path, std::string& why) const {
    if (std::shared_ptr<CookieJar> import = cookies_ ? cookies_->JarFor(path) : nullptr) return import;
    if (config_.CookieFile.empty()) return nullptr;
    auto own = std::make_shared<CookieJar>();
    return own->AddFile(config_.CookieFile, why) ? own : nullptr;
}

void NetLoader::Cancel() {
    // Empty when no transfer runs, so a late cancel does nothing.
    if (abortRunning_) abortRunning_();
}

void NetLoader::openWindow(const std::string& caption, const std::string& url, std::function<void()> cancel) {
    window_.Open(ShortLoadCaption(caption), url, std::move(cancel));
    window_.SetProgress(0);
    window_.SetStatus(std::string(kConnecting.In(lang_)));
}

void NetLoader::showProgress(int64_t received, int64_t size) {
    window_.SetStatus(progressText(received, size));
    // Multiplied first, as integer division would otherwise give 0 until the end: 500 of 2000 is
    // 25. With an unknown size the bar stays put.
    if (size >= 1) window_.SetProgress(static_cast<int>(received * 100 / size));
}

bool NetLoader::loadFileFromNet(const std::string& url, const std::string& referer,
                                const std::string& caption, const std::string& path) {
    const Result result = fetchFile(url, referer, caption, path);
    if (!result.ok && result.reason != kAbortedReason)
        prompter_.MessageDialog(
            std::string(kCouldNotGet.In(lang_)) + result.shownAddress + "\r\n\r\n( " + result.reason + " )",
            MsgKind::Error, lang_, mbOK);
    return result.ok;
}

NetLoader::Result NetLoader::fetchFile(const std::string& url, const std::string& referer,
                                       const std::string& caption, const std::string& path) {
    const BusyMark busy(busy_);
    const bool ftp = StartsWithNoCase(url, "ftp://");
    std::string cookieFailure;
    Result result =
        ftp ? receiveFtp(url, caption, path)
            : run(url, referer, caption, true, kDefaultAgent, UINT64_MAX, cookiesFor(path, cookieFailure));
    if (!result.ok && !cookieFailure.empty()) result.reason += "; " + cookieFailure;
    if (!result.ftpRedirect.empty()) result = receiveFtp(result.ftpRedirect, caption, path);
    if (result.ok && result.body) {  // an ftp file is in place already
        window_.SetStatus("save file " + path);
        try {
            result.body->MoveTo(path);
        } catch (const std::filesystem::filesystem_error& error) {
            result.ok = false;
            result.reason = error.what();
        }
    }
    window_.Close();
    return result;
}

std::optional<std::string> NetLoader::loadStreamFromNet(const std::string& url, const std::string& referer,
                                                        const std::string& caption, std::uint64_t maxBytes) {
    bool showWindow = !caption.empty();
    Result result = [&] {
        const BusyMark busy(busy_);
        Result loaded = run(url, referer, caption, showWindow, kStreamAgent, maxBytes);
        window_.Close();
        return loaded;
    }();
    if (!result.ftpRedirect.empty())
        result.reason = "redirect to ftp, which is not loaded here: " + result.ftpRedirect;
    streamFailure_ = result.ok ? std::string() : result.reason;
    if (result.ok) return result.body->ReadAll();
    if (showWindow && result.reason != kAbortedReason)
        prompter_.MessageDialog(
            std::string(kCouldNotLoad.In(lang_)) + result.shownAddress + "\r\n\r\n( " + result.reason + " )",
            MsgKind::Error, lang_, mbOK);
    return std::nullopt;
}

}  // namespace tramel
