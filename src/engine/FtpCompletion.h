#pragma once
// The completion policy of an FTP transfer. Its retries after a "500" are made by the transfer itself
// ("FTPTryAgain" with the rest time), so an ended FTP transfer is either complete, whatever its size, or
// failed: given up, unless the user asked for a retry or it was aborted to be deferred.
#include "engine/CompletionPolicy.h"

namespace tramel {

CompletionDecision DecideFtpCompletion(const CompletionInput& in);

}  // namespace tramel
