#pragma once
// Offload onto a few threads of its own; the `then`s come back through the owner's event loop, in the
// order their work ends.
#include <QObject>
#include <QThreadPool>

#include "platform/Offload.h"

namespace tramel {

class PoolOffload final : public Offload {
public:
    // At most `threads` pieces run at once; 0: one fewer than the processors, at least one and at
    // most three. On a documentation site a fourth thread gained no time and cost CPU: the results
    // wait for the one event loop that takes them.
    explicit PoolOffload(int threads = 0);
    // Waits for the work that runs; the `then`s not run yet are dropped, whoever waited for them is going.
    ~PoolOffload() override;
    PoolOffload(const PoolOffload&) = delete;
    PoolOffload& operator=(const PoolOffload&) = delete;

    void Run(std::function<void()> work, std::function<void()> then) override;
    void Flush() override;
    int Pending() const override { return pending_; }

private:
    QThreadPool pool_;
    QObject receiver_;  // on the owner's thread: where the `then`s run
    int pending_ = 0;   // touched on the owner's thread only
};

}  // namespace tramel
