#pragma once
// The real headless program as a child process of a test: started with its own configuration and
// folders, waited for with a time limit, or killed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tramel::test {

class HeadlessChild {
public:
    // Runs `program` with `args`, its standard error appended to `errFile`.
    HeadlessChild(const std::string& program, const std::vector<std::string>& args,
                  const std::string& errFile) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& arg : argv) raw.push_back(arg.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~HeadlessChild() {
        if (pid_ > 0 && !status_) Kill();
    }
    HeadlessChild(const HeadlessChild&) = delete;
    HeadlessChild& operator=(const HeadlessChild&) = delete;

    bool Started() const { return pid_ > 0; }

    // The exit status once the program has ended within `limit`; none when it is still running then.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int status = 0;
            const pid_t ended = waitpid(pid_, &status, WNOHANG);
            if (ended == pid_) {
                status_ = status;
                break;
            }
            if (ended < 0 || std::chrono::steady_clock::now() >= end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
    }

    // SIGKILL, then waits until the process is gone.
    void Kill() {
        if (pid_ <= 0 || status_) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = status;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace tramel::test
