/*
 * Exercises the web view against real processes and a local HTTP server. The ShowWebView tests
 * install a generated shell script as the opener, then compare the text it appended to a record
 * file with the exact runs expected. Opener settings are static state shared by the whole test
 * program, so each test that changes them puts the defaults back before it ends. The hidden-load
 * test launches no opener: it polls a curl sender until a listener has heard the outcome.
 */
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/TransportPolling.h"
#include "vedozorari/web/CPageOpener.h"
#include "vedozorari/web/CWebView.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A stand-in for xdg-open that writes each argument on a line of its own to a record file and
// fails for addresses containing "unreachable", as the opener does for a page it cannot show.
class StandInOpener
{
public:
    StandInOpener()
    {
        record = folder.Path() + "record.txt";
        program = folder.Path() + "opener";
        std::ofstream script(program);
        // The "end" line follows a run's arguments, so a run is counted only once its arguments
        // are complete; one argument a gives "arg[a]" and then "end 1". The exit status comes
        // last, so a failing run is recorded too.
        script << "#!/bin/sh\n"
               << "for argument in \"$@\"; do printf 'arg[%s]\\n' \"$argument\" >> '" << record << "'; done\n"
               << "printf 'end %s\\n' \"$#\" >> '" << record << "'\n"
               << "case \"$1\" in *unreachable*) exit 4;; esac\n";
        // Closing flushes the script to disk, and a file still open for writing may be refused
        // when it is executed.
        script.close();
        chmod(program.c_str(), 0755);
        settings.program = program;
        // This directory is never created: the script records the path without opening it. The
        // trailing slash is needed because the expected path is directory and file name simply
        // joined.
        settings.bundleDirectory = folder.Path() + "bundle/";
        CPageOpener::Configure(settings);
    }
    ~StandInOpener() { CPageOpener::Configure(CPageOpener::SSettings()); }

    // The record once it holds count runs, or what it holds after a bounded wait: the opener is
    // a process, which may take seconds to start on a busy machine.
    std::string WaitForRuns(size_t count)
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            text = std::filesystem::exists(record) ? ReadAll(record) : std::string();
            size_t runs = 0;
            // Any "end " in the text counts as a run, so addresses used with this fixture must not
            // contain it.
            for (size_t at = text.find("end "); at != std::string::npos; at = text.find("end ", at + 1))
                ++runs;
            // Returns as soon as count is reached, so a run that comes later goes unseen. To show
            // that nothing was opened, a test has to wait for a further run.
            if (runs >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }

    TempFolder folder;
    std::string record;
    std::string program;
    CPageOpener::SSettings settings;
};

// Satisfies the view's constructor in tests that only open pages; it queues nothing and sends
// nothing.
class NoTransport : public Http::IHttpAsyncSender
{
public:
    int AddRequest(Http::CRequest*, Http::IResponseListener*) override { return -1; }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }
};
} // namespace

TEST(ShowWebView, TheAddressReachesTheOpenerAsOneUntouchedArgument)
{
    StandInOpener opener;
    NoTransport transport;
    CWebView view(transport);
    // No blanks: an address with one is refused before it gets this far.
    const std::string hostile =
        "https://example.org/a?x=$(id>" + opener.folder.Path() + "pwned);rm${IFS}-rf${IFS}~;`id`|&";
    view.ShowWebView(hostile.c_str(), "Help", nullptr);
    EXPECT_EQ("arg[" + hostile + "]\nend 1\n", opener.WaitForRuns(1));
    // A shell parsing the address would have run the substitution and created this file. The check
    // waits until the record shows the run.
    EXPECT_FALSE(std::filesystem::exists(opener.folder.Path() + "pwned"));
}

TEST(ShowWebView, APageThatCannotBeShownFallsBackToTheOfflinePageOnce)
{
    StandInOpener opener;
    NoTransport transport;
    CWebView view(transport);
    view.ShowWebView("http://unreachable.example.org/", "Help", "help_offline.html");
    // The script exits with 4 for the first address, which brings on the second run with the
    // bundle path. The title appears in neither.
    EXPECT_EQ("arg[http://unreachable.example.org/]\nend 1\narg[" + opener.folder.Path() +
                  "bundle/help_offline.html]\nend 1\n",
              opener.WaitForRuns(2));
}

