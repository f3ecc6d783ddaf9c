// The end-of-run notice on a session bus of the test's own, with a fake notification service.
#include "ui/windows/DesktopNotifier.h"

#include <gtest/gtest.h>

#include "engine/RunEndNotice.h"
#include "support/EventLoop.h"
#include "support/FakeNotifications.h"

namespace tramel {
namespace {

RunEndNotice Notice() {
    return *RunEndNoticeFor({false, 12, 3, "/d/site/index.htm"}, 'e');
}

// What the notifier reports of each notice: shown or not.
class Answers {
public:
    explicit Answers(DesktopNotifier& notifier) {
        QObject::connect(&notifier, &DesktopNotifier::answered,
                         [seen = seen_](bool shown) { seen->push_back(shown); });
    }
    int count() const { return static_cast<int>(seen_->size()); }
    bool at(int i) const { return seen_->at(i); }

private:
    std::shared_ptr<std::vector<bool>> seen_ = std::make_shared<std::vector<bool>>();
};

class DesktopNotifierTest : public testing::Test {
protected:
    test::OwnSessionBus bus;
    std::vector<std::string> log;
    DesktopNotifier notifier{bus.Connect(), [this](const std::string& why) { log.push_back(why); }};
    Answers answered{notifier};
};

TEST_F(DesktopNotifierTest, TheServiceIsToldTheCountsAndTheActionOpensThePage) {
    test::FakeNotificationService service(bus.Connect());
    int opened = 0;
    notifier.Show(Notice(), [&opened] { ++opened; });
    ASSERT_TRUE(test::RunUntil([&] { return answered.count() == 1; }, 5000));
    EXPECT_TRUE(answered.at(0));
    ASSERT_EQ(service.calls.size(), 1u);
    const test::NotifyCall call = service.calls[0];
    EXPECT_EQ(call.appName, "Tramel");
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.summary, "12 files saved, 3 given up");
    EXPECT_EQ(call.body, "/d/site/index.htm");
    EXPECT_EQ(call.actions, (QStringList{"default", "open the copy", "open-copy", "open the copy"}));

    // Another notice's action, or an action the notice does not have, opens nothing: the signals come
    // in order, so once the page is open the two before were passed over.
    service.Invoke(call.id + 1, "open-copy");
    service.Invoke(call.id, "other");
    service.Invoke(call.id, "default");
    ASSERT_TRUE(test::RunUntil([&] { return opened == 1; }, 5000));
    EXPECT_TRUE(log.empty());

    // The next run's notice takes the place of this one, and its action is the one that runs.
    int openedNext = 0;
    notifier.Show(Notice(), [&openedNext] { ++openedNext; });
    ASSERT_TRUE(test::RunUntil([&] { return answered.count() == 2; }, 5000));
    EXPECT_EQ(service.calls[1].replacesId, call.id);
    service.Invoke(call.id, "open-copy");
    ASSERT_TRUE(test::RunUntil([&] { return openedNext == 1; }, 5000));
    EXPECT_EQ(opened, 1);
}

TEST_F(DesktopNotifierTest, ANoticeWithoutAPageOffersNoAction) {
    test::FakeNotificationService service(bus.Connect());
    notifier.Show(*RunEndNoticeFor({false, 0, 2, ""}, 'g'), [] {});
    ASSERT_TRUE(test::RunUntil([&] { return answered.count() == 1; }, 5000));
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0].summary, "0 Dateien gespeichert, 2 aufgegeben");
    EXPECT_TRUE(service.calls[0].actions.isEmpty());
}

// Show returns before the service answers: a slow desktop never holds the window.
TEST_F(DesktopNotifierTest, ShowDoesNotWaitForTheAnswer) {
    test::FakeNotificationService service(bus.Connect());
    service.holdAnswers = true;
    notifier.Show(Notice(), [] {});
    EXPECT_EQ(answered.count(), 0);
    ASSERT_TRUE(test::RunUntil([&] { return service.calls.size() == 1; }, 5000));
    EXPECT_EQ(answered.count(), 0);
    service.Answer();
    ASSERT_TRUE(test::RunUntil([&] { return answered.count() == 1; }, 5000));
    EXPECT_TRUE(answered.at(0));
}

// Nobody owns the service's name: nothing is shown, the reason is logged, and nothing is left waiting.
TEST_F(DesktopNotifierTest, WithoutAServiceNothingIsShownAndWhyIsLogged) {
    int opened = 0;
    notifier.Show(Notice(), [&opened] { ++opened; });
    ASSERT_TRUE(test::RunUntil([&] { return answered.count() == 1; }, 5000));
    EXPECT_FALSE(answered.at(0));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("desktop notification not shown: org.freedesktop.DBus.Error.ServiceUnknown"),
              std::string::npos)
        << log[0];
    EXPECT_EQ(opened, 0);
}

TEST(DesktopNotifier, WithoutABusNothingIsSent) {
    test::TempDir tmp;
    const QString address = QString::fromStdString("unix:path=" + tmp.dir() + "no-bus");
    std::vector<std::string> log;
    {
        DesktopNotifier notifier(QDBusConnection::connectToBus(address, "tramel-test-no-bus"),
                                 [&log](const std::string& why) { log.push_back(why); });
        Answers answered(notifier);
        notifier.Show(Notice(), [] {});
        ASSERT_EQ(answered.count(), 1);
        EXPECT_FALSE(answered.at(0));
    }
    QDBusConnection::disconnectFromBus("tramel-test-no-bus");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("desktop notification not shown: no session bus", 0), 0u) << log[0];
}

}  // namespace
}  // namespace tramel
