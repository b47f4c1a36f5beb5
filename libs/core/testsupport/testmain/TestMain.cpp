// Test entry point: tests run silent unless GRELL_LOG asks for messages, and the default
// documents and cache folders are a fresh folder of this process, never the user's own, so that
// what one test binary (or a game run before it) saved cannot reach another running beside it.
#include "core/base/CLog.h"
#include "core/platform/CHeap.h"
#include "core/platform/SystemLibraryLeaks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" const char* __lsan_default_suppressions() { return SYSTEM_LIBRARY_LEAKS; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// The sanitizer's record of dynamically loaded TLS (Mesa's driver threads) can go stale and
// crash the leak checker's exit scan, depending only on how the test binary is laid out.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    // Mesa's software rasteriser draws on the calling thread: test processes run side by side on
    // every core already, and its own threads would only contend with them.
    setenv("LP_NUM_THREADS", "0", 0);
    if (std::getenv("GRELL_LOG") == nullptr)
        CLog::SetLevel(CLog::LEVEL_NONE);
    char folder[] = "/tmp/grell-test-XXXXXX";
    const bool own = mkdtemp(folder) != nullptr;
    if (own)
    {
        setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (std::string(folder) + "/cache").c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (own)
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}
