#pragma once
// Links the user sends from the browser reach the window program as a drop does: over its per-user socket
// $XDG_RUNTIME_DIR/tramel-drop, one request in the browser link's request form whose item is the JSON
// object {"links":[{"url","title"}...],"cookies":[...]}, answered by "1" once the window program took it.
//
// When no window program answers, the helper starts one and hands the links over as soon as it listens.
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tramel {

inline constexpr char kDropSocketName[] = "drop";
inline constexpr char kDropTopic[] = "Drop";
inline constexpr size_t kLongestHandover = 4 * 1024 * 1024;

struct DropHandoverContext {
    std::vector<std::string> startProgram;  // the window program's command, started when none answers
    std::function<void(const std::string&)> diagnostic;
    // Starts a program; unset, a detached process.
    std::function<bool(const std::vector<std::string>& arguments, std::string& why)> start{};
    int answerMs = 2000;    // for the window program's answer
    int startedMs = 30000;  // for a started window program to listen (it may first ask questions)
    int retryMs = 250;
};

class DropHandover {
public:
    explicit DropHandover(DropHandoverContext context);

    // Hands `links` (the JSON object) to the window program, now or once the started one listens.
    void Send(const std::string& links);
    // Whether links are still waiting for a window program to take them.
    bool Waiting() const { return !waiting_.empty(); }

private:
    // Hands the waiting links over; false when no window program answers yet.
    bool handOver();
    void retry();
    void note(const std::string& why) const;

    DropHandoverContext context_;
    std::deque<std::string> waiting_;
    QTimer retrying_;
    int triesLeft_ = 0;
};

}  // namespace tramel
