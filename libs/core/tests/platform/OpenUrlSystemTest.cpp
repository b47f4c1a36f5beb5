/*
 * Checks which URLs are let in from the host and how they reach the receiver. The system registers
 * a callback with the platform's delegate when it is built and withdraws it when it is destroyed.
 * The delegate hands a URL to that callback, and the system passes it on only if it is acceptable.
 */
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/COpenUrlSystemPlatform.h"
#include "core/platform/IOpenUrlDelegate.h"
#include "core/platform/IOpenUrlSystemCallback.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingReceiver : public IOpenUrlSystemCallback
{
public:
    void OnOpenUrl(const char* url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// The host's delegate reduced to passing URLs to whoever registered.
class PassingDelegate : public IOpenUrlDelegate
{
public:
    // Registered for exactly its own lifetime, so that the platform is not left with a pointer to
    // a destroyed delegate.
    PassingDelegate() { COpenUrlSystemPlatform::SetDelegate(this); }
    ~PassingDelegate() override { COpenUrlSystemPlatform::SetDelegate(nullptr); }
    void SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* newCallback) override { callback = newCallback; }

    IOpenUrlSystemPlatformCallback* callback = nullptr;
};
} // namespace

TEST(OpenUrlSystem, OnlyAbsoluteUrlsOfPrintableAsciiWithinTheLimitAreAcceptable)
{
    struct SCase
    {
        std::string url;
        bool accepted;
    };
    const SCase cases[] = {
        {"grell://level/12", true},
        {"fb123456://authorize#access_token=abc&expires_in=0", true},
        {"https://example.org/a?b=c", true},
        {"x-app.v2+beta:rest", true},
        {"mailto:someone@example.org", true},
        {"", false},
        {":no-scheme", false},
        {"1scheme://x", false},
        {"sch eme://x", false},
        {"scheme:", false},
        {"relative/path", false},
        {"/absolute/path", false},
        {"grell://with space", false},
        {"grell://tab\there", false},
        {"grell://line\nbreak", false},
        {"grell://caf\xc3\xa9", false},
        {"grell://del\x7f", false},
        {"sch_eme://x", false},
        {"grell://" + std::string(2048 - 8, 'a'), true},
        {"grell://" + std::string(2048 - 7, 'a'), false},
    };
    // The failure message shows at most 40 characters, since two of the URLs are about 2048 long.
    for (const SCase& check : cases)
        EXPECT_EQ(check.accepted, COpenUrlSystem::IsAcceptableUrl(check.url.c_str())) << check.url.substr(0, 40);
    EXPECT_FALSE(COpenUrlSystem::IsAcceptableUrl(nullptr));
}

TEST(OpenUrlSystem, PassesAcceptableUrlsUnchangedAndDropsOthersWithoutTheirText)
{
    PassingDelegate delegate;
    RecordingReceiver receiver;
    {
        COpenUrlSystem system(&receiver);
        ASSERT_NE(nullptr, delegate.callback);
        delegate.callback->OnOpenUrl("fb1://authorize#access_token=tok");
        // Capturing starts after the accepted URL, so the single message counted below belongs to
        // the refusal.
        LogCapture log;
        // The space makes this URL unacceptable. The refusal is logged without the URL's text,
        // because that may carry an access token.
        delegate.callback->OnOpenUrl("fb1://authorize#access_token=secret value");
        EXPECT_EQ(1u, log.Messages().size());
        EXPECT_FALSE(log.Contains("secret"));
    }
    EXPECT_EQ(std::vector<std::string>{"fb1://authorize#access_token=tok"}, receiver.urls);
    // Gone: the delegate holds no callback of it any more.
    EXPECT_EQ(nullptr, delegate.callback);

    // A null receiver is allowed: the URL is acceptable but has nowhere to go, and the call must
    // simply return.
    COpenUrlSystem nobody(nullptr);
    delegate.callback->OnOpenUrl("grell://dropped");
}
