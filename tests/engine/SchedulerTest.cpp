/*
 * Runs the scheduler through whole downloads, mostly against a local HTTP server, and checks the
 * results in the saved files, the work lists, the recorded view, the hooks and the diagnostic log.
 * A typical test registers its routes, sets the configuration, queues entries, calls loadlist() on
 * the scheduler that Start() returns, and lets the event loop work until the run has ended. The
 * transfers started by loadlist() cannot end before that wait, so checks and calls placed between
 * the two see them still running. Route handlers run on the server's threads, which is why hit
 * counts are locked and a flag changed during a run is atomic.
 */
#include <atomic>
#include <fstream>
#include <set>

#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

// Content of one repeated letter: a wrong length, or old bytes mixed with new ones, shows up in a
// plain comparison.
std::string Bytes(size_t n, char c = 'x') {
    return std::string(n, c);
}

TEST_F(SchedulerTest, DownloadsAFileAndCountsItFinished) {
    server.Get("/a.bin", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Bytes(3000), "application/octet-stream");
    });
    Queue(Entry("/a.bin"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/a.bin"), Bytes(3000));
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_EQ(view.title, "1/1 - site.trc - Tramel");
    // The exact list for slot 1, not just its last picture: a retry on the way would add an entry
    // and fail.
    EXPECT_EQ(view.pictures[1], std::vector<StatePicture>{StatePicture::Saved});
    EXPECT_EQ(runEnd.beeps, 1);
    EXPECT_EQ(runEnd.reports, 1);
    EXPECT_EQ(hooks.onlineChecks, 1);
    EXPECT_EQ(scheduler->ConnectionsInUse(), 0);
}

// The server announces 100 bytes and cuts the connection after 50.
TEST_F(SchedulerTest, TryAgainCountsRetriesAfterTheFirstAttempt) {
    server.Get("/cut.bin", [this](const httplib::Request&, httplib::Response& res) {
        Hit("/cut.bin");
        // The provider is called again until 100 bytes are out. The first call, at offset 0, sends
        // 50; the second, at offset 50, returns false, and the connection ends short of the
        // announced length.
        res.set_content_provider(100, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write(std::string(50, 'c').data(), 50);
                                     return true;
                                 });
    });
    for (int tryAgain : {0, 1, 2}) {
        SCOPED_TRACE(tryAgain);
        {
            // Hit() changes the counts from a server thread, so they are cleared under the same
            // lock.
            std::lock_guard lock(mutex);
            hits.clear();
        }
        config.TryAgain = tryAgain;
        config.SaveBroken = false;
        // A fresh view and fresh lists for each round, since the checks below expect the counts of
        // one round only.
        view = RecordingView();
        lists = WorkLists();
        Queue(Entry("/cut.bin"));
        Start().loadlist();
        ASSERT_TRUE(RunToEnd());
        // With tryAgain 2 there are three requests: the first attempt and two retries. The view
        // then shows Retried twice and GivenUp last.
        EXPECT_EQ(Hits("/cut.bin"), tryAgain + 1);
        EXPECT_EQ(lists.FinishedCount(), 0);
        EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
        EXPECT_EQ(std::count(view.allPictures.begin(), view.allPictures.end(), StatePicture::Retried),
                  tryAgain);
    }
}

