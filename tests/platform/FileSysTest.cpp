#include "platform/FileSys.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include <gtest/gtest.h>

#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

TEST(FileSys, AtomicWriteCreatesAndReplacesKeepingMode) {
    test::TempDir dir;
    fs::path file = dir.path() / "todo.lst";
    WriteFileAtomic(file, "first");
    EXPECT_EQ(ReadWholeFile(file), "first");

    // The mode is set to an unusual value so that a replacement made with default permissions
    // would be noticed.
    chmod(file.c_str(), 0640);
    // The length 11 counts the zero byte (6 + 1 + 4), which must survive both writing and reading.
    WriteFileAtomic(file, std::string("second\0line", 11));
    EXPECT_EQ(ReadWholeFile(file), std::string("second\0line", 11));
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

// The unnamed file is made in the target's directory, told by the text before the last separator.
TEST(FileSys, AtomicWriteFindsTheDirectoryOfEveryFormOfTarget) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "sub");
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the temporary directory goes away.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const std::vector<std::string> targets = {"bare.txt",
                                              "sub/rel.txt",
                                              "./dot.txt",
                                              "sub//double.txt",
                                              (dir.path() / "abs.txt").string(),
                                              dir.path().string() + "//abs2.txt"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        WriteFileAtomic(target, target);
        EXPECT_EQ(ReadWholeFile(target), target);
    }
    fs::current_path(before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 5);  // four files and "sub"
    // "sub/rel.txt" and "sub//double.txt" land here; the other four targets are in the parent.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sub"), {}), 2);
}

TEST(FileSys, FolderOfIsTheTextBeforeTheLastSeparator) {
    // A name without a separator belongs to ".", and a file in the root to "/". Only the last
    // separator is cut off, so "a//b" keeps one and gives "a/".
    const std::pair<const char*, const char*> cases[] = {
        {"bare.txt", "."}, {"sub/rel.txt", "sub"}, {"/abs.txt", "/"}, {"/a/b/c.gif", "/a/b"}, {"a//b", "a/"}};
    for (const auto& [file, folder] : cases) EXPECT_EQ(FolderOf(file), folder) << file;
}

