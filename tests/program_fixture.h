// A whole program on the headless host, started fresh for each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_host.h"

class ProgramTest : public ::testing::Test {
protected:
    HeadlessHost headless;

    // Each test runs in a folder of its own: level and recovery files of one test never meet
    // another's, also when tests run in parallel.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorbelline-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        setHost(&headless);
        resetProgramState();
    }
    void TearDown() override {
        finishProgram();
        resetProgramState();
        std::filesystem::current_path(previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::filesystem::path previousFolder;
    // Starts the program; the test fails if start-up does.
    void start() { ASSERT_TRUE(startProgram()) << (headless.messageBoxes.empty() ? "" : headless.messageBoxes[0]); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(runUntilFrame());
    }
    // Holds a key for one frame, then releases it for one frame.
    void tap(uint8_t scanCode) {
        headless.keyDown(scanCode);
        frames(1);
        headless.keyUp(scanCode);
        frames(1);
    }
};
