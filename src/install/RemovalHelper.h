#pragma once
// The helper unTR, started by the removal from a temporary folder: it deletes the main program once
// the program has ended and then its directory, when nothing else is left in it.
#include <functional>
#include <string>
#include <vector>

namespace tramel {

// The helper's command line: the program, its directory, and "delete" (anything else does nothing).
struct RemovalRequest {
    std::string program, directory, mode;
};

inline constexpr int kRemovalAttempts = 100;  // with the pause below: for about twenty seconds
inline constexpr int kRemovalPauseMs = 200;

// Deletes the program, trying up to `attempts` times with `pause` between two tries (a file that is
// already gone counts as deleted), then the directory when it is empty. A link is removed as a link.
// True when the program is gone.
bool RunRemovalHelper(const RemovalRequest& request, int attempts, const std::function<void()>& pause);

}  // namespace tramel
