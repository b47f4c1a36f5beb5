// Test entry point: tests run silent unless GRELL_LOG asks for messages.
#include "core/base/CLog.h"
#include "core/platform/CHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    if (std::getenv("GRELL_LOG") == nullptr)
        CLog::SetLevel(CLog::LEVEL_NONE);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
