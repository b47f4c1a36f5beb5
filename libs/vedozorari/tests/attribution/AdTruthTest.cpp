/*
 * Drives the first-start notification, and the hidden web view it loads through, over HTTP against
 * a backend on 127.0.0.1. Each run is built over a home folder, and runs that share a folder share
 * the saved state, so building a new run plays a restart of the app. A load ends some time after
 * it was started, so the tests poll the stub's HTTP object until the saved state changes or a
 * listener hears something. They then check that state, its file and the list of GET requests the
 * backend received.
 */
#include "coretest/TempFolder.h"
#include "vedozorari/attribution/CAdTruth.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/web/CWebView.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vedozorari;

namespace
{
// Gives constant answers for all three providers, so the expected addresses can be written out in
// full. Only now is meant to move: a test adds to it to let time pass between two runs.
class Fixed : public ISignInSourceProvider, public IInstallIdProvider, public ITimeProvider
{
public:
    SignInSource GetSignInSource() override { return 22; }
    const char* GetInstallId() override { return "IDFV0123"; }
    long long GetSecsSince1970() override { return now; }

    long long now = 1700000000;
};

// One run's attribution against the test backend's live path.
struct AttributionRun
{
    AttributionRun(StubBackend& stubs, const std::string& home, const char* adId)
        : stubs(stubs)
        , persistence(home.c_str(), false)
        , view(stubs.http)
        , flavours(fixed, 26)
        , base(CAdTruth::GetDefaultLiveUrl("127.0.0.1", stubs.backend.Port()))
        , adTruth(view, persistence, fixed, flavours, fixed, adId, true, base.c_str())
    {
    }

    // Starts the load and waits until the state file tells how it ended; false when it never did.
    bool Start()
    {
        // A copy from before the notification, because either outcome counts as an end: a success
        // turns notificationSent true, while a failure raises numFailedAttempts, for example from
        // 0 to 1.
        const CAdTruth::CSavedAdTruthState before = adTruth.GetState();
        adTruth.NotifyInstallAndFirstStart();
        return PollUntil(stubs.http,
                         [&]
                         {
                             return adTruth.GetState().notificationSent != before.notificationSent ||
                                    adTruth.GetState().numFailedAttempts != before.numFailedAttempts;
                         });
    }

    StubBackend& stubs;
    CSDPersistenceManager persistence;
    CWebView view;
    Fixed fixed;
    CClientFlavourProvider flavours;
    std::string base;
    // Declared last because it is built from the members above, base.c_str() among them, and
    // members are built in the order of their declaration.
    CAdTruth adTruth;
};

std::string Gets(StubBackend& stubs)
{
    bool ok = false;
    return TestBackend::Exchange(stubs.backend.Port(), "GET", "/_control/gets", "", ok);
}
} // namespace

TEST(AdTruth, TheAddressCarriesTheAdIdOnlyWhenThereIsOne)
{
    StubBackend stubs;
    TempFolder home;
    AttributionRun with(stubs, home.Path(), "AD-1");
    char url[CAdTruth::URL_BUFFER_SIZE];
    with.adTruth.GenerateFullUrl(url, sizeof(url));
    // The flavour id comes from the source 22 and the 26 given to flavours: 22 * 10000 + 26 =
    // 220026.
    EXPECT_EQ(with.base + "?installId=IDFV0123&clientFlavourId=220026&idfa=AD-1&idfa_limited=true", url);
    AttributionRun without(stubs, home.Path(), nullptr);
    without.adTruth.GenerateFullUrl(url, sizeof(url));
    EXPECT_EQ(without.base + "?installId=IDFV0123&clientFlavourId=220026", url);
    // A size of 12 leaves room for 11 characters and the terminator, so the address is cut short
    // but still ends properly.
    without.adTruth.GenerateFullUrl(url, 12);
    EXPECT_EQ(without.base.substr(0, 11), url);
}

