#pragma once
// Work taken off the thread that runs the event loop, so that transfers keep flowing and the window
// keeps answering while it is done. The work touches only what it was handed; what follows from it
// runs back on the owner's thread, where the program's state lives.
#include <functional>

namespace tramel {

class Offload {
public:
    virtual ~Offload() = default;
    // Runs `work` elsewhere, then `then` on the owner's thread, each pair in one piece: `then` sees all
    // that `work` did, and nothing else touches it meanwhile.
    virtual void Run(std::function<void()> work, std::function<void()> then) = 0;
    // Waits for every piece of work handed over, also what the `then`s hand over, and runs their `then`s
    // now: for the program's state to be whole before it is saved or looked at.
    virtual void Flush() = 0;
    // Pieces handed over whose `then` has not run yet.
    virtual int Pending() const = 0;
};

// Runs both at once, in the caller: for tests, and where nothing may run beside the caller.
class InlineOffload final : public Offload {
public:
    void Run(std::function<void()> work, std::function<void()> then) override {
        work();
        then();
    }
    void Flush() override {}
    int Pending() const override { return 0; }
};

}  // namespace tramel
