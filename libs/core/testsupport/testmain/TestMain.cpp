// Test entry point: tests run silent unless GRELL_LOG asks for messages.
#include "core/base/CLog.h"
#include "core/platform/CHeap.h"
#include "core/platform/SystemLibraryLeaks.h"

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() { return SYSTEM_LIBRARY_LEAKS; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// The sanitizer's record of dynamically loaded TLS (Mesa's driver threads) can go stale and
// crash the leak checker's exit scan, depending only on how the test binary is laid out.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    if (std::getenv("GRELL_LOG") == nullptr)
        CLog::SetLevel(CLog::LEVEL_NONE);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
