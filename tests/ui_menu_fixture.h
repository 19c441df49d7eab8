// A whole program in the editor, run in an empty folder of its own, with keys held frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "program_fixture.h"

class MenuTest : public ProgramTest {
protected:
    std::vector<uint8_t> held;

    void SetUp() override {
        ProgramTest::SetUp();  // in a folder of its own
        start();
        frames(1);
    }
    // One frame with exactly these keys down.
    void hold(std::initializer_list<uint8_t> keys) {
        for (uint8_t k : held) headless.keyUp(k);
        held.assign(keys);
        for (uint8_t k : held) headless.keyDown(k);
        frames(1);
    }
    // Press and release: one frame down, one frame up.
    void press(std::initializer_list<uint8_t> keys) {
        hold(keys);
        hold({});
    }
    // Esc opens the menu; one already open stays (with our additions Esc would close it).
    void openMenu() {
        if (!menuOpen) press({kKeyEsc});
        ASSERT_TRUE(menuOpen);
    }
    // The names of the sounds started since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const auto& s : headless.playedSounds) names.push_back(s.name);
        headless.playedSounds.clear();
        return names;
    }
    static std::vector<uint8_t> fileBytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static int number(const int* digits) { return 100 * digits[0] + 10 * digits[1] + digits[2]; }
};
