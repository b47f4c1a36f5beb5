/*
 * Checks how a command line becomes a CHostOptions. The tests send their arguments through
 * ParseArgs, which puts a program name in front and calls the static CHostOptions::Parse. A result
 * is then read from the returned bool, the filled fields and, after a refusal, the error text.
 */
#include "platform/CHostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
bool ParseArgs(std::vector<const char*> args, CHostOptions& options, std::string& error)
{
    // Parse receives the usual argv layout, so without this entry the first argument under test
    // would sit in the program name's place.
    args.insert(args.begin(), "grell");
    return CHostOptions::Parse(static_cast<int>(args.size()), args.data(), options, error);
}
} // namespace

TEST(HostOptions, ReadsOurOptionsAndPassesTheDevelopmentTokensOn)
{
    CHostOptions options;
    std::string error;
    // Tokens such as -w, -r and -f are accepted and joined by single spaces, in their given order,
    // into commandLine. Here -h travels with its value -5 and does not ask for help, so help stays
    // false.
    ASSERT_TRUE(ParseArgs({"--headless", "--frames", "3", "--screenshot", "out.png", "-w", "320", "-h", "-5", "--input",
                           "in.txt", "--res", "r", "--data", "d", "-r", "90", "-f"},
                          options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.input, "in.txt");
    EXPECT_EQ(options.res, "r");
    EXPECT_EQ(options.data, "d");
    EXPECT_EQ(options.commandLine, "-w 320 -h -5 -r 90 -f");
    EXPECT_FALSE(options.help);
}

TEST(HostOptions, RefusesWhatItDoesNotKnowWithAMessage)
{
    struct SCase
    {
        std::vector<const char*> args;
        const char* message;
    };
    // A frame count has to be a whole number above zero: 0, 3x and a value beyond a 32-bit int are
    // refused.
    const SCase cases[] = {
        {{"--frames"}, "--frames"},         {{"--frames", "0"}, "--frames"},
        {{"--frames", "3x"}, "--frames"},   {{"--frames", "99999999999"}, "--frames"},
        {{"--screenshot"}, "--screenshot"}, {{"--data", ""}, "--data"},
        {{"--bogus"}, "--bogus"},           {{"stray"}, "stray"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.message);
        CHostOptions options;
        std::string error;
        EXPECT_FALSE(ParseArgs(test.args, options, error));
        // The message must name the argument at fault.
        EXPECT_NE(error.find(test.message), std::string::npos) << error;
    }
}

TEST(HostOptions, OfflineAndAnOpenedUrlAreTaken)
{
    CHostOptions options;
    std::string error;
    EXPECT_FALSE(options.offline);
    ASSERT_TRUE(ParseArgs({"--offline", "--open-url", "grell://level/3;$(id)"}, options, error)) << error;
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.openUrl, "grell://level/3;$(id)");
    EXPECT_FALSE(ParseArgs({"--open-url"}, options, error));
    EXPECT_EQ(error, "--open-url needs a URL");
}

TEST(HostOptions, HelpIsAskedForByName)
{
    CHostOptions options;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--help"}, options, error));
    EXPECT_TRUE(options.help);
    EXPECT_NE(std::string(CHostOptions::GetUsage()).find("--headless"), std::string::npos);
}