TEST_F(SchedulerTest, ResumesAPartialFileWithARange) {
    // The two halves differ in their letters, so a part that is missing, doubled or put in the
    // wrong place changes the result.
    std::string whole = Bytes(1000, 'a') + Bytes(2000, 'b');
    std::string range;
    server.Get("/big.bin", [&](const httplib::Request& req, httplib::Response& res) {
        range = req.get_header_value("Range");
        // The handler offers the whole content; httplib itself cuts the answer down to the
        // requested range.
        res.set_content(whole, "application/octet-stream");
    });
    tmp.Write("site/big.bin", whole.substr(0, 1000));
    // The entry says that 1000 bytes are there and 2000 are still to come. The request therefore
    // starts at byte 1000 and ends at 1000 + 2000 - 1 = 2999, as range ends are inclusive.
    Queue(Entry("/big.bin", "0", "(1000|2000"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(range, "bytes=1000-2999");
    EXPECT_EQ(tmp.Read("site/big.bin"), whole);
    EXPECT_EQ(lists.FinishedCount(), 1);
}

TEST_F(SchedulerTest, AResumedTransferCutAgainContinuesWhereItStopped) {
    std::string whole = Bytes(100, 'a') + Bytes(100, 'b');
    server.Get("/part.bin", [&](const httplib::Request& req, httplib::Response& res) {
        Hit("/part.bin");
        // Only a continued request carries a Range. The first one has none and falls through to
        // the provider, which stops after 100 of 200 bytes.
        if (req.has_header("Range")) return res.set_content(whole, "application/octet-stream");
        res.set_content_provider(200, "application/octet-stream",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write(whole.data(), 100);
                                     return true;
                                 });
    });
    // Keeps the 100 bytes received before the cut, which the second request needs in order to
    // continue instead of starting over.
    config.SaveBroken = true;
    Queue(Entry("/part.bin"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Hits("/part.bin"), 2);
    EXPECT_EQ(tmp.Read("site/part.bin"), whole);
    EXPECT_EQ(lists.FinishedCount(), 1);
}

TEST_F(SchedulerTest, NotModifiedIsCompletedFromTheCache) {
    std::string condition;
    server.Get("/pic.png", [&](const httplib::Request& req, httplib::Response& res) {
        condition = req.get_header_value("If-Modified-Since");
        // The first request comes without a date and gets the picture; the second brings the date
        // and gets a 304 without a body.
        if (!condition.empty()) {
            res.status = 304;
            return;
        }
        res.set_content(Bytes(700, 'p'), "image/png");
    });
    Queue(Entry("/pic.png"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    // The second half of the test depends on this cache entry, so the test stops here if it is
    // missing.
    ASSERT_TRUE(cache.Lookup(Url("/pic.png")));
    EXPECT_TRUE(condition.empty());
    // With the saved file gone, the content found after the second run can only have come from the
    // cache.
    std::filesystem::remove(tmp.path() / "site/pic.png");

    Queue(Entry("/pic.png"));
    scheduler->loadlist();
    // Run ends add up over the life of the view, so the second run is awaited with 2.
    ASSERT_TRUE(RunToEnd(2));
    EXPECT_FALSE(condition.empty());
    EXPECT_EQ(tmp.Read("site/pic.png"), Bytes(700, 'p'));
    EXPECT_EQ(lists.FinishedCount(), 2);
    // The file was written again, yet the picture reports that the server had nothing new.
    EXPECT_EQ(view.allPictures.back(), StatePicture::NoNewData);
}

TEST_F(SchedulerTest, ACachedPageGoesToTheLinkFollower) {
    const std::string page = "<html><body><a href=\"x.htm\">x</a></body></html>";
    server.Get("/index.htm", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("If-Modified-Since")) {
            res.status = 304;
            return;
        }
        res.set_content(page, "text/html");
    });
    Queue(Entry("/index.htm"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    Queue(Entry("/index.htm"));
    scheduler->loadlist();
    ASSERT_TRUE(RunToEnd(2));
    // Each handed over page is a pair of file name and content. The second one had no body in its
    // answer, so its content is the cached copy.
    ASSERT_EQ(hooks.pages.size(), 2u);
    EXPECT_EQ(hooks.pages[1].second, page);
    EXPECT_EQ(hooks.pages[1].first, tmp.dir() + "site/index.htm");
}

TEST_F(SchedulerTest, RedirectKeepsTheQueryParametersTheServerDropped) {
    std::string seen;
    server.Get("/p", [&](const httplib::Request& req, httplib::Response& res) {
        // The redirect names only b. The scheduler puts a and c back around it, giving a=1, b=9,
        // c=3 in the old order. Had the old b=2 won, this branch would redirect again and the page
        // would never be served.
        if (req.get_param_value("b") == "2") return res.set_redirect("/p?b=9");
        seen = req.target;
        res.set_content("done", "text/plain");
    });
    Queue(Entry("/p?a=1&b=2&c=3"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(seen, "/p?a=1&b=9&c=3");
    // The query is not part of the file name.
    EXPECT_EQ(tmp.Read("site/p"), "done");
    EXPECT_EQ(lists.FinishedCount(), 1);
}

// Two children of one page: one reaches its page through a redirect, the other on its second attempt.
// Both pages come to the link follower with the very table their entries shared.
TEST_F(SchedulerTest, APageKeepsTheTableOfItsEntryThroughRedirectAndRetry) {
    const std::string page = "<html><body>p</body></html>";
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/a.htm"); });
    server.Get("/a.htm",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(page, "text/html"); });
    server.Get("/b.htm", [&, this](const httplib::Request&, httplib::Response& res) {
        Hit("/b.htm");
        if (Hits("/b.htm") > 1) return res.set_content(page, "text/html");
        // Announces 100 bytes, sends 6 and stops, so the first attempt fails in the middle of the
        // page.
        res.set_content_provider(100, "text/html", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("<html>", 6);
            return false;
        });
    });
    // One retry is needed for /b.htm to arrive at all.
    config.TryAgain = 1;
    config.SaveBroken = false;  // the cut page is not handed over
    const auto table =
        std::make_shared<const EntryLinkTable>(EntryLinkTable{{"a.htm"}, {"Z"}, {"http://h/"}});
    for (const char* path : {"/moved", "/b.htm"}) {
        TLinkEntry entry = ParseLinkEntry(Entry(path));
        entry.linkTable = table;
        Queue(entry);
    }
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Hits("/b.htm"), 2);
    // Shared pointers compare by address: a copy of the table with equal content would fail here.
    // Both entries share one table, so the order in which the pages arrive does not matter.
    EXPECT_EQ(hooks.tables, (std::vector<SharedLinkTable>{table, table}));
}

// With every slot busy, a redirect waits for the slot of the transfer it replaces: the page it leads to
// still comes with the table of its entry.
TEST_F(SchedulerTest, ARedirectWaitingForItsSlotKeepsTheTableOfItsEntry) {
    // Set by the test while the server's threads read it, hence atomic.
    std::atomic<bool> release = false;
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/a.htm"); });
    server.Get("/a.htm", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>p</body></html>", "text/html");
    });
    server.Get(R"(/busy(\d+))", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 1000 times 5 ms, about five seconds, so that a failing test ends instead
        // of hanging in the server.
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("b", "text/plain");
    });
    config.Connections = Scheduler::kSlots;
    config.PerServer = Scheduler::kSlots;  // every slot on the one test server
    // One entry fewer than there are slots: the redirected entry queued after them takes the last
    // slot, and none is left over.
    for (int i = 1; i < Scheduler::kSlots; ++i) Queue(Entry("/busy" + std::to_string(i)));
    const auto table =
        std::make_shared<const EntryLinkTable>(EntryLinkTable{{"a.htm"}, {"Z"}, {"http://h/"}, {}});
    TLinkEntry moved = ParseLinkEntry(Entry("/moved"));
    moved.linkTable = table;
    Queue(moved);
    Start().loadlist();
    // The busy answers are held back meanwhile, so the redirect's target has to get by with the
    // slot its predecessor gives up.
    ASSERT_TRUE(RunUntil([&] { return !hooks.pages.empty(); }, 5000));
    EXPECT_FALSE(release) << "the page arrived while every other slot was still busy";
    release = true;
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(hooks.tables, std::vector<SharedLinkTable>{table});
    // The kSlots - 1 busy entries and the moved one: a redirect and its target count as one entry.
    EXPECT_EQ(lists.FinishedCount(), Scheduler::kSlots);
}

TEST_F(SchedulerTest, ARedirectLoopIsGivenUp) {
    server.Get("/one", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/two"); });
    server.Get("/two", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/one"); });
    Queue(Entry("/one"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.FinishedCount(), 0);
    // /one and /two are each started once. The way back to /one is recognized as a loop and gets
    // no third start.
    EXPECT_EQ(view.started.size(), 2u);
    EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
    EXPECT_NE(tmp.Read("diagnostics.log").find("redirect loop"), std::string::npos);
}

TEST_F(SchedulerTest, AnErrorAnswerIsNeitherSavedNorCounted) {
    server.Get("/missing.gif", [this](const httplib::Request&, httplib::Response& res) {
        Hit("/missing.gif");
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    // Leaves room for a retry, so that the single hit below shows the 404 itself to be final.
    config.TryAgain = 1;
    Queue(Entry("/missing.gif"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Hits("/missing.gif"), 1);  // a retry would be answered the same
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/missing.gif"));
    // The error text is HTML, but it must not reach the link follower or the cache as if it were
    // the page asked for.
    EXPECT_TRUE(hooks.pages.empty());
    EXPECT_TRUE(cache.Lines().empty());
    EXPECT_EQ(lists.FinishedCount(), 0);
    EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
    EXPECT_NE(tmp.Read("diagnostics.log").find("404"), std::string::npos);
}

TEST_F(SchedulerTest, SmallGifsAreAvoided) {
    // The number in the name is the size of the answer: /g5119.gif brings 5119 bytes. The three
    // names used lie around the limit, where 5120 bytes still count as small and 5121 do not.
    server.Get(R"(/g(\d+)\.gif)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Bytes(std::stoul(req.matches[1].str())), "image/gif");
    });
    config.LittleGIFs = false;
    config.Cache = false;             // with the cache the size check is replaced by its date condition
    Queue(Entry("/g5119.gif", "1"));  // announced small: skipped at the headers
    Queue(Entry("/g5120.gif"));       // received small: dropped
    Queue(Entry("/g5121.gif"));       // saved
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/g5119.gif"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/g5120.gif"));
    EXPECT_EQ(tmp.Read("site/g5121.gif").size(), 5121u);
    // The two avoided pictures count as finished too, so the run's count still reaches its total.
    EXPECT_EQ(lists.FinishedCount(), 3);
}

TEST_F(SchedulerTest, AFileWithTheAnnouncedSizeIsNotLoadedAgain) {
    server.Get("/same.bin", [this](const httplib::Request&, httplib::Response& res) {
        Hit("/same.bin");
        res.set_content(Bytes(2000, 'n'), "application/octet-stream");
    });
    config.CheckModified = true;
    config.Cache = false;
    // Same length as the server's copy but other letters: if the file were loaded again, the
    // content would change from 'o' to 'n'.
    tmp.Write("site/same.bin", Bytes(2000, 'o'));
    Queue(Entry("/same.bin", "1"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/same.bin"), Bytes(2000, 'o'));
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_EQ(view.allPictures.back(), StatePicture::NoNewData);
}

TEST_F(SchedulerTest, FiveConnectionsForEightEntriesReuseTheFreedSlot) {
    server.Get(R"(/slow(\d)\.bin)", [](const httplib::Request& req, httplib::Response& res) {
        // The second file is ready after 50 ms and the others after 1500 ms, so slot 2 is the
        // first to become free by a wide margin.
        std::this_thread::sleep_for(std::chrono::milliseconds(req.matches[1].str() == "2" ? 50 : 1500));
        res.set_content("s", "application/octet-stream");
    });
    config.Connections = 5;
    for (int i = 1; i <= 8; ++i) Queue(Entry("/slow" + std::to_string(i) + ".bin"));
    Start().loadlist();
    // The first five are started inside loadlist(), in slot order, before the event loop has run.
    EXPECT_EQ(view.started, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(view.started.size(), 8u);
    // The sixth entry goes into the freed slot 2, not into a new slot 6, which would exceed the
    // five connections.
    EXPECT_EQ(view.started[5], 2);
    EXPECT_EQ(lists.FinishedCount(), 8);
}

// Documents of one name that arrive together each get a numbered name of their own, also while the
// ones before them are still being written: none replaces another.
TEST_F(SchedulerTest, DocumentsOfOneNameArrivingTogetherAreAllKept) {
    server.Get(R"(/n(\d+)/pic\.jpg)", [](const httplib::Request& req, httplib::Response& res) {
        // Big enough that writing one takes a while, all answered at about the same moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("picture " + req.matches[1].str() + Bytes(200000), "image/jpeg");
    });
    // Both limits must allow 20, or the documents would come in groups and not at the same time.
    config.Connections = 20;
    config.PerServer = 20;
    for (int i = 0; i < 20; ++i) {
        TLinkEntry entry = ParseLinkEntry(Entry("/n" + std::to_string(i) + "/pic.jpg"));
        // Asks for a numbered name when the name is taken; the twenty documents would otherwise
        // share one file name.
        entry.overwrite = false;
        Queue(std::move(entry));
    }
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    // The first ten characters tell the documents apart: "picture " takes eight, then comes "12"
    // for number 12 or "7x" for number 7, where the filling begins. Twenty different beginnings
    // mean that no document was lost.
    std::set<std::string> pictures;
    for (const auto& file : std::filesystem::directory_iterator(tmp.path() / "site"))
        pictures.insert(tmp.Read("site/" + file.path().filename().string()).substr(0, 10));
    EXPECT_EQ(pictures.size(), 20u);
    EXPECT_EQ(lists.FinishedCount(), 20);
}

TEST_F(SchedulerTest, AnEntryFindingNoSlotWaitsAtTheHeadOfTheList) {
    server.Get(R"(/r(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // Answered at once while the others take 300 ms, so the redirect to /r1 comes up while the
        // remaining slots are busy and /r99 is still waiting in the list.
        if (req.matches[1].str() == "0") return res.set_redirect("/r1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("r", "text/plain");
    });
    config.Connections = Scheduler::kSlots;
    config.PerServer = Scheduler::kSlots;  // every slot on the one test server
    Queue(Entry("/r0"));
    // Starts at 2 because /r1 is reached only through the redirect. Together with /r0 this fills
    // exactly kSlots slots.
    for (int i = 2; i <= Scheduler::kSlots; ++i) Queue(Entry("/r" + std::to_string(i)));
    Queue(Entry("/r99"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    // kSlots entries and /r99; /r1 is counted in the place of /r0.
    EXPECT_EQ(lists.FinishedCount(), Scheduler::kSlots + 1);
    EXPECT_EQ(tmp.Read("site/r1"), "r");
    EXPECT_EQ(tmp.Read("site/r99"), "r");
}

TEST_F(SchedulerTest, TitleShowsDeferredEntries) {
    // The lists are filled directly and loadlist() is never called: the title comes from their
    // counts alone, 3 finished of 10 with 2 deferred in brackets.
    for (int i = 0; i < 10; ++i) lists.Queue(ParseLinkEntry("entry"));
    for (int i = 0; i < 3; ++i) lists.Finish();
    for (int i = 0; i < 2; ++i) lists.Defer(ParseLinkEntry("later"));
    Start().updatetitle();
    EXPECT_EQ(view.title, "3/10 (2) - site.trc - Tramel");
}

TEST_F(SchedulerTest, AbortingForLaterDefersEveryRunningTransfer) {
    server.Get(R"(/wait(\d))", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        res.set_content("w", "text/plain");
    });
    config.TryAgain = 0;
    Queue(Entry("/wait1"));
    Queue(Entry("/wait2"));
    Start().loadlist();
    // Called before the event loop runs, so both transfers are still open when they are put off.
    scheduler->AbortAllToDefer();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.todolist.size(), 2u);
    EXPECT_EQ(lists.TodoCount(), 2);
    // Deferred entries leave the work count, which falls from 2 to 0, and are counted as waiting
    // for later instead.
    EXPECT_EQ(lists.WorkCount(), 0);
    EXPECT_NE(lists.todolist.front().address.find("/wait"), std::string::npos);
}

// A local HTTPS server with the fixture's self-signed certificate for 127.0.0.1, serving "/s.bin".
class LocalTlsServer {
public:
    static std::string Fixture(const char* name) { return std::string(TRAMEL_ENGINE_FIXTURES) + "/" + name; }

    // The route is registered before the server thread starts, so no request can come in ahead of
    // it.
    LocalTlsServer() : server_(Fixture("tls-cert.pem").c_str(), Fixture("tls-key.pem").c_str()) {
        server_.Get("/s.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

private:
    // Declared before running_ and therefore destroyed after it: the thread serving it has to go
    // first.
    httplib::SSLServer server_;
    std::optional<ServerThread> running_;
};

class SchedulerTlsTest : public SchedulerTest {
protected:
    // Fetches "/s.bin" from the local HTTPS server; true when the run ended.
    bool FetchOverTls() {
        // Lives only as long as this call, so whatever is connected to it must be closed before
        // the return.
        LocalTlsServer tls;
        config.TryAgain = 0;
        // Written out by hand because Entry() builds its addresses for the plain HTTP server.
        Queue("\"" + tls.Url("/s.bin") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
        Start().loadlist();
        bool ended = RunToEnd();
        // The scheduler goes before the connections it works with. From here on the calling test
        // can check only files, lists, view and log, not the scheduler.
        scheduler.reset();
        multi.reset();  // closes the kept-alive connection before the server stops
        return ended;
    }
};

// A server whose certificate nobody vouches for is refused, with the reason in the diagnostic log.
TEST_F(SchedulerTlsTest, AnUntrustedCertificateIsRefused) {
    // True says only that the run ended; whether the file was accepted is checked below.
    ASSERT_TRUE(FetchOverTls());
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site/s.bin"));
    EXPECT_EQ(lists.FinishedCount(), 0);
    EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
    EXPECT_NE(tmp.Read("diagnostics.log").find("Certificate verification failed"), std::string::npos)
        << tmp.Read("diagnostics.log");
}

TEST_F(SchedulerTlsTest, TheSameServerIsAcceptedWhenItsCertificateIsTrusted) {
    // The certificate is self-signed, so it can serve as its own authority. It has to be named
    // before FetchOverTls() starts the scheduler.
    caFile = LocalTlsServer::Fixture("tls-cert.pem");
    ASSERT_TRUE(FetchOverTls());
    EXPECT_EQ(tmp.Read("site/s.bin"), "secret");
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_EQ(view.allPictures.back(), StatePicture::Saved);
}

TEST_F(SchedulerTest, AnFtpEntryRunsInItsSlotAndAFailureIsGivenUpBeforeTheNextStarts) {
    server.Get("/after.bin",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    // Nothing listens on port 1: the FTP connection is refused.
    Queue("\"FTP://127.0.0.1:1/x.bin\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    // Shows that the failed FTP transfer does not stop the run: this entry must still be fetched.
    Queue(Entry("/after.bin"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/after.bin"), "a");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site" / "x.bin"));
    // An entry that was given up stays in the work count, so the run ends with one finished of
    // two.
    EXPECT_EQ(lists.WorkCount(), 2);
    EXPECT_EQ(lists.FinishedCount(), 1);
    // The first picture of all: the FTP failure is shown before the HTTP file is reported saved.
    EXPECT_EQ(view.allPictures.front(), StatePicture::GivenUp);
    EXPECT_NE(tmp.Read("diagnostics.log").find("x.bin"), std::string::npos);
}

TEST_F(SchedulerTest, ARetryAskedByTheUserStartsAgain) {
    server.Get("/user.bin", [this](const httplib::Request&, httplib::Response& res) {
        Hit("/user.bin");
        // Holds the first answer back for 400 ms, so the user's retry reaches a transfer that is
        // still running.
        if (Hits("/user.bin") == 1) std::this_thread::sleep_for(std::chrono::milliseconds(400));
        res.set_content("u", "text/plain");
    });
    // Rules out an automatic retry, so the second start counted below is the one the user asked
    // for.
    config.TryAgain = 0;
    Queue(Entry("/user.bin"));
    Start().loadlist();
    // The only entry of the run sits in the first slot, number 1.
    scheduler->RetrySlot(1);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(view.started.size(), 2u);
    EXPECT_EQ(tmp.Read("site/user.bin"), "u");
    EXPECT_EQ(lists.FinishedCount(), 1);
}

// A transfer of another protocol plugged in: it gets the slot's events and its end is judged by the
// policy of its protocol (FTP retries by itself, so a failure is final).
struct ScriptedTransfer : SlotTransfer {
    TransferEvents events;
    // Belongs to the test, not to the transfer; it has to be set before Start() writes to it.
    std::vector<std::string>* started;
    TransferOutcome outcome;
    void Start(TDownload& record) override {
        // Notes address and user separately, to show that the login was taken out of the address
        // before the transfer began.
        started->push_back(record.requestURL + " user=" + record.user);
        // Reports the end from the event loop and not from inside Start(), so the scheduler has
        // finished starting the transfer when the done event arrives.
        QTimer::singleShot(0, [this] { events.done(outcome); });
    }
    void Abort() override {}
};

TEST_F(SchedulerTest, APluggedInProtocolRunsInTheSlotsWithItsOwnPolicy) {
    std::vector<std::string> started;
    // The factory is put in place before loadlist(), which starts the transfers that it has to
    // supply.
    Start().SetTransferFactory(Protocol::Ftp, [&](TransferEvents events) {
        auto transfer = std::make_unique<ScriptedTransfer>();
        transfer->events = std::move(events);
        transfer->started = &started;
        transfer->outcome.failed = true;
        transfer->outcome.reason = "550 No such file";
        return transfer;
    });
    // Would allow two more attempts; the single start noted below shows that the setting is not
    // applied to FTP.
    config.TryAgain = 2;
    Queue("\"anna:pw|ftp://127.0.0.1/gone.txt\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    scheduler->loadlist();
    ASSERT_TRUE(RunToEnd());
    // The whole list is compared, so a second start would fail as surely as a login left in the
    // address.
    EXPECT_EQ(started, std::vector<std::string>{"ftp://127.0.0.1/gone.txt user=anna"});
    EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
    EXPECT_EQ(lists.FinishedCount(), 0);
    EXPECT_NE(tmp.Read("diagnostics.log").find("550 No such file"), std::string::npos);
}

}  // namespace
}  // namespace tramel::test
