#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestPaths.h"

// A game started without a data folder keeps its files under XDG_DATA_HOME: every test program
// points it at a folder of its own, so no test reads or overwrites the player's real record.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const testsupport::TempDir dataHome;
    ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    return RUN_ALL_TESTS();
}
