#include "engine/FtpCompletion.h"

namespace tramel {

CompletionDecision DecideFtpCompletion(const CompletionInput& in) {
    if (!in.failed)
        return {Completion::Finished, in.size > 0 ? StatePicture::Saved : StatePicture::NoNewData, true};
    CompletionInput failed = in;
    failed.tryAgain = 0;  // the transfer's own retries are spent
    return DecideCompletion(failed);
}

}  // namespace tramel
