// The browser's helper between the program's side of the browser link and a scripted extension on the
// native-messaging pipes: requests handed on and answered, the save of a page, links sent from the browser,
// and hostile input on either side (over-long frames, no JSON, silence, control bytes, a closed pipe).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/BrowserHost.h"
#include "platform/BrowserHostRequests.h"
#include "platform/BrowserLink.h"
#include "platform/BrowserLinkWire.h"
#include "platform/FileSys.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// A native-messaging frame is the length as four bytes in the machine's own byte order, then the
// JSON text. The length does not count its own four bytes: on a little-endian machine "{}" becomes
// 02 00 00 00 7b 7d.
std::string Frame(const std::string& json) {
    const auto length = static_cast<std::uint32_t>(json.size());
    std::string frame(4, '\0');
    std::memcpy(frame.data(), &length, 4);
    return frame + json;
}

// The compact form has no blanks or line ends, and QJsonObject keeps its keys sorted, so equal
// objects give equal text and a test can compare the strings directly.
std::string Json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The extension's end of the pipes, in a thread of its own: it reads the helper's messages and answers
// each as the test scripts it (raw bytes, so that a test can also send what no extension would).
class ScriptedExtension {
public:
    using Script = std::function<std::string(const QJsonObject& request)>;

    // The thread starts after all three pipes exist, because Serve polls two of them at once and
    // answers on the third. Index 0 of each pair is the reading end, index 1 the writing end.
    explicit ScriptedExtension(Script script) : script_(std::move(script)) {
        if (pipe(toHost_) != 0 || pipe(fromHost_) != 0 || pipe(stop_) != 0) throw std::runtime_error("pipe");
        reader_ = std::thread([this] { Serve(); });
    }
    // The byte in the stop pipe wakes Serve from a poll that has no time limit; without it the
    // join could wait for good. The descriptors are closed after the join because the thread uses
    // them until then.
    ~ScriptedExtension() {
        (void)!write(stop_[1], "x", 1);
        reader_.join();
        for (int fd : {toHost_[0], toHost_[1], fromHost_[0], fromHost_[1], stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }
    int HostInput() const { return toHost_[0]; }
    int HostOutput() const { return fromHost_[1]; }
    // An empty string writes nothing to the pipe, so a script that returns one plays an extension
    // that stays silent.
    void Send(const std::string& bytes) { (void)!write(toHost_[1], bytes.data(), bytes.size()); }
    void CloseHostInput() {
        close(toHost_[1]);
        // The -1 keeps the destructor from closing the same number twice, which by then could
        // belong to another open file.
        toHost_[1] = -1;
    }
    // Returns a copy made under the lock, since the reader thread may append while the test looks
    // at its list.
    std::vector<QJsonObject> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        std::string buffer;
        for (;;) {
            pollfd watched[2] = {{stop_[0], POLLIN, 0}, {fromHost_[0], POLLIN, 0}};
            // The stop pipe is looked at first, so a rig being torn down ends the thread even when
            // the helper has more bytes waiting.
            if (poll(watched, 2, -1) <= 0 || watched[0].revents) return;
            char chunk[4096];
            const ssize_t got = read(fromHost_[0], chunk, sizeof chunk);
            if (got <= 0) return;
            buffer.append(chunk, static_cast<size_t>(got));
            // A read can end inside a frame or bring several. With frames of 10 and 20 JSON bytes,
            // a read of 30 bytes yields the first (14 with its length) and keeps 16; the second
            // needs 24, so it waits for the next read.
            while (buffer.size() >= 4) {
                std::uint32_t length = 0;
                std::memcpy(&length, buffer.data(), 4);
                if (buffer.size() < 4 + length) break;
                const QJsonObject request =
                    QJsonDocument::fromJson(QByteArray(buffer.data() + 4, length)).object();
                buffer.erase(0, 4 + length);
                {
                    // The request is recorded before it is answered, so a test that has its reply
                    // finds the request in Requests(). The lock ends with this block: the script
                    // and the write run without it, and a script may itself call Requests().
                    std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                Send(script_(request));
            }
        }
    }

    Script script_;
    int toHost_[2] = {-1, -1}, fromHost_[2] = {-1, -1}, stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<QJsonObject> requests_;
    std::thread reader_;
};

// The answer an extension gives: the request's id with `fields`.
std::string Answer(const QJsonObject& request, QJsonObject fields) {
    // The insert works on the function's own copy of the fields and replaces an "id" a script may
    // have put there.
    fields.insert("id", request.value("id"));
    return Frame(Json(fields));
}

// Runs a real helper in the test process, with the scripted extension on its pipes and the
// program's side reached through Ask or Link. What the helper reports through its hooks is
// collected in the vectors and in ended.
struct HostRig {
    explicit HostRig(ScriptedExtension::Script script, BrowserHostLimits limits = {200, 3000})
        : extension(std::move(script)) {
        test::EnsureApplication();
        // The program's side refuses a runtime directory that others may enter, so the mode is
        // narrowed before the helper starts.
        chmod(tmp.path().c_str(), 0700);
        BrowserHostContext context;
        context.fromBrowser = extension.HostInput();
        context.toBrowser = extension.HostOutput();
        context.services = {"viewer"};
        context.diagnostic = [this](const std::string& why) { notes.push_back(why); };
        context.handOver = [this](const std::string& links) { handed.push_back(links); };
        context.ended = [this] { ended = true; };
        context.limits = limits;
        host = std::make_unique<BrowserHost>(std::move(context));
        std::string why;
        if (!host->Start(why)) throw std::runtime_error(why);
    }
    // Sends one request without BrowserLink in between, so a test can use topics and items that
    // the link would not produce. Nothing comes back when the conversation cannot be opened or
    // ends without a reply, and why then holds the reason; an empty reply is still a reply.
    std::optional<std::string> Ask(const std::string& topic, const std::string& item, std::string& why) {
        BrowserConversation conversation;
        if (!conversation.Open("viewer", why)) return std::nullopt;
        return conversation.Request(topic, item, 1000, why);
    }
    std::unique_ptr<BrowserLink> Link() {
        BrowserLinkHooks hooks;
        hooks.diagnostic = [this](const std::string& why) { notes.push_back(why); };
        hooks.errorBox = [this](BrowserLinkError, const std::string& code) { boxes.push_back(code); };
        // Refusing the start keeps a test whose helper does not answer from launching a real
        // program.
        hooks.start = [](const std::vector<std::string>&, std::string& why) {
            why = "no browser is started in this test";
            return false;
        };
        auto link = std::make_unique<BrowserLink>(hooks, BrowserLinkLimits{1000, 2000, 3000, 400, 20});
        // The link finds its peer by the program's name, here "viewer", which must match the
        // service the helper was given.
        link->serviceApplication = link->browserPath = "/usr/bin/viewer";
        return link;
    }

    test::TempDir tmp;
    // The order of these members matters: the variable takes its value from tmp, the helper works
    // on the extension's descriptors, and destruction in reverse order ends the helper before the
    // pipes close.
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().string()};
    ScriptedExtension extension;
    std::unique_ptr<BrowserHost> host;
    std::vector<std::string> notes, handed, boxes;
    bool ended = false;
};

std::string WindowInfoAnswer(const QJsonObject& request) {
    // The title holds a quote and a tab on purpose, as neither can stand inside a quoted field of
    // the reply form.
    return Answer(request, {{"address", "http://a.test/b.htm"}, {"title", "Page \"B\"\tone"}});
}

TEST(BrowserHost, WindowInformationComesFromTheExtensionInTheProgramsReplyForm) {
    HostRig rig(WindowInfoAnswer);
    std::unique_ptr<BrowserLink> link = rig.Link();
    std::string address, title;
    ASSERT_TRUE(link->GetWindowInfo(address, title));
    EXPECT_EQ(address, "http://a.test/b.htm");
    // Double quotes arrive as single ones and the tab as a blank, so the title cannot end its own
    // field or bring a control byte into the reply.
    EXPECT_EQ(title, "Page 'B' one");
    ASSERT_EQ(rig.extension.Requests().size(), 1u);
    EXPECT_EQ(rig.extension.Requests()[0].value("request").toString(), "windowInfo");
}

// The helper does answer in each case, but with empty text: the program learns that there is no
// page, which differs from a conversation that failed.
TEST(BrowserHost, APageThatIsNoWebAddressIsNoPageForTheProgram) {
    struct Case {
        const char* name;
        QJsonObject fields;
    };
    const std::vector<Case> cases = {
        {"browser page", {{"address", "chrome://newtab/"}, {"title", "New Tab"}}},
        {"script address", {{"address", "javascript:alert(1)"}, {"title", "x"}}},
        {"control byte in address", {{"address", "http://a.test/\nx"}, {"title", "x"}}},
        {"extension's error", {{"error", "no tab"}}},
    };
    for (const Case& c : cases) {
        // The script holds a reference to c and runs in the extension's thread. That works because
        // the rig is made anew in each round and joins the thread before c goes.
        HostRig rig([&](const QJsonObject& request) { return Answer(request, c.fields); });
        std::string why;
        const std::optional<std::string> reply = rig.Ask("WWW_GetWindowInfo", "0xFFFFFFFF", why);
        ASSERT_TRUE(reply) << c.name << ": " << why;
        EXPECT_EQ(*reply, "") << c.name;
    }
}

TEST(BrowserHost, OpenIsHandedOnOnlyForAddressesABrowserMayOpen) {
    struct Case {
        const char* address;
        bool handedOn;
    };
    for (const Case c : {Case{"http://a.test/", true}, Case{"file:///home/u/report.htm", true},
                         Case{"javascript:alert(1)", false}, Case{"data:text/html,x", false}}) {
        HostRig rig([](const QJsonObject& request) { return Answer(request, {{"ok", true}}); });
        std::string why;
        const std::optional<std::string> reply =
            rig.Ask("WWW_OpenURL", std::string("\"") + c.address + "\",,0xFFFFFFFF,0x0,,,,", why);
        ASSERT_TRUE(reply) << c.address << ": " << why;
        EXPECT_EQ(*reply, c.handedOn ? std::string(kTakenReply) : ErrorReply(1)) << c.address;
        // A refused address must be stopped in the helper itself: the program gets the error reply
        // and the extension sees no request at all. The assertion also guards the index below.
        ASSERT_EQ(rig.extension.Requests().size(), c.handedOn ? 1u : 0u) << c.address;
        if (c.handedOn) {
            EXPECT_EQ(rig.extension.Requests()[0].value("url").toString(), c.address);
        }
    }
}

TEST(BrowserHost, AnExtensionThatDoesNotAnswerEndsTheRequestBeforeTheProgramGivesUp) {
    HostRig rig([](const QJsonObject&) { return std::string(); });
    std::string why;
    EXPECT_FALSE(rig.Ask("WWW_OpenURL", "\"http://a.test/\",,0xFFFFFFFF,0x0,,,,", why));
    // This text shows that the helper closed the connection. Ask's own wait of 1000 did not run
    // out first, as the helper works with the shorter limit of 200.
    EXPECT_EQ(why, "the browser ended the conversation");
}

// Saving takes two requests: the link first asks for the window's address, then requests the save
// with that address. The script therefore has to answer both kinds.
TEST(BrowserHost, ASavedPageIsWrittenWholeAndSaidToBeSaved) {
    HostRig rig([](const QJsonObject& request) {
        if (request.value("request").toString() == "windowInfo") return WindowInfoAnswer(request);
        return Answer(request, {{"html", QString::fromUtf8("<p>gr\u00fc\u00df</p>")}, {"charset", "UTF-8"}});
    });
    std::unique_ptr<BrowserLink> link = rig.Link();
    const std::string file = rig.tmp.dir() + "page.htm";
    ASSERT_TRUE(link->SavePageAs(file));
    // The helper writes the text in the page's charset, so with UTF-8 the two letters outside
    // ASCII take two bytes each.
    EXPECT_EQ(rig.tmp.Read("page.htm"), "<p>gr\xc3\xbc\xc3\x9f</p>");
    const std::vector<QJsonObject> requests = rig.extension.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].value("request").toString(), "save");
    EXPECT_EQ(requests[1].value("url").toString(), "http://a.test/b.htm");
}

