#pragma once
// A FileWriter that has written the file when it returns, for tests that look at the file at once.
#include "platform/FileSys.h"
#include "platform/FileWriter.h"

namespace tramel::test {

class ImmediateWriter final : public FileWriter {
public:
    void Write(std::filesystem::path target, std::string bytes, Done done = {}) override {
        const WriteOutcome outcome =
            WriteMakingFolder(target, [&] { WriteFileAtomic(target, bytes, Durability::Refetchable); });
        if (done) done(outcome);
    }
};

}  // namespace tramel::test
