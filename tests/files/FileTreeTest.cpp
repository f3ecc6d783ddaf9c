/*
 * Checks the directory helpers beneath deleting and exporting: removing a tree, summing its size,
 * telling whether it is empty, and deciding whether a path lies below a root. Symbolic links run
 * through all the cases, since following one would delete or count files outside the tree. Each
 * test builds its own layout in the temporary directory.
 */
#include "files/FileTree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FilesRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class FileTreeTest : public testing::Test, protected test::FilesRig {};

TEST_F(FileTreeTest, DeleteTreeRemovesLinksAsLinksAndNeverWhatTheyPointAt) {
    tmp.Write("outside/keep.txt", "keep");
    tmp.Write("dl/tree/a/b.txt", "b");
    fs::create_symlink(tmp.dir() + "outside", downloadDir + "tree/a/to-dir");
    fs::create_symlink(tmp.dir() + "outside/keep.txt", downloadDir + "tree/to-file");
    fs::create_symlink(tmp.dir() + "outside", downloadDir + "linked-tree");

    EXPECT_TRUE(DeleteTree(downloadDir + "tree"));
    EXPECT_FALSE(Exists("dl/tree"));
    // Here the link itself is the argument: it is removed and its target directory kept.
    EXPECT_TRUE(DeleteTree(downloadDir + "linked-tree"));
    EXPECT_FALSE(Exists("dl/linked-tree"));
    EXPECT_EQ(tmp.Read("outside/keep.txt"), "keep");
    EXPECT_FALSE(DeleteTree(downloadDir + "never-there"));
}

TEST_F(FileTreeTest, SizesAndEmptinessCountFilesButNotWhatLinksPointAt) {
    tmp.Write("outside/big.txt", std::string(1000, 'x'));
    tmp.Write("dl/d/one.txt", "12345");
    tmp.Write("dl/d/sub/two.txt", "123");
    fs::create_directories(downloadDir + "d/empty/deeper");
    fs::create_symlink(tmp.dir() + "outside", downloadDir + "d/link");
    std::vector<std::string> files;
    // 5 bytes of one.txt and 3 of two.txt make 8; the 1000 bytes behind the link are left out.
    EXPECT_EQ(DirSize(downloadDir + "d", &files), 8);
    EXPECT_EQ(files.size(), 3u);  // the link is listed as an entry of its own
    EXPECT_FALSE(IsDirEmpty(downloadDir + "d"));
    EXPECT_TRUE(IsDirEmpty(downloadDir + "d/empty/deeper"));
    // A missing directory counts as empty. HoldsNoFile looks further down: d/empty contains a
    // directory but no file.
    EXPECT_TRUE(IsDirEmpty(downloadDir + "missing"));
    EXPECT_TRUE(HoldsNoFile(downloadDir + "d/empty"));
    EXPECT_FALSE(HoldsNoFile(downloadDir + "d"));
}

TEST_F(FileTreeTest, OnlyDirectoriesStrictlyBelowTheRootCountAsRemovable) {
    fs::create_directories(downloadDir + "day/imp");
    fs::create_symlink(tmp.dir(), downloadDir + "up");
    EXPECT_TRUE(IsBelowRoot(downloadDir + "day/imp", downloadDir));
    EXPECT_TRUE(IsBelowRoot(downloadDir + "day/", downloadDir));
    EXPECT_FALSE(IsBelowRoot(downloadDir, downloadDir));
    // This leads back to the root itself, which is not strictly below it. The next path leaves the
    // root through a link, and the last merely begins with the same letters, so comparing text
    // alone would not do.
    EXPECT_FALSE(IsBelowRoot(downloadDir + "day/..", downloadDir));
    EXPECT_FALSE(IsBelowRoot(downloadDir + "up/other", downloadDir));
    EXPECT_FALSE(IsBelowRoot(tmp.dir() + "dl-other", downloadDir));
}

}  // namespace
}  // namespace tramel