TEST(FileSys, AtomicWriteFailureLeavesTargetUntouched) {
    test::TempDir dir;
    // Missing parent directories are not created; the write fails instead.
    EXPECT_THROW(WriteFileAtomic(dir.path() / "no" / "such" / "file", "x"), fs::filesystem_error);
    // a directory in the way: the rename fails and the temporary is removed
    fs::create_directory(dir.path() / "d");
    dir.Write("d/inner", "keep");
    EXPECT_THROW(WriteFileAtomic(dir.path() / "d", "x"), fs::filesystem_error);
    EXPECT_EQ(dir.Read("d/inner"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(FileSys, AtomicWriteCutShortNamesNothing) {
    test::TempDir dir;
    dir.Write("old.bin", "keep");
    // A file size limit makes every write stop after 1,000 bytes, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignoring it turns
    // the event into an ordinary write error that the code under test can report.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 5,000 bytes against a limit of 1,000 means that the file is already partly written when the
    // failure comes.
    const std::string data(5000, 'x');
    EXPECT_THROW(WriteFileAtomic(dir.path() / "new.bin", data), fs::filesystem_error);
    // The weaker durability must still keep the old file whole when a write fails.
    EXPECT_THROW(WriteFileAtomic(dir.path() / "old.bin", data, Durability::Refetchable),
                 fs::filesystem_error);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(dir.Read("old.bin"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);  // no new file, no temporary
}

TEST(FileSys, AtomicWriteRefusesAPathWithANulByte) {
    test::TempDir dir;
    // The system call would see only "page.html": the file checked and the file written would differ.
    const fs::path target = dir.path() / std::string("page.html\0.gif", 14);
    EXPECT_THROW(WriteFileAtomic(target, "x"), fs::filesystem_error);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 0);
}

TEST(FileSys, ReadWholeFileOfMissingFileIsNothing) {
    test::TempDir dir;
    EXPECT_FALSE(ReadWholeFile(dir.path() / "missing"));
}

TEST(FileSys, ReadFileUpToRefusesWhatIsLarger) {
    test::TempDir dir;
    const std::string big(70000, 'x');  // more than one read piece
    const fs::path file = dir.Write("big", big);
    EXPECT_EQ(ReadFileUpTo(file, big.size()), big);
    // One byte over the limit gives nothing at all, not a shortened text.
    EXPECT_FALSE(ReadFileUpTo(file, big.size() - 1));
    // An empty file fits a limit of 0 and gives an empty string, which is a success.
    EXPECT_EQ(ReadFileUpTo(dir.Write("empty", ""), 0), "");
    EXPECT_FALSE(ReadFileUpTo(dir.path() / "missing", 10));
}

TEST(FileSys, FindNoCase) {
    test::TempDir dir;
    dir.Write("TramelED", "");
    dir.Write("tramel.url", "");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(FindNoCase(dir.path(), "TramelEd"), dir.path() / "TramelED");
    EXPECT_EQ(FindNoCase(dir.path(), "Tramel.url"), dir.path() / "tramel.url");
    EXPECT_FALSE(FindNoCase(dir.path(), "Tramel.lst"));
    EXPECT_FALSE(FindNoCase(dir.path() / "missing", "x"));

    dir.Write("Tramel.url", "");  // the exact spelling wins over another case
    EXPECT_EQ(FindNoCase(dir.path(), "Tramel.url"), dir.path() / "Tramel.url");
}

TEST(FileSys, FreeSpaceOfMissingPathUsesNearestParent) {
    test::TempDir dir;
    std::optional<std::uint64_t> here = FreeSpace(dir.path());
    ASSERT_TRUE(here);
    EXPECT_GT(*here, 0u);
    std::optional<std::uint64_t> below = FreeSpace(dir.path() / "not" / "yet" / "made");
    // The path doesn't exist yet, so the answer must come from the closest directory above it that
    // does.
    ASSERT_TRUE(below);
    // same file system: the two readings differ only by what others wrote in between
    EXPECT_NEAR(static_cast<double>(*below), static_cast<double>(*here), 64.0 * 1024 * 1024);
}

TEST(FileSys, MountPointOfAPath) {
    EXPECT_EQ(MountPoint("/"), "/");
    EXPECT_EQ(MountPoint("/proc/self/status"), "/proc");
    test::TempDir dir;
    fs::path mount = MountPoint(dir.path() / "not" / "yet");
    EXPECT_EQ(MountPoint(dir.path()), mount);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // mount point is a prefix. The path is made canonical first because the temporary directory
    // may be reached through a symbolic link.
    EXPECT_EQ(fs::weakly_canonical(dir.path()).string().rfind(mount.string(), 0), 0u);
}

// A log line that finds no room leaves nothing of itself behind: the next line the log gets stands on
// a line of its own, and a reader never sees half of one.
TEST(FileSys, AnAppendThatFindsNoRoomLeavesTheFileAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting the small file system needs root (CI runs as root)";
    test::TempDir dir;
    test::SmallDisk disk(dir.path() / "small", "64k");
    ASSERT_TRUE(disk.Mounted());
    const fs::path log = dir.path() / "small" / "import.log";
    ASSERT_TRUE(AppendWhole(log, "first line\r\n"));
    errno = 0;
    EXPECT_FALSE(AppendWhole(log, std::string(1 << 20, 'x') + "\r\n"));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(dir.Read("small/import.log"), "first line\r\n");
    EXPECT_TRUE(AppendWhole(log, "next line\r\n"));
    EXPECT_EQ(dir.Read("small/import.log"), "first line\r\nnext line\r\n");
}

}  // namespace
}  // namespace tramel
