/*
 * Checks how DerarConfig turns JSON text into typed settings, and what it leaves behind when the
 * text can't be used. The tests take a well-formed text from BackendTestSystem, change one
 * fragment of it and pass the result through Parse, then compare the fields and, for bad or
 * doubtful input, the captured log. Two tests go through DerarConfig::Load instead, one with a
 * missing path and one with the shipped resource file.
 */
#include "derar/manager/DerarConfig.h"

#include "coretest/LogCapture.h"
#include "derartest/BackendTestSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Replaces just the first occurrence. When the fragment isn't found the text comes back unchanged,
// so the fragments used below have to match the spacing of BackendTestSystem::Config exactly;
// otherwise a case would run on the unmodified file.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

DerarConfig Parse(const std::string& text)
{
    // The last argument is the name used in messages about the whole text, which is why the cases
    // without a usable object look for "cfg" in the log.
    return DerarConfig::Parse(text.data(), static_cast<int>(text.size()), "cfg");
}

TEST(DerarConfigTest, AFullFileGivesEveryValueWithNumbersReadFromTexts)
{
    const DerarConfig config = Parse(BackendTestSystem::Config("80"));
    EXPECT_TRUE(config.valid);
    EXPECT_STREQ(config.host.Get(), "127.0.0.1");
    EXPECT_EQ(config.port, 80);
    EXPECT_STREQ(config.page.Get(), "rpc");
    EXPECT_EQ(config.simultaneousRequests, 4);
    EXPECT_EQ(config.maxLives, 5);
    EXPECT_EQ(config.regenerationInterval, 1800);
    EXPECT_STREQ(config.version.Get(), "1.5");
    EXPECT_STREQ(config.appId.Get(), "4242");
    EXPECT_FALSE(config.compressData);
    EXPECT_FALSE(config.live);
    EXPECT_FALSE(config.https);
}

// One broken text, with a label for failure messages and the fragment the error log has to
// contain.
struct SBadCase
{
    const char* what;
    std::string text;
    const char* logged;
};

TEST(DerarConfigTest, BadFilesAreLoggedByNameAndLeaveTheDefaults)
{
    const std::string good = BackendTestSystem::Config("80");
    // The first five cases spoil a single key and expect that key in the log. In the last three
    // there is no JSON object to take keys from, so the name of the text is expected instead.
    const SBadCase cases[] = {
        {"port as a number", Replace(good, "\"port\": \"80\"", "\"port\": 80"), "\"port\""},
        {"missing key", Replace(good, ", \"live\": false", ""), "\"live\""},
        {"boolean as text", Replace(good, "\"compressData\": false", "\"compressData\": \"false\""),
         "\"compressData\""},
        {"https of the wrong type", BackendTestSystem::Config("80", ", \"https\": 1"), "\"https\""},
        {"caFile of the wrong type", BackendTestSystem::Config("80", ", \"caFile\": true"), "\"caFile\""},
        {"not JSON", "{\"host\": ", "cfg"},
        {"an array", "[1, 2]", "cfg"},
        {"empty", "", "cfg"},
    };
    for (const SBadCase& bad : cases)
    {
        // Created anew for each case, so a message logged for one case can't satisfy the check of
        // the next.
        LogCapture log(CLog::LEVEL_ERROR);
        const DerarConfig config = Parse(bad.text);
        EXPECT_FALSE(config.valid) << bad.what;
        // A null host and an empty one are both accepted as unset; the null check also keeps
        // strlen away from a null pointer.
        EXPECT_EQ(config.host.Get() == nullptr ? 0u : std::strlen(config.host.Get()), 0u) << bad.what;
        EXPECT_EQ(config.port, 0) << bad.what;
        // Offline, the player still has lives that come back.
        EXPECT_EQ(config.maxLives, DerarConfig::DEFAULT_MAX_LIVES) << bad.what;
        EXPECT_EQ(config.regenerationInterval, DerarConfig::DEFAULT_REGENERATION_INTERVAL) << bad.what;
        EXPECT_TRUE(log.Contains(bad.logged)) << bad.what;
    }
}

TEST(DerarConfigTest, OddButWellTypedValuesAreRead)
{
    // The port is a text in the file, so "abc" has the right type: it reads as 0 and the
    // configuration stays valid, unlike the unquoted 80 in the test above.
    EXPECT_EQ(Parse(BackendTestSystem::Config("abc")).port, 0);
    EXPECT_TRUE(Parse(BackendTestSystem::Config("abc")).valid);
    EXPECT_TRUE(Parse(BackendTestSystem::Config("80", ", \"https\": true")).https);

    EXPECT_STREQ(Parse(BackendTestSystem::Config("80", ", \"caFile\": \"/etc/grell/ca.pem\"")).caFile.Get(),
                 "/etc/grell/ca.pem");

    LogCapture log(CLog::LEVEL_ERROR);
    // Forty characters are more than a text field keeps. The version is cut to TEXT_LIMIT
    // characters and the key is logged, but the configuration still counts as valid.
    const DerarConfig cut =
        Parse(Replace(BackendTestSystem::Config("80"), "\"1.5\"", "\"" + std::string(40, '9') + "\""));
    EXPECT_TRUE(cut.valid);
    EXPECT_EQ(std::strlen(cut.version.Get()), static_cast<size_t>(DerarConfig::TEXT_LIMIT));
    EXPECT_TRUE(log.Contains("\"version\""));
}

// A live backend over plain HTTP still works, but says so.
TEST(DerarConfigTest, LiveOverPlainHttpIsLoggedAsAWarning)
{
    struct SCase
    {
        bool live;
        bool https;
        bool warned;
    };
    // The warning needs live to be true and https to be false; turning either one round silences
    // it.
    const SCase cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const SCase& test : cases)
    {
        const std::string text = Replace(BackendTestSystem::Config("80", test.https ? ", \"https\": true" : ""),
                                         "\"live\": false", test.live ? "\"live\": true" : "\"live\": false");
        LogCapture log;
        EXPECT_TRUE(Parse(text).valid);
        EXPECT_EQ(log.Contains("plain HTTP"), test.warned) << test.live << test.https;
    }
}

TEST(DerarConfigTest, AMissingFileIsLoggedByName)
{
    BackendTestSystem system;
    LogCapture log(CLog::LEVEL_ERROR);
    EXPECT_FALSE(DerarConfig::Load("res/no_such_config.json").valid);
    EXPECT_TRUE(log.Contains("no_such_config.json"));
}
} // namespace

namespace
{
TEST(DerarConfigTest, TheShippedFileNamesTheLocalBackendsDefaultPort)
{
    // Reads the real resource file, so changing the host or port there needs the same change here.
    const DerarConfig config = DerarConfig::Load((std::string(GRELL_RES_DIR) + "/derar_config.json").c_str());
    EXPECT_TRUE(config.valid);
    EXPECT_STREQ(config.host.Get(), "127.0.0.1");
    EXPECT_EQ(config.port, 8370);
    EXPECT_STREQ(config.appSecret.Get(), "");
}
} // namespace