TEST(BrowserHost, PageTextIsWrittenInTheBytesThePageCameIn) {
    struct Case {
        QString text, charset;
        std::string bytes;
    };
    // The same word gives one byte for its umlaut in the two single-byte charsets and two in
    // UTF-8. With the euro sign in the text the whole of it is expected as UTF-8, umlaut included,
    // so that one file does not mix two encodings.
    const std::vector<Case> cases = {
        {QString::fromUtf8("f\u00fcr"), "windows-1252", "f\xfcr"},
        {QString::fromUtf8("f\u00fcr"), "ISO-8859-1", "f\xfcr"},
        {QString::fromUtf8("\u20ac f\u00fcr"), "windows-1252", "\xe2\x82\xac f\xc3\xbcr"},
        {QString::fromUtf8("f\u00fcr"), "UTF-8", "f\xc3\xbcr"},
    };
    for (const Case& c : cases) EXPECT_EQ(PageBytes(c.text, c.charset), c.bytes) << c.charset.toStdString();
}

TEST(BrowserHost, ASaveTheExtensionCannotDoLeavesNoFile) {
    HostRig rig([](const QJsonObject& request) {
        if (request.value("request").toString() == "windowInfo") return WindowInfoAnswer(request);
        return Answer(request, {{"error", "the tab cannot be read"}});
    });
    std::unique_ptr<BrowserLink> link = rig.Link();
    EXPECT_FALSE(link->SavePageAs(rig.tmp.dir() + "page.htm"));
    // Checking the result alone would not do: an empty or partial file under the page's name would
    // look like a saved page.
    EXPECT_FALSE(std::filesystem::exists(rig.tmp.path() / "page.htm"));
}

