#include "SchedulerTestFixture.h"
#include "support/ScriptedServer.h"

namespace tramel::test {
namespace {

const std::string kWhole = std::string(1000, 'a') + std::string(2000, 'b');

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

}  // namespace
}  // namespace tramel::test
