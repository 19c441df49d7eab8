// The clear check's private folders: made private and locked, removed without following links,
// and at start only the ones a dead program of this user left are removed.
#include "level/check_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class CheckFolderTest : public ::testing::Test {
protected:
    std::string parent;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorbelline-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        parent = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(parent, ignored);
    }
    // A folder as a killed program leaves it: made in a child that then dies at once.
    std::string folderOfDeadProcess() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            CheckFolder f;
            if (makeCheckFolder(parent, &f) != 0) _exit(1);
            const ssize_t n = write(fds[1], f.path.data(), f.path.size());
            _exit(n == ssize_t(f.path.size()) ? 0 : 1);
        }
        close(fds[1]);
        char path[4096];
        const ssize_t n = read(fds[0], path, sizeof path);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
        return n > 0 ? std::string(path, size_t(n)) : std::string();
    }
    std::string outsideFile() {
        const std::string path = parent + "/precious";
        std::ofstream(path) << "keep";
        return path;
    }
};

TEST_F(CheckFolderTest, IsPrivateAndGoesWithoutFollowingLinks) {
    CheckFolder f;
    ASSERT_EQ(makeCheckFolder(parent, &f), 0);
    struct stat st;
    ASSERT_EQ(lstat(f.path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(fs::path(f.path).filename().string().rfind(kCheckFolderPrefix, 0), 0u);
    // Links planted inside, to a file and to a folder outside: removed as names only.
    const std::string precious = outsideFile();
    fs::create_symlink(precious, f.path + "/level.lvl");
    fs::create_directory(parent + "/elsewhere");
    std::ofstream(parent + "/elsewhere/inside") << "keep";
    fs::create_symlink(parent + "/elsewhere", f.path + "/sub");
    fs::create_directories(f.path + "/deeper/still");
    std::ofstream(f.path + "/deeper/still/file") << "x";
    removeCheckFolder(&f);
    EXPECT_TRUE(f.path.empty());
    EXPECT_EQ(f.lockFd, -1);
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(fs::exists(parent + "/elsewhere/inside"));
    for (const auto& e : fs::directory_iterator(parent))
        EXPECT_NE(e.path().filename().string().rfind(kCheckFolderPrefix, 0), 0u) << e.path();
}

TEST_F(CheckFolderTest, AtStartOnlyTheDeadOnesGo) {
    const std::string dead = folderOfDeadProcess();
    ASSERT_FALSE(dead.empty());
    ASSERT_TRUE(fs::is_directory(dead));
    const std::string precious = outsideFile();
    fs::create_symlink(precious, dead + "/found.replay");

    CheckFolder live;
    ASSERT_EQ(makeCheckFolder(parent, &live), 0);
    // A link with our name to a dead one's folder is no folder of ours: left, and so is its target.
    const std::string target = folderOfDeadProcess();
    const std::string linked = parent + "/" + kCheckFolderPrefix + "link00";
    const std::string moved = parent + "/not-ours";
    fs::rename(target, moved);
    fs::create_symlink(moved, linked);
    // Without a lock file: in the making when new, left by a kill when old.
    const std::string fresh = parent + "/" + kCheckFolderPrefix + "fresh0";
    const std::string old = parent + "/" + kCheckFolderPrefix + "old000";
    fs::create_directory(fresh);
    fs::create_directory(old);
    const struct timespec longAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, old.c_str(), longAgo, 0), 0);
    const std::string other = parent + "/vorbelline-test-folder";
    fs::create_directory(other);
    // Plain files of our prefix, as earlier versions left them: an old one goes, a recent one stays.
    const std::string looseOld = parent + "/" + kCheckFolderPrefix + "a1b2c3.replay";
    const std::string looseNew = parent + "/" + kCheckFolderPrefix + "d4e5f6";
    std::fclose(std::fopen(looseOld.c_str(), "w"));
    std::fclose(std::fopen(looseNew.c_str(), "w"));
    const struct timespec twoHoursAgo[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, looseOld.c_str(), twoHoursAgo, 0), 0);

    EXPECT_EQ(removeStaleCheckFolders(parent), 3);
    EXPECT_FALSE(fs::exists(looseOld));
    EXPECT_TRUE(fs::exists(looseNew));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(fs::is_directory(live.path));
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_TRUE(fs::exists(moved + "/lock"));
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::is_directory(other));

    const std::string livePath = live.path;
    removeCheckFolder(&live);
    EXPECT_FALSE(fs::exists(livePath));
}

TEST_F(CheckFolderTest, AnotherUsersFolderIsLeft) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const std::string dead = folderOfDeadProcess();
    ASSERT_EQ(chown(dead.c_str(), 65534, 65534), 0);
    EXPECT_EQ(removeStaleCheckFolders(parent), 0);
    EXPECT_TRUE(fs::is_directory(dead));
}

}  // namespace
