/*
 * Runs the registered benchmarks inside the sandbox, or returns 1 before any if an argument is
 * unrecognized.
 */
#include "tests/support/Sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    support::enterSandbox();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
