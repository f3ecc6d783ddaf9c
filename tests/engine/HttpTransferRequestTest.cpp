/*
 * Sends queued entries through the whole scheduler to a local server and checks both ends: the
 * headers and bodies that went out, and the files, cache, finished list and status pictures that
 * came of the answers. A test writes an entry as a line of text, queues it, starts the scheduler
 * with loadlist and lets RunToEnd drive it until the entries are done. Where a second run follows,
 * it goes on with the same scheduler, cache and lists, so later steps build on what earlier ones
 * left behind.
 */
#include "SchedulerTestFixture.h"
#include "support/CompressedBodies.h"
#include "support/ScriptedServer.h"

namespace tramel::test {
namespace {

using HttpTransferRequestTest = SchedulerTest;

TEST_F(HttpTransferRequestTest, ALoginPrefixBecomesBasicAuthorisationAndIsNotShown) {
    std::string authorization;
    server.Get("/private.txt", [&](const httplib::Request& req, httplib::Response& res) {
        authorization = req.get_header_value("Authorization");
        res.set_content("p", "text/plain");
    });
    // The fields are address, referer, compare file, target, date directory, overwrite, freshness,
    // byte range, level and thumbnails. Here they mean: overwrite on, no range, level 0.
    Queue("\"user:pw|" + Url("/private.txt") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    // Basic authorisation is the base64 form of "user:pw"; the label below must show the address
    // without it.
    EXPECT_EQ(authorization, "Basic dXNlcjpwdw==");
    EXPECT_EQ(view.labels, std::vector<std::string>{Url("/private.txt")});
    EXPECT_EQ(tmp.Read("site/private.txt"), "p");
}

TEST_F(HttpTransferRequestTest, ARangeFromTheEndAsksForTheLengthFirst) {
    std::string whole;
    // The letters repeat every 26 bytes, so a piece from the wrong place is noticed: byte 2500 is
    // an 'e' (2500 % 26 = 4), while the document starts with 'a'.
    for (int i = 0; i < 3000; ++i) whole += static_cast<char>('a' + i % 26);
    std::vector<std::string> requests;
    // The library answers HEAD through the Get handler too and cuts the asked range out of the
    // content itself, so one handler sees both requests.
    server.Get("/tail.log", [&](const httplib::Request& req, httplib::Response& res) {
        requests.push_back(req.method + " " + req.get_header_value("Range"));
        res.set_content(whole, "application/octet-stream");
    });
    // In "-0|500" the minus counts from the end, 0 bytes are already saved and 500 remain. With a
    // length of 3000 the GET starts at 3000 - 500 = 2500.
    Queue(Entry("/tail.log", "0", "-0|500"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(requests, (std::vector<std::string>{"HEAD ", "GET bytes=2500-2999"}));
    EXPECT_EQ(tmp.Read("site/tail.log"), whole.substr(2500));
}

// The HEAD that finds the length goes the GET's way (proxy, referer, login); without a length the whole
// document is fetched, never bytes counted from the start.
TEST_F(HttpTransferRequestTest, TheLengthOfARangeFromTheEndIsAskedLikeItsGet) {
    std::string whole(3000, 'w');
    struct Case {
        const char* name;
        std::string headLength;  // header line of the HEAD's answer
        std::string range;       // the GET asks for
        std::string saved;
    } cases[] = {
        {"length known", "Content-Length: 3000\r\n", "bytes=2500-2999", whole.substr(2500)},
        {"no length", "", "", whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays the proxy and answers for a host under .invalid, a name reserved never to resolve,
        // so an answer can come only by way of the proxy.
        ScriptedServer proxy(ScriptedServer::Answering([&](const std::string& head) {
            if (head.starts_with("HEAD "))
                return "HTTP/1.1 200 OK\r\nConnection: close\r\n" + c.headLength + "\r\n";
            // The answer does not look at the Range header but follows the case; what was really
            // asked for is checked afterwards from the recorded heads.
            std::string body = c.range.empty() ? whole : whole.substr(2500);
            return "HTTP/1.1 " + std::string(c.range.empty() ? "200 OK" : "206 Partial Content") +
                   "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                   body;
        }));
        config.Proxies = true;
        config.HTTPProxy = "127.0.0.1";
        config.HTTPProxyPort = std::to_string(proxy.port());
        config.AdressAsReferer = true;
        // The file and the labels of the previous case must go, or they would count for this one.
        std::filesystem::remove_all(tmp.path() / "site");
        view = RecordingView();
        Queue("\"user:pw|http://tramel.invalid/tail.log\";\"http://h/from.htm\";;\"" + tmp.dir() +
              "site/\";0;1;0;-0|500;0;0");
        Start().loadlist();
        ASSERT_TRUE(RunToEnd());
        std::vector<std::string> heads = proxy.Requests();
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_TRUE(heads[0].starts_with("HEAD http://tramel.invalid/tail.log ")) << heads[0];
        EXPECT_TRUE(heads[1].starts_with("GET http://tramel.invalid/tail.log ")) << heads[1];
        for (const std::string& head : heads) {
            EXPECT_EQ(HeaderOf(head, "Referer"), "http://h/from.htm");
            EXPECT_EQ(HeaderOf(head, "Authorization"), "Basic dXNlcjpwdw==");
        }
        // With no length known the expected text is empty: the GET must carry no Range, as bytes
        // 0-499 would be the wrong end of the file.
        EXPECT_EQ(HeaderOf(heads[1], "Range"), c.range);
        EXPECT_EQ(tmp.Read("site/tail.log"), c.saved);
    }
}

// A compressed answer that arrived whole is a complete document of its decoded size: it is cached, asked
// for again with If-Modified-Since, and its size check compares the decoded size.
TEST_F(HttpTransferRequestTest, ACompressedAnswerIsAWholeDocumentOfItsDecodedSize) {
    // 20 times 25 characters make a document of 500 bytes once decoded, the size that the third
    // run relies on.
    const std::string text = [] {
        std::string all;
        for (int i = 0; i < 20; ++i) all += "Hello, compressed world! ";
        return all;
    }();
    std::string condition;
    server.Get("/c.txt", [&](const httplib::Request& req, httplib::Response& res) {
        // Overwritten by each request, so it tells whether the latest one was conditional. A
        // conditional request gets a 304 without a body.
        condition = req.get_header_value("If-Modified-Since");
        if (!condition.empty()) {
            res.status = 304;
            return;
        }
        res.set_header("Content-Encoding", "gzip");
        // The length is given explicitly because compressed bytes may contain zeros, at which a
        // plain C string would end.
        res.set_content(std::string(reinterpret_cast<const char*>(kGzipped), sizeof kGzipped), "text/plain");
    });
    Queue(Entry("/c.txt"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/c.txt"), text);
    EXPECT_TRUE(cache.Lookup(Url("/c.txt")));
    EXPECT_EQ(lists.FinishedCount(), 1);

    // With the saved file gone and a bodiless 304 as the answer, the text can come back only from
    // the cache.
    std::filesystem::remove(tmp.path() / "site/c.txt");
    Queue(Entry("/c.txt"));
    scheduler->loadlist();
    // The number is the total of entries queued so far, not that of this run.
    ASSERT_TRUE(RunToEnd(2));
    EXPECT_FALSE(condition.empty());
    EXPECT_EQ(tmp.Read("site/c.txt"), text);

    // A local copy of the decoded size counts as unchanged; nothing is written over it.
    config.Cache = false;
    config.CheckModified = true;
    // Same size, other content: if the answer were written, the file would hold the text again
    // instead of the x's.
    tmp.Write("site/c.txt", std::string(text.size(), 'x'));
    Queue(Entry("/c.txt", "1"));
    scheduler->loadlist();
    ASSERT_TRUE(RunToEnd(3));
    // The second run left a date here, so an empty value shows that a new request arrived and,
    // with the cache off, had no condition.
    EXPECT_TRUE(condition.empty());
    EXPECT_EQ(tmp.Read("site/c.txt"), std::string(text.size(), 'x'));
    EXPECT_EQ(lists.FinishedCount(), 3);
    EXPECT_EQ(view.allPictures.back(), StatePicture::NoNewData);
}

TEST_F(HttpTransferRequestTest, AnAnswerWithoutLengthIsSavedWhateverItsSize) {
    server.Get("/stream.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             // The offset is the number of bytes sent so far:
                                             // blocks go out at 0, 1000, 2000 and 3000, and the
                                             // call at 4000 ends the body. Chunked sending gives
                                             // the client no Content-Length.
                                             if (offset >= 4000) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sink.write(std::string(1000, 'c').data(), 1000);
                                             return true;
                                         });
    });
    Queue(Entry("/stream.bin"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/stream.bin"), std::string(4000, 'c'));
    EXPECT_EQ(lists.FinishedCount(), 1);
}

TEST_F(HttpTransferRequestTest, ContentEqualToTheCompareFileIsNotSaved) {
    server.Get("/page.htm", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><a href=\"http://x\">x</a></html>", "text/html");
    });
    // Differs from the answer in the target of its link only, and still counts as equal: a saved
    // page has its links rewritten to local names.
    tmp.Write("old/page.htm", "<html><a href=\"local.htm\">x</a></html>");
    Queue("\"" + Url("/page.htm") + "\";;" + tmp.dir() + "old/page.htm;\"" + tmp.dir() +
          "site/\";0;0;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/page.htm"));
    // An unchanged page is not handed on for its links, yet the entry is counted as finished.
    EXPECT_TRUE(hooks.pages.empty());
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_EQ(view.allPictures.back(), StatePicture::NoNewData);
}

TEST_F(HttpTransferRequestTest, FormDataAfterTwoQuestionMarksIsPostedWithTheReferer) {
    std::string body, referer;
    server.Post("/form.cgi", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        referer = req.get_header_value("Referer");
        res.set_content("ok", "text/plain");
    });
    // The target names a file and not a directory, so the answer is saved as answer.txt whatever
    // the address is called.
    Queue("\"" + Url("/form.cgi??q=tramel&x=1") + "\";\"http://h/from.htm\";;\"" + tmp.dir() +
          "site/answer.txt\";0;1;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(body, "q=tramel&x=1");
    EXPECT_EQ(view.labels, std::vector<std::string>{Url("/form.cgi")});
    EXPECT_EQ(referer, "http://h/from.htm");
    EXPECT_EQ(tmp.Read("site/answer.txt"), "ok");
}

TEST_F(HttpTransferRequestTest, TestModeWritesLinkTablesOfUnequalLength) {
    server.Get("/t.txt",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("t", "text/plain"); });
    diagnostics = Diagnostics(tmp.path() / "diagnostics.log", true, tmp.path());
    TLinkEntry entry = ParseLinkEntry(Entry("/t.txt"));
    entry.address = "ann:s3cret|" + entry.address;
    // Two saved links, one page link and no loading link; each list must be written at its own
    // length.
    entry.linkTable =
        std::make_shared<const EntryLinkTable>(EntryLinkTable{{"a.htm", "b.htm"}, {"x.htm"}, {}});
    Queue(WriteLinkEntry(entry));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    std::string report = tmp.Read("fehler.txt");
    // "eintrag:" with its line end takes 10 characters and the opening quote one more; the address
    // has to follow at once, without the login.
    EXPECT_EQ(report.substr(0, 10 + Url("").size() + 1), "eintrag:\r\n\"" + Url(""));
    EXPECT_EQ(report.find("s3cret"), std::string::npos) << "a password is never written out";
    EXPECT_NE(report.find("page:\r\nx.htm\r\nsave:\r\na.htm,b.htm\r\nloading:\r\n\r\n"), std::string::npos);
    // Each link ends its own line, so the empty list further down gives an empty file and not a
    // blank line.
    EXPECT_EQ(tmp.Read("save.txt"), "a.htm\r\nb.htm\r\n");
    EXPECT_EQ(tmp.Read("page.txt"), "x.htm\r\n");
    EXPECT_EQ(tmp.Read("load.txt"), "");
}

}  // namespace
}  // namespace tramel::test
