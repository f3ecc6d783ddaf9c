// The single-file loader is busy while any of its loads runs, and idle again however the load ended:
// the online message, which waits while it is busy, must neither start in the middle of a skin download
// nor be held off for good by a download that failed.
#include <gtest/gtest.h>

#include "SchedulerTestFixture.h"
#include "engine/NetLoader.h"

namespace tramel::test {
namespace {

// Notes whether the loader was busy whenever the load window is told something.
struct WatchingLoadWindow : LoadWindow {
    void Open(const std::string&, const std::string&, std::function<void()>) override { note(); }
    void SetStatus(const std::string&) override { note(); }
    void SetProgress(int) override { note(); }
    void Close() override { note(); }
    void note() {
        ++told;
        idleSeen = idleSeen || !loader->Busy();
    }

    const NetLoader* loader = nullptr;
    int told = 0;
    bool idleSeen = false;
};

class NetLoaderBusyTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        server.Get("/skin.zip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("the skin", "application/zip");
        });
        window.loader = &loader;
    }

    WatchingLoadWindow window;
    NetLoader loader{*multi, config, window, prompter, 'e'};
};

TEST_F(NetLoaderBusyTest, BusyWhileAFileLoadsAndIdleAfterEveryEnd) {
    struct Case {
        const char* name;
        std::string url;
        bool loaded;
    };
    for (const Case& c : {Case{"loaded", Url("/skin.zip"), true}, Case{"not there", Url("/gone.zip"), false},
                          Case{"refused", "http://127.0.0.1:9/skin.zip", false},
                          Case{"ftp refused", "ftp://127.0.0.1:9/skin.zip", false}}) {
        window.told = 0;
        window.idleSeen = false;
        if (!c.loaded) prompter.answers.push_back(mrOk);
        EXPECT_EQ(loader.loadFileFromNet(c.url, "", "skin", (tmp.path() / "skin.zip").string()), c.loaded)
            << c.name;
        EXPECT_GT(window.told, 0) << c.name;
        EXPECT_FALSE(window.idleSeen) << c.name;
        EXPECT_FALSE(loader.Busy()) << c.name;
    }
}

TEST_F(NetLoaderBusyTest, BusyWhileAStreamLoadsAndIdleAfterwards) {
    for (const std::string& url : {Url("/skin.zip"), Url("/gone.zip")}) {
        window.told = 0;
        window.idleSeen = false;
        if (url.ends_with("gone.zip")) prompter.answers.push_back(mrOk);
        loader.loadStreamFromNet(url, "", "skin");
        EXPECT_GT(window.told, 0) << url;
        EXPECT_FALSE(window.idleSeen) << url;
        EXPECT_FALSE(loader.Busy()) << url;
    }
}

}  // namespace
}  // namespace tramel::test
