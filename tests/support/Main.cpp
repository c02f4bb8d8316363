/*
 * Enters the sandbox before GoogleMock reads arguments or tests run.
 */
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    support::enterSandbox();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
