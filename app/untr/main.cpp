// unTR: started by the removal from a temporary folder with the program, its directory and "delete".
// It deletes the program once the program has ended, then the directory when nothing is left in it.
#include <chrono>
#include <thread>

#include "install/RemovalHelper.h"

int main(int argc, char** argv) {
    using namespace tramel;
    const auto argument = [&](int i) { return i < argc ? std::string(argv[i]) : std::string(); };
    const RemovalRequest request{argument(1), argument(2), argument(3)};
    const bool removed = RunRemovalHelper(request, kRemovalAttempts, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRemovalPauseMs));
    });
    return removed ? 0 : 1;
}
