#pragma once
// The engine's calls into the modules above it, with received pages going to the link follower.
// The folder window and the online message belong to whoever shows them and are handed in.
#include <functional>
#include <string>

#include "engine/TransferHooks.h"
#include "pages/import/LinkFollower.h"

namespace tramel {

class FollowingHooks : public TransferHooks {
public:
    explicit FollowingHooks(LinkFollower& follower,
                            std::function<void(const std::string&)> showDirectory = {},
                            std::function<void()> startOnlineCheck = {})
        : follower_(follower),
          showDirectory_(std::move(showDirectory)),
          startOnlineCheck_(std::move(startOnlineCheck)) {}

    void HandOverPage(const TDownload& download, const std::string& bytes, PageDone done) override {
        follower_.TakeReceivedPage(bytes, download, std::move(done));
    }
    int PagesInWork() const override { return follower_.PagesInWork(); }
    void ShowDirectory(const std::string& dir) override {
        if (showDirectory_) showDirectory_(dir);
    }
    void StartOnlineCheck() override {
        if (startOnlineCheck_) startOnlineCheck_();
    }

private:
    LinkFollower& follower_;
    std::function<void(const std::string&)> showDirectory_;
    std::function<void()> startOnlineCheck_;
};

}  // namespace tramel
