// The run's bandwidth limit comes from the settings ("MaxKBps") and is read while the run goes on.
#include <httplib.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <optional>
#include <string>

#include "engine/LinkEntry.h"
#include "engine/Scheduler.h"
#include "startup/EngineOnTempDir.h"
#include "support/NoiseBytes.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

const std::string kBody = NoiseBytes(2 << 20);  // 2 MB

class RunBandwidthTest : public test::EngineOnTempDir, public testing::Test {
protected:
    RunBandwidthTest() {
        server.Get(R"(/big\d)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBody, "application/octet-stream");
        });
        running.emplace(server);
    }
    // The engine's kept-alive connections close before the server stops, which would wait for them.
    ~RunBandwidthTest() override { engine.reset(); }

    TLinkEntry Entry(const std::string& path) {
        return ParseLinkEntry("\"http://127.0.0.1:" + std::to_string(running->port()) + path + "\";;;\"" +
                              tmp.dir() + "site/\";0;1;0;;0;0");
    }

    httplib::Server server;
    std::optional<test::ServerThread> running;
};

TEST_F(RunBandwidthTest, TheSettingLimitsTheWholeRun) {
    session.config.MaxKBps = 1000;
    Engine().Queue(Entry("/big1"));
    Engine().Queue(Entry("/big2"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunToEnd(60000));
    EXPECT_GE(clock.elapsed(), 3500);  // 4 MB at 1000 kB/s: four seconds, whether one or two at a time
    EXPECT_EQ(tmp.Read("site/big1"), kBody);
    EXPECT_EQ(tmp.Read("site/big2"), kBody);
}

// Lowered while the run goes on, the limit holds for the transfers already running.
TEST_F(RunBandwidthTest, ALimitLoweredDuringTheRunHoldsAtOnce) {
    session.config.MaxKBps = 100000;
    Engine().Queue(Entry("/big1"));
    Engine().Scheduling().loadlist();
    session.config.MaxKBps = 500;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunToEnd(60000));
    EXPECT_GE(clock.elapsed(), 3000);  // most of 2 MB at 500 kB/s
    EXPECT_EQ(tmp.Read("site/big1"), kBody);
}

}  // namespace
}  // namespace tramel
