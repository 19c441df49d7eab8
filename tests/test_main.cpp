// The unit tests' entry: the tests of the classic screens and flow run with --classic; a test of
// one of our additions turns them on for itself (tests/additions_fixture.h).
#include <gtest/gtest.h>

#include "core/classic.h"

int main(int argc, char** argv) {
    classicMode = true;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
