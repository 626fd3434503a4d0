#pragma once

#include "util/uKVXL.h"

#include <benchmark/benchmark.h>

// The main of a benchmark that needs no more of the framework than its
// utility objects.
inline int RunWithUtilityObjects(int argc, char** argv)
{
    CreateUtilityObjects();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
