// The benchmarks' common entry point: the heap keeps freed memory as in the game (the GL driver
// allocates per draw), and only warnings and errors are logged while measuring.
#include "core/base/CLog.h"
#include "core/platform/CHeap.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    CLog::SetLevel(CLog::LEVEL_WARNING);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