TEST(AdTruth, AFailedLoadIsRetriedNextRunWithTheDelayAndNothingLoadsAfterSuccess)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder home;
    // Named by its path: a fault without one is a JSON-RPC batch's.
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"html500\",\"method\":\"/modules/adTracking/firstStart.jsp\"}"));
    {
        AttributionRun first(stubs, home.Path(), nullptr);
        ASSERT_TRUE(first.Start());
        EXPECT_EQ(1, first.adTruth.GetState().numFailedAttempts);
        EXPECT_FALSE(first.adTruth.GetState().notificationSent);
    }
    {
        AttributionRun second(stubs, home.Path(), nullptr);
        // The clock goes from 1700000000 to 1700003600, and the second request below reports the
        // difference as deliveryDelay=3600.
        second.fixed.now += 3600;
        ASSERT_TRUE(second.Start());
        EXPECT_TRUE(second.adTruth.GetState().notificationSent);
    }
    auto file = ReadStateFile(CSDPersistenceManager(home.Path().c_str(), false), "adtruth-state.dat");
    ASSERT_NE(nullptr, file->GetRoot());
    EXPECT_TRUE(file->GetRoot()->GetObjectValue("notificationSent")->GetBool());
    {
        AttributionRun third(stubs, home.Path(), nullptr);
        // Called directly and not through Start(), which waits for a change of state that must not
        // come here.
        third.adTruth.NotifyInstallAndFirstStart();
    }
    // The whole list is compared, so a request from the third run would show up as an extra entry.
    EXPECT_EQ("[\"/modules/adTracking/firstStart.jsp?installId=IDFV0123&clientFlavourId=220026\", "
              "\"/modules/adTracking/firstStart.jsp?installId=IDFV0123&clientFlavourId=220026&deliveryDelay=3600&"
              "numFailedAttempts=1\"]",
              Gets(stubs));
}

namespace
{
class LoadRecorder : public IWebViewListener
{
public:
    void OnWebViewPageLoadSuccess() override { heard.push_back("ok"); }
    void OnWebViewPageLoadError(const char* error) override { heard.push_back(error); }
    std::vector<std::string> heard;
};
} // namespace

TEST(HiddenWebView, ASecondLoadReplacesTheListenerAndOnlyHttpIsLoaded)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    CWebView view(stubs.http);
    LoadRecorder first;
    LoadRecorder second;
    const std::string base = "http://127.0.0.1:" + std::to_string(stubs.backend.Port());
    // Nothing is polled between the two launches. The wait below is for second alone, and by its
    // end first must still have heard nothing.
    view.LaunchHiddenWebView((base + "/firststart?a=1").c_str(), &first);
    view.LaunchHiddenWebView((base + "/nowhere").c_str(), &second);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return !second.heard.empty(); }));
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(std::vector<std::string>{"HTTP status 404"}, second.heard);

    LoadRecorder bad;
    view.LaunchHiddenWebView("file:///etc/passwd", &bad);
    // The refusal is heard before the launch returns, so no polling is needed.
    EXPECT_EQ(std::vector<std::string>{"not an http address"}, bad.heard);

    bool https = false;
    std::string host;
    std::string path;
    int port = 0;
    // The path loses its leading slash and the fragment but keeps the query, so /a/b?c=d#e becomes
    // a/b?c=d. Without a port in the address, https gives 443.
    ASSERT_TRUE(CWebView::SplitUrl("https://example.org/a/b?c=d#e", https, host, port, path));
    EXPECT_TRUE(https);
    EXPECT_EQ("example.org", host);
    EXPECT_EQ(443, port);
    EXPECT_EQ("a/b?c=d", path);
    // All three are refused: 99999 is above the highest port, 65535; an @ turns the text before it
    // into user information and makes evil the host; a raw space cannot stand in a request line.
    EXPECT_FALSE(CWebView::SplitUrl("http://host:99999/", https, host, port, path));
    EXPECT_FALSE(CWebView::SplitUrl("http://host@evil/", https, host, port, path));
    EXPECT_FALSE(CWebView::SplitUrl("http://host/a b", https, host, port, path));
}
