#include <QByteArray>
#include <atomic>
#include <condition_variable>

#include "SchedulerTestFixture.h"
#include "platform/FileSys.h"
#include "support/NoiseBytes.h"
#include "support/ScriptedServer.h"

namespace tramel::test {
namespace {

const std::string kWhole = std::string(1000, 'a') + std::string(2000, 'b');

std::string Deflated(const std::string& bytes) {
    return QByteArray(qCompress(QByteArray::fromStdString(bytes), 9)).sliced(4).toStdString();
}

std::string Reply(const std::string& status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

class ResumeTest : public SchedulerTest {
protected:
    std::string ScriptedEntry(const ScriptedServer& peer, const std::string& range) {
        return "\"" + peer.Url("/big.bin") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;" + range + ";0;0";
    }
    std::vector<std::string> RangesAsked(ScriptedServer& peer) {
        std::vector<std::string> ranges;
        for (const std::string& head : peer.Requests()) ranges.push_back(HeaderOf(head, "Range"));
        return ranges;
    }
};

// Whatever the server answers to a resume and whatever lies on disk, the file ends as the document,
// never with a piece twice or a gap.
TEST_F(ResumeTest, AResumeAppendsOnlyToTheRangeItAskedFor) {
    struct Case {
        const char* name;
        std::optional<std::string> partial;  // on disk before the start
        std::string answerToRange;
        std::vector<std::string> ranges;  // asked, in order
    } cases[] = {
        {"the range asked for",
         kWhole.substr(0, 1000),
         Reply("206 Partial Content", kWhole.substr(1000), "Content-Range: bytes 1000-2999/3000\r\n"),
         {"bytes=1000-2999"}},
        {"the whole document again", kWhole.substr(0, 1000), Reply("200 OK", kWhole), {"bytes=1000-2999"}},
        {"a range starting elsewhere",
         kWhole.substr(0, 1000),
         Reply("206 Partial Content", kWhole.substr(0, 2000), "Content-Range: bytes 0-1999/3000\r\n"),
         {"bytes=1000-2999", ""}},
        {"a range without Content-Range",
         kWhole.substr(0, 1000),
         Reply("206 Partial Content", kWhole.substr(1000)),
         {"bytes=1000-2999", ""}},
        {"a refused range",
         kWhole.substr(0, 1000),
         Reply("416 Range Not Satisfiable", "", "Content-Range: bytes */3000\r\n"),
         {"bytes=1000-2999", ""}},
        {"a partial file of another size", kWhole.substr(0, 600), "", {""}},
        {"no partial file", std::nullopt, "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer peer(ScriptedServer::Answering([&](const std::string& head) {
            return HeaderOf(head, "Range").empty() ? Reply("200 OK", kWhole) : c.answerToRange;
        }));
        std::filesystem::remove_all(tmp.path() / "site");
        if (c.partial) tmp.Write("site/big.bin", *c.partial);
        lists = WorkLists();
        view = RecordingView();
        Queue(ScriptedEntry(peer, "(1000|2000"));
        Start().loadlist();
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(RangesAsked(peer), c.ranges);
        EXPECT_EQ(tmp.Read("site/big.bin"), kWhole);
        EXPECT_EQ(lists.FinishedCount(), 1);
    }
}

// A broken-off answer keeps what arrived; the retry, answered with the whole document, replaces it
// instead of adding the document to the piece.
TEST_F(ResumeTest, APieceKeptWithSaveBrokenIsReplacedByAWholeAnswer) {
    int answers = 0;
    ScriptedServer peer(ScriptedServer::Answering([&](const std::string&) {
        if (++answers == 1)  // announces everything, sends a third, closes
            return "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\nConnection: close\r\n\r\n" +
                   kWhole.substr(0, 1000);
        return Reply("200 OK", kWhole);
    }));
    config.SaveBroken = true;
    config.TryAgain = 1;
    Queue(ScriptedEntry(peer, ""));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(RangesAsked(peer), (std::vector<std::string>{"", "bytes=1000-2999"}));
    EXPECT_EQ(tmp.Read("site/big.bin"), kWhole);
    EXPECT_EQ(lists.FinishedCount(), 1);
}

// Given up after the cut, the piece stays as it came: shorter than the document, so a later size check
// never takes it for the complete file.
TEST_F(ResumeTest, AGivenUpPieceKeepsOnlyWhatArrived) {
    ScriptedServer peer(ScriptedServer::Answering([&](const std::string&) {
        return "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\nConnection: close\r\n\r\n" +
               kWhole.substr(0, 1000);
    }));
    config.SaveBroken = true;
    config.TryAgain = 0;
    Queue(ScriptedEntry(peer, ""));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/big.bin"), kWhole.substr(0, 1000));
    EXPECT_EQ(lists.FinishedCount(), 0);
    EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
}

// Closing with "&save" while a large file arrives keeps what arrived: the next run asks only for the
// rest, and the file ends byte for byte as the document.
TEST_F(ResumeTest, ATransferDeferredWhileItRunsResumesWhereItStopped) {
    constexpr size_t kSize = 50 << 20, kHalf = kSize / 2, kPiece = 64 << 10;
    const std::string document = NoiseBytes(kSize);
    std::vector<std::string> ranges;
    std::mutex held;
    std::condition_variable release;
    bool released = false;
    server.Get("/big.bin", [&](const httplib::Request& request, httplib::Response& response) {
        const bool whole = !request.has_header("Range");
        {
            std::lock_guard lock(mutex);
            ranges.push_back(request.get_header_value("Range"));
        }
        response.set_content_provider(
            kSize, "application/octet-stream",
            [&, whole](size_t offset, size_t length, httplib::DataSink& sink) {
                // The first answer stops half-way, until the transfer has been put off.
                if (whole && offset >= kHalf) {
                    std::unique_lock lock(held);
                    release.wait(lock, [&] { return released; });
                    return false;
                }
                size_t count = std::min({length, kPiece, whole ? kHalf - offset : length});
                return sink.write(document.data() + offset, count);
            });
    });
    Queue(Entry("/big.bin"));
    Start().loadlist();
    ASSERT_TRUE(RunUntil([&] { return view.received == static_cast<int64_t>(kHalf); }, 30000));
    lists.hold = true;
    scheduler->AbortAllToDefer();
    {
        std::lock_guard lock(held);
        released = true;
    }
    release.notify_all();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(lists.todolist.size(), 1u);
    const std::string line = WriteLinkEntry(lists.todolist.front());
    EXPECT_EQ(lists.todolist.front().range, (ByteRange{true, false, kHalf, kSize - kHalf})) << line;
    EXPECT_EQ(std::filesystem::file_size(tmp.path() / "site/big.bin"), kHalf);

    lists = WorkLists();
    view = RecordingView();
    Queue(line);
    Start().loadlist();
    ASSERT_TRUE(RunToEnd(1, 30000));
    EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=26214400-52428799"}));
    EXPECT_TRUE(tmp.Read("site/big.bin") == document);
    EXPECT_EQ(lists.FinishedCount(), 1);
}

// Only bytes known to be the document's become the partial file: a plain answer to a request for all of
// it or for the rest; never one decoded from a compressed body, nor one whose length is unknown.
TEST_F(ResumeTest, ADeferredTransferKeepsOnlyBytesKnownToBeTheDocuments) {
    const std::string half = kWhole.substr(0, 1500);
    const std::string packed = Deflated(NoiseBytes(20000));
    struct Case {
        const char* name;
        std::string range;                  // of the entry
        std::optional<std::string> onDisk;  // big.bin before the start
        std::string answerHead;
        std::string body;  // sent before the server falls silent
        int64_t arrives;   // bytes received of it, when known (else some)
        ByteRange deferred;
        std::string partial;  // big.bin afterwards
    } cases[] = {
        {"a whole document",
         "",
         std::nullopt,
         "200 OK\r\nContent-Length: 3000",
         half,
         1500,
         {true, false, 1500, 1500},
         half},
        {"the rest of a resumed one",
         "(1000|2000",
         kWhole.substr(0, 1000),
         "206 Partial Content\r\nContent-Length: 2000\r\nContent-Range: bytes 1000-2999/3000",
         kWhole.substr(1000, 500),
         500,
         {true, false, 1500, 1500},
         half},
        {"a compressed document",
         "",
         std::nullopt,
         "200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " + std::to_string(packed.size()),
         packed.substr(0, packed.size() / 2),
         0,
         {},
         ""},
        {"a document of unknown length", "", std::nullopt, "200 OK\r\nConnection: close", half, 1500, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer peer({ScriptedServer::Read(),
                             ScriptedServer::Send("HTTP/1.1 " + c.answerHead + "\r\n\r\n" + c.body),
                             ScriptedServer::Stall()});
        std::filesystem::remove_all(tmp.path() / "site");
        if (c.onDisk) tmp.Write("site/big.bin", *c.onDisk);
        lists = WorkLists();
        view = RecordingView();
        Queue(ScriptedEntry(peer, c.range));
        Start().loadlist();
        ASSERT_TRUE(RunUntil([&] { return c.arrives ? view.received == c.arrives : view.received > 0; }));
        lists.hold = true;
        scheduler->AbortAllToDefer();
        ASSERT_TRUE(RunToEnd());
        ASSERT_EQ(lists.todolist.size(), 1u);
        EXPECT_EQ(lists.todolist.front().range, c.deferred);
        EXPECT_EQ(tmp.Read("site/big.bin"), c.partial);
    }
}

// A file of the document's name that is already there is never the partial file of a new download.
TEST_F(ResumeTest, ADeferredPartNeverReplacesAnOlderCopy) {
    ScriptedServer peer(
        {ScriptedServer::Read(),
         ScriptedServer::Send("HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + kWhole.substr(0, 1500)),
         ScriptedServer::Stall()});
    tmp.Write("site/big.bin", "the older copy");
    Queue("\"" + peer.Url("/big.bin") + "\";;;\"" + tmp.dir() + "site/\";0;0;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunUntil([&] { return view.received == 1500; }));
    lists.hold = true;
    scheduler->AbortAllToDefer();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(lists.todolist.size(), 1u);
    const TLinkEntry& entry = lists.todolist.front();
    EXPECT_EQ(tmp.Read("site/big.bin"), "the older copy");
    EXPECT_NE(entry.target, tmp.dir() + "site/big.bin");
    EXPECT_EQ(ReadWholeFile(entry.target), kWhole.substr(0, 1500));
    EXPECT_EQ(entry.range, (ByteRange{true, false, 1500, 1500}));
}

}  // namespace
}  // namespace tramel::test