TEST(ShowWebView, RefusedAddressesAndHeadlessRunsOpenNothing)
{
    StandInOpener opener;
    NoTransport transport;
    CWebView view(transport);
    LogCapture log(CLog::LEVEL_INFO);
    view.ShowWebView("file:///etc/passwd", "Help", nullptr);
    view.ShowWebView("javascript:alert(1)", "Help", nullptr);
    // The offline page must be a plain bundle file name; the page itself still opens.
    view.ShowWebView("http://unreachable.example.org/", "Help", "../../etc/passwd");
    // Three calls, one run: the first two addresses and the offline name leave no trace in the
    // record.
    EXPECT_EQ("arg[http://unreachable.example.org/]\nend 1\n", opener.WaitForRuns(1));
    EXPECT_TRUE(log.Contains("offline page"));

    CPageOpener::SSettings headless = CPageOpener::GetSettings();
    headless.headless = true;
    CPageOpener::Configure(headless);
    view.ShowWebView("https://example.org/", "Help", nullptr);
    EXPECT_TRUE(log.Contains("not shown"));
    // A page opened afterwards is awaited: an opener of the headless page, started before it,
    // would show in the record.
    CPageOpener::Configure(opener.settings);
    view.ShowWebView("https://example.org/after", "Help", nullptr);
    EXPECT_EQ("arg[http://unreachable.example.org/]\nend 1\narg[https://example.org/after]\nend 1\n",
              opener.WaitForRuns(2));
}

TEST(ShowWebView, AMissingOpenerIsLogged)
{
    CPageOpener::SSettings settings;
    settings.program = "/nonexistent/xdg-open";
    CPageOpener::Configure(settings);
    NoTransport transport;
    CWebView view(transport);
    LogCapture log;
    view.ShowWebView("https://example.org/", "Help", "offline.html");
    // One error is expected in total, although an offline page is named as well.
    EXPECT_EQ(1, log.ErrorCount());
    CPageOpener::Configure(CPageOpener::SSettings());
}

TEST(OfflinePagePath, OnlyPlainBundleFileNames)
{
    CPageOpener::SSettings settings;
    settings.bundleDirectory = "/bundle/";
    CPageOpener::Configure(settings);
    EXPECT_EQ("/bundle/offline.html", CPageOpener::OfflinePagePath("offline.html"));
    for (const char* bad : {"", ".hidden", "../x.html", "a/b.html", "a b.html", "x.html;rm", "$(x).html"})
        EXPECT_EQ("", CPageOpener::OfflinePagePath(bad)) << bad;
    EXPECT_EQ("", CPageOpener::OfflinePagePath(nullptr));
    CPageOpener::Configure(CPageOpener::SSettings());
}

namespace
{
// Puts both callbacks into one ordered list, so a single comparison checks the outcome, its text
// and how often it was reported.
class LoadRecorder : public IWebViewListener
{
public:
    void OnWebViewPageLoadSuccess() override { heard.push_back("ok"); }
    void OnWebViewPageLoadError(const char* error) override { heard.push_back(error); }
    std::vector<std::string> heard;
};
} // namespace

TEST(LaunchHiddenWebView, ReportsEachOutcomeOnceToItsListener)
{
    ScriptedHttpServer server;
    ASSERT_NE(0, server.Port());
    server.SetReply("/ok", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "text/html", "<p>hi</p>")));
    server.SetReply("/empty", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(204, "", "")));
    server.SetReply("/error", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(500, "text/plain", "down")));
    ScriptedHttpServer::SReply closed;
    closed.close = true;
    server.SetReply("/closed", closed);
    struct SCase
    {
        const char* path;
        const char* heard;
    };
    const SCase cases[] = {
        {"/ok", "ok"}, {"/empty", "ok"}, {"/error", "HTTP status 500"}, {"/closed", "transfer failed"}};
    Http::CHttpCurlAsyncSender sender;
    CWebView view(sender);
    LogCapture log;
    for (const SCase& load : cases)
    {
        SCOPED_TRACE(load.path);
        LoadRecorder listener;
        const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + load.path;
        view.LaunchHiddenWebView(url.c_str(), &listener);
        // The view holds a pointer to a listener local to this pass of the loop, so the outcome
        // must arrive before the pass ends.
        ASSERT_TRUE(PollUntil(sender, [&] { return !listener.heard.empty(); }));
        EXPECT_EQ(std::vector<std::string>{load.heard}, listener.heard);
    }
}
