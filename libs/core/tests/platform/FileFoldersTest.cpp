/*
 * Checks how the documents and cache folders are chosen: from the XDG variables, from HOME where
 * those cannot be used, or from a path given by the caller. Environment and folders are both
 * process-wide, so changes to them are undone when a scope or test ends.
 */
#include "core/platform/CFileFolders.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
// Sets or unsets an environment variable for one scope.
class ScopedEnv
{
public:
    // A null value unsets the variable, which is a different case from setting it to an empty
    // string.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // The old value is copied, because the pointer from getenv may not survive the setenv or
        // unsetenv below.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable did not exist before, so it is removed again and
        // not left empty.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

struct SXdgCase
{
    const char* name;
    const char* xdg;  // value of the XDG variable, null for unset
    const char* home; // value of HOME
    const char* expected;
};
} // namespace

TEST(FileFolders, DocumentsAndCachesFollowXdgSetUnsetAndRelative)
{
    const SXdgCase documents[] = {
        {"set", "/x/data", "/home/u", "/x/data/grell/"},
        {"unset", nullptr, "/home/u", "/home/u/.local/share/grell/"},
        {"relative is ignored", "rel/data", "/home/u", "/home/u/.local/share/grell/"},
        {"empty is ignored", "", "/home/u", "/home/u/.local/share/grell/"},
    };
    for (const SXdgCase& test : documents)
    {
        SCOPED_TRACE(test.name);
        ScopedEnv xdg("XDG_DATA_HOME", test.xdg);
        ScopedEnv home("HOME", test.home);
        // Null drops the folder chosen before, so that the one read next follows the variables
        // just set.
        CFileFolders::SetDocumentsDirectory(nullptr);
        EXPECT_STREQ(CFileFolders::GetDocumentsDirectory(), test.expected);
    }
    const SXdgCase caches[] = {
        {"set", "/x/cache", "/home/u", "/x/cache/grell/"},
        {"unset", nullptr, "/home/u", "/home/u/.cache/grell/"},
        {"relative is ignored", "rel/cache", "/home/u", "/home/u/.cache/grell/"},
    };
    for (const SXdgCase& test : caches)
    {
        SCOPED_TRACE(test.name);
        ScopedEnv xdg("XDG_CACHE_HOME", test.xdg);
        ScopedEnv home("HOME", test.home);
        CFileFolders::SetCacheDirectory(nullptr);
        EXPECT_STREQ(CFileFolders::GetCacheDirectory(), test.expected);
    }
    // The scoped variables have their old values back by now, so no path from the cases above
    // stays behind.
    CFileFolders::SetDocumentsDirectory(nullptr);
    CFileFolders::SetCacheDirectory(nullptr);
}

TEST(FileFolders, GivenFoldersAreMadeAbsoluteWithATrailingSlash)
{
    const std::string cwd = std::filesystem::current_path().string();
    // A relative path is taken from the current directory, and "where/.." cancels out, which
    // leaves some/cache.
    CFileFolders::SetCacheDirectory("some/where/../cache");
    EXPECT_EQ(std::string(CFileFolders::GetCacheDirectory()), cwd + "/some/cache/");
    CFileFolders::SetCacheDirectory("/abs/c");
    EXPECT_STREQ(CFileFolders::GetCacheDirectory(), "/abs/c/");
    CFileFolders::SetCacheDirectory(nullptr);
}
