// Links sent from the browser reach the window program over the user's drop socket; when no window
// program listens, the helper starts one and hands the links over once it does.
#include "pages/browser/DropSocket.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>

#include "platform/BrowserHostRequests.h"
#include "platform/BrowserLinkWire.h"
#include "platform/DropHandover.h"
#include "platform/UserSocket.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

constexpr char kLinks[] = R"({"links":[{"url":"http://a.test/","title":"A"}]})";

struct DropRig {
    DropRig() {
        test::EnsureApplication();
        chmod(tmp.path().c_str(), 0700);
    }
    std::unique_ptr<DropSocket> Window() {
        auto socket = std::make_unique<DropSocket>([this](HandedOver h) { handed.push_back(std::move(h)); },
                                                   [this](const std::string& why) { notes.push_back(why); });
        std::string why;
        EXPECT_TRUE(socket->Listen(why)) << why;
        return socket;
    }
    DropHandoverContext Helper() {
        DropHandoverContext context{{"/opt/tramel/Tramel"},
                                    [this](const std::string& why) { notes.push_back(why); }};
        context.retryMs = 10;
        context.startedMs = 3000;
        return context;
    }

    test::TempDir tmp;
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().string()};
    std::vector<HandedOver> handed;
    std::vector<std::string> notes;
};

TEST(DropSocket, LinksReachTheRunningWindowProgram) {
    DropRig rig;
    const auto window = rig.Window();
    DropHandoverContext helper = rig.Helper();
    helper.start = [](const std::vector<std::string>&, std::string&) {
        ADD_FAILURE() << "a window program was started while one listens";
        return false;
    };
    DropHandover handover(helper);
    handover.Send(kLinks);
    ASSERT_TRUE(test::RunUntil([&] { return !rig.handed.empty(); }));
    EXPECT_EQ(rig.handed[0].links, (std::vector<DroppedLink>{{"http://a.test/", "A", ""}}));
}

TEST(DropSocket, WithoutAWindowProgramOneIsStartedAndGetsTheLinksOnceItListens) {
    DropRig rig;
    std::unique_ptr<DropSocket> window;
    std::vector<std::vector<std::string>> started;
    DropHandoverContext helper = rig.Helper();
    helper.start = [&](const std::vector<std::string>& arguments, std::string&) {
        started.push_back(arguments);
        // The program listens a while after it was started.
        QTimer::singleShot(100, [&] { window = rig.Window(); });
        return true;
    };
    DropHandover handover(helper);
    handover.Send(kLinks);
    handover.Send(R"({"links":[{"url":"http://b.test/"}]})");
    ASSERT_TRUE(test::RunUntil([&] { return rig.handed.size() == 2; }));
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"/opt/tramel/Tramel"}}));
    EXPECT_EQ(rig.handed[1].links[0].url, "http://b.test/");
    EXPECT_FALSE(handover.Waiting());
}

TEST(DropSocket, LinksAreDroppedWithTheirReasonWhenNoWindowProgramComes) {
    DropRig rig;
    DropHandoverContext helper = rig.Helper();
    helper.startedMs = 100;
    helper.start = [](const std::vector<std::string>&, std::string&) { return true; };
    DropHandover handover(helper);
    handover.Send(kLinks);
    ASSERT_TRUE(test::RunUntil([&] { return !handover.Waiting(); }));
    ASSERT_EQ(rig.notes.size(), 1u);
    EXPECT_NE(rig.notes[0].find("does not take links"), std::string::npos) << rig.notes[0];
}

TEST(DropSocket, WhatIsNoHandOverIsRefused) {
    DropRig rig;
    const auto window = rig.Window();
    std::string why;
    const std::string path = UserSocketPath(kDropSocketName, why);
    for (const auto& [topic, item] : std::vector<std::pair<std::string, std::string>>{
             {"WWW_OpenURL", kLinks}, {kDropTopic, R"({"links":[{"url":"javascript:x"}]})"}}) {
        BrowserConversation conversation;
        ASSERT_TRUE(conversation.OpenAt(path, why)) << why;
        EXPECT_EQ(conversation.Request(topic, item, 1000, why), ErrorReply(1)) << topic;
    }
    EXPECT_TRUE(rig.handed.empty());
}

TEST(DropSocket, ASecondWindowProgramLeavesTheSocketToTheFirst) {
    DropRig rig;
    const auto first = rig.Window();
    DropSocket second([](HandedOver) {}, [](const std::string&) {});
    std::string why;
    EXPECT_FALSE(second.Listen(why));
    EXPECT_NE(why.find("already answers"), std::string::npos) << why;
}

}  // namespace
}  // namespace tramel