TEST(BrowserHost, LinksSentFromTheBrowserAreHandedOverAsTheExtensionSentThem) {
    HostRig rig([](const QJsonObject&) { return std::string(); });
    const QJsonObject links{{"links", QJsonArray{QJsonObject{{"url", "http://a.test/"}, {"title", "A"}}}}};
    rig.extension.Send(Frame(Json({{"send", links}})));
    ASSERT_TRUE(test::RunUntil([&] { return !rig.handed.empty(); }));
    EXPECT_EQ(rig.handed[0], Json(links));
}

TEST(BrowserHost, AFrameThatIsNoJsonIsSkippedAndTheNextOneRead) {
    HostRig rig([](const QJsonObject&) { return std::string(); });
    // The first frame is broken JSON, the second is valid but an array instead of an object. The
    // third is reached only if the helper steps over both by their announced lengths and stays in
    // step with the frames.
    rig.extension.Send(Frame("{not json") + Frame("[1,2]") +
                       Frame(Json({{"send", QJsonObject{{"links", QJsonArray{}}}}})));
    ASSERT_TRUE(test::RunUntil([&] { return !rig.handed.empty(); }));
    EXPECT_FALSE(rig.ended);
}

TEST(BrowserHost, AnOverLongFrameOrAClosedPipeEndsTheHelper) {
    {
        HostRig rig([](const QJsonObject&) { return std::string(); }, {200, 3000, 1000});
        std::string announced(4, '\0');
        // The limit of this rig is 1000, so 1001 is the smallest length refused. No JSON follows
        // the four bytes: the helper has to end on the announced length, without waiting for the
        // rest.
        const std::uint32_t length = 1001;
        std::memcpy(announced.data(), &length, 4);
        rig.extension.Send(announced);
        EXPECT_TRUE(test::RunUntil([&] { return rig.ended; }));
    }
    {
        HostRig rig([](const QJsonObject&) { return std::string(); });
        // This closes the sole writing end of the pipe, so the helper reads an end of file, as it
        // would when the browser exits.
        rig.extension.CloseHostInput();
        EXPECT_TRUE(test::RunUntil([&] { return rig.ended; }));
    }
}

