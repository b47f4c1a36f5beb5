#pragma once
// Tells the ad-attribution service once per installation that the game was installed and
// started, by a hidden load of one address. Tried once per run until one load succeeds; the
// outcome is kept in "adtruth-state.dat".

#include "core/strings/CString.h"
#include "vedozorari/web/CWebView.h"

#include <string>

namespace Vedozorari
{
class CClientFlavourProvider;
class IInstallIdProvider;
class IPersistenceManager;
class ITimeProvider;

class CAdTruth : private IWebViewListener
{
public:
    struct CSavedAdTruthState
    {
        long long firstAttemptTimestamp = 0;
        int numFailedAttempts = 0;
        bool notificationSent = false;
        CString installReferrer;

        void Load(const IPersistenceManager& persistence);
        void Save(const IPersistenceManager& persistence) const;
    };

    static const char* const mSavedStateFileName;
    static const int URL_BUFFER_SIZE = 1024;

    // The default live and test addresses: the backend's host and port with the service's paths,
    // over TLS when the backend is reached so.
    static std::string GetDefaultLiveUrl(const char* host, int port, bool https = false);
    static std::string GetDefaultQAUrl(const char* host, int port, bool https = false);

    // advertisingId may be null.
    CAdTruth(CWebView& webView, const IPersistenceManager& persistence, IInstallIdProvider& installIds,
             CClientFlavourProvider& flavours, ITimeProvider& time, const char* advertisingId,
             bool advertisingTrackingEnabled, const char* baseUrl);
    CAdTruth(const CAdTruth&) = delete;
    CAdTruth& operator=(const CAdTruth&) = delete;

    void NotifyInstallAndFirstStart();
    // Cut at size - 1 bytes.
    void GenerateFullUrl(char* buffer, int size);

    const CSavedAdTruthState& GetState() const { return state; }

private:
    void OnWebViewPageLoadSuccess() override;
    void OnWebViewPageLoadError(const char* error) override;

    CWebView& webView;
    const IPersistenceManager& persistence;
    IInstallIdProvider& installIds;
    CClientFlavourProvider& flavours;
    ITimeProvider& time;
    CString advertisingId;
    bool advertisingTrackingEnabled;
    CString baseUrl;
    CSavedAdTruthState state;
};
} // namespace Vedozorari
