// The level named on the command line: a file of any name, a link or a bare code opens in the
// editor with its notice; what is no level is refused, by the program with exit 2 before any
// window and before anything on disk changes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "additions_fixture.h"
#include "app/level_argument.h"
#include "core/shared_state.h"
#include "level/level_file.h"
#include "level/level_link.h"
#include "program_fixture.h"
#include "ui/notice.h"

namespace {

// Follows a level argument from its text to its effect, with one sample level as both the input
// and the expected result. The fixture reads that sample before each test and writes it, or a cut
// piece of it, under various names. An accepted argument goes through readLevelArgument and
// openLevelArgument in a freshly started program, and the level is then read back with
// levelToBytes. Refused arguments are checked twice: in-process for the error text, then by
// running the built program through a shell for its exit status, its output and the folders it
// must not make.
class LevelArgumentTest : public ProgramTest {
protected:
    AdditionsOn on;
    uint8_t sample[kLevelFileSize] = {};

    void SetUp() override {
        ProgramTest::SetUp();
        std::ifstream in(VORBELLINE_SOURCE_DIR "/levels/level_003.lvl", std::ios::binary);
        // Reading fewer than kLevelFileSize bytes sets the stream's fail state, so the assertion
        // below also stops a test whose sample is too short.
        in.read(reinterpret_cast<char*>(sample), kLevelFileSize);
        ASSERT_TRUE(in);
    }
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the caller's next line. Names are relative to the current directory.
    void write(const std::string& name, const void* bytes, size_t size) {
        std::ofstream(name, std::ios::binary).write(static_cast<const char*>(bytes), std::streamsize(size));
    }
};

TEST_F(LevelArgumentTest, AFileALinkOrACodeOpensInTheEditorWithItsNotice) {
    write("My Level.BIN", sample, kLevelFileSize);
    // The name is also four valid base64url characters, so it could pass for a bare code; the file
    // being there decides.
    write("mine", sample, kLevelFileSize);
    std::filesystem::create_directories("sub");
    write("sub/level_777.lvl", sample, kLevelFileSize);
    struct Case {
        const char* what;
        std::string arg;
        const char* notice;
    };
    // File notices are the last part of the path in lower case. A link or code carries no name, so
    // both get the same fixed text.
    const Case cases[] = {
        {"a file of any name", "My Level.BIN", "my level.bin"},
        {"a file with no dot, there", "mine", "mine"},
        {"a path", "./sub/level_777.lvl", "level_777.lvl"},
        {"a link", levelLink(sample, "https://example.org/play/index.html"), "level from a link"},
        {"a bare code", levelCode(sample), "level from a link"},
    };
    for (const Case& c : cases) {
        // A fresh start for each case keeps the level, notice or editor mode of the case before
        // from satisfying the checks.
        resetProgramState();
        start();
        LevelArgument level;
        std::string error;
        ASSERT_TRUE(readLevelArgument(c.arg.c_str(), &level, &error)) << c.what << ": " << error;
        openLevelArgument(level);
        frames(1);
        uint8_t now[kLevelFileSize];
        levelToBytes(now);
        EXPECT_EQ(std::memcmp(now, sample, kLevelFileSize), 0) << c.what;
        EXPECT_STREQ(shownNotice(), c.notice) << c.what;
        EXPECT_TRUE(editorMode) << c.what;
        finishProgram();
    }
}

TEST_F(LevelArgumentTest, WhatIsNoLevelIsRefusedWithItsReason) {
    write("short.lvl", sample, 100);
    std::filesystem::create_directories("folder.d");
    struct Case {
        const char* what;
        std::string arg;
        const char* reason;
    };
    // "AAAA" is valid base64url for three zero bytes: the header of a stored block that ends
    // before its length check, hence NotDeflate. A null reason selects the more general "not a
    // level link" check below.
    const Case cases[] = {
        {"a short file", "short.lvl", "cannot read the level 'short.lvl': not a level file"},
        {"a missing file", "missing.lvl", "cannot read the level 'missing.lvl': No such file"},
        {"a folder", "folder.d", "cannot read the level 'folder.d': not a level file"},
        {"a link that is no base64url", "index.html#l=a*b", linkErrorText(LinkError::NotBase64)},
        {"a code that is no DEFLATE stream", "AAAA", linkErrorText(LinkError::NotDeflate)},
        {"a link with garbage after the level", levelLink(sample, "p.html") + "AAAA", nullptr},
        {"nothing", "", linkErrorText(LinkError::Empty)},
        {"too long", std::string(kLevelLinkMaxChars + 1, 'A'), linkErrorText(LinkError::TooLong)},
    };
    for (const Case& c : cases) {
        LevelArgument level;
        // A marker that must survive, since a refused argument leaves the notice it was given
        // alone.
        level.notice = "untouched";
        std::string error;
        EXPECT_FALSE(readLevelArgument(c.arg.c_str(), &level, &error)) << c.what;
        // A search, not a comparison: the system's own wording may go on after "No such file".
        if (c.reason) EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        else EXPECT_NE(error.find("not a level link"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(level.notice, "untouched") << c.what;
    }
}

// The program itself: exit 2 and the reason on stderr, with no display to open a window on, and
// the levels folder it was given never made.
TEST_F(LevelArgumentTest, TheProgramRefusesABadLevelBeforeAnyWindow) {
    write("short.lvl", sample, 100);
    // The argument stands in single quotes, because the shell would take a bare "#l=AAAA" for a
    // comment; it must hold no single quote itself. Errors are merged into the output, as popen
    // reads only that.
    const auto run = [this](const std::string& arg, std::string* out) {
        const std::string command = "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" +
                                    folder + "/config' " VORBELLINE_PROGRAM " --levels new_levels '" + arg + "' 2>&1";
        FILE* p = popen(command.c_str(), "r");
        char buffer[512];
        out->clear();
        while (p && std::fgets(buffer, sizeof buffer, p)) *out += buffer;
        // The pipe is read to its end before pclose waits for the program. A failed popen gives
        // -1, which does not count as a normal exit and so cannot be mistaken for an exit code.
        const int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    for (const std::string& bad : {std::string("short.lvl"), std::string("missing.lvl"), std::string("#l=AAAA"),
                                   std::string("AAAA"), levelCode(sample) + "!"}) {
        std::string out;
        EXPECT_EQ(run(bad, &out), 2) << bad << ": " << out;
        // rfind from position 0 can match only at the start, so anything printed before the
        // message fails too.
        EXPECT_EQ(out.rfind("vorbelline: cannot ", 0), 0u) << out;
        EXPECT_FALSE(std::filesystem::exists(folder + "/new_levels")) << bad;
        EXPECT_FALSE(std::filesystem::exists(folder + "/config")) << bad;
    }
}

}  // namespace