TEST(BrowserHost, RequestsOutsideTheRequestFormEndTheirConnection) {
    HostRig rig(WindowInfoAnswer);
    struct Case {
        const char* name;
        std::string topic, item;
    };
    const std::vector<Case> cases = {
        {"control byte in the item", "WWW_OpenURL", "\"http://a.test/\x01\",,0xFFFFFFFF,0x0,,,,"},
        {"item above the limit", "WWW_OpenURL", std::string(70 * 1024, 'a')},
        {"unknown topic", "WWW_Exit", "0xFFFFFFFF"},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<std::string> reply = rig.Ask(c.topic, c.item, why);
        // Both ways of turning a request down count here, a connection closed without a reply and
        // the error reply.
        EXPECT_TRUE(!reply || *reply == ErrorReply(1)) << c.name;
    }
    // One rig serves all the cases, so this single check covers them all: none of the bad requests
    // got through to the extension.
    EXPECT_TRUE(rig.extension.Requests().empty());
}

TEST(BrowserHost, ANameAnotherHelperServesIsLeftToIt) {
    HostRig first(WindowInfoAnswer);
    // The second helper gets pipes of its own but finds the runtime directory through the variable
    // that the first rig set, so both compete for the name "viewer" in the same place.
    ScriptedExtension second([](const QJsonObject&) { return std::string(); });
    BrowserHostContext context;
    context.fromBrowser = second.HostInput();
    context.toBrowser = second.HostOutput();
    context.services = {"viewer"};
    BrowserHost host(std::move(context));
    std::string why;
    EXPECT_FALSE(host.Start(why));
    EXPECT_NE(why.find("already answers"), std::string::npos) << why;
    std::string address, title;
    // The failed start must not have taken away or replaced the first helper's socket, which this
    // request would then miss.
    EXPECT_TRUE(first.Link()->GetWindowInfo(address, title));
}

}  // namespace
}  // namespace tramel
