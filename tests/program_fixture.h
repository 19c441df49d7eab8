// A whole program on the headless host, started fresh for each test.
#pragma once
#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/headless/headless_host.h"

class ProgramTest : public ::testing::Test {
protected:
    HeadlessHost headless;

    void SetUp() override {
        setHost(&headless);
        resetProgramState();
    }
    void TearDown() override {
        finishProgram();
        resetProgramState();
    }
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
