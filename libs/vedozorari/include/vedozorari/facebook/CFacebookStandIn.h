#pragma once
// Stands in for the Facebook service on this host: the player's Facebook profile is a JSON
// file (no file: logged out), read when a login starts:
//   {"token": text, "permissions": [texts], "cachedLogin": bool, "openResult": 0..4,
//    "user": {"id", "name", "first_name", "last_name", "link", "username"},
//    "friends": [{"uid", "name", "pic_square", "is_app_user"}]}
// An interactive login ends with "openResult"; without a profile it waits like a login the
// player left, and ends "Timed out" 2 seconds after the game regains focus. A silent login
// succeeds only with a cached login. Answers come from Poll. A request dialog completed with
// friends and data goes on to the backend's host through the request bridge, when there is one,
// which delivers it to those friends as the network would; the dialog completes once the bridge
// has answered, naming only the friends reached (cancelled when it reached nobody).

#include "core/strings/CString.h"
#include "vedozorari/facebook/CRequestBridge.h"
#include "vedozorari/facebook/IFacebookSession.h"

#include <string>
#include <vector>

namespace Vedozorari
{
class ITimeProvider;
}

namespace Fb
{
class CFacebookStandIn : public IFacebookSession, private IRequestBridgeListener
{
public:
    static const long long FOCUS_TIMEOUT_SECONDS = 2;
    // Profiles are small; a larger file is refused.
    static const size_t MAX_PROFILE_BYTES = 1u << 20;

    // The bridge, kept by reference, may be null: requests then reach nobody.
    CFacebookStandIn(const char* profilePath, Vedozorari::ITimeProvider& time, CRequestBridge* bridge = nullptr);
    ~CFacebookStandIn() override;
    CFacebookStandIn(const CFacebookStandIn&) = delete;
    CFacebookStandIn& operator=(const CFacebookStandIn&) = delete;

    void Initialize(const char* appId, const char* secondText) override;
    void OpenWithReadPermissions(const CVector<const char*>& permissions, IFacebookSessionListener* listener,
                                 const char* url, bool silent) override;
    void ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                           IFacebookSessionListener* listener) override;
    bool HasPermissions(const CVector<const char*>& permissions) override;
    void Close() override;
    void CloseAndClearCache() override;
    void Poll() override;
    void EnableFrictionlessRequests() override {}
    unsigned Dialog(const char* method, const CParameters& parameters, IDialogListener* listener) override;
    unsigned RequestWithGraphPath(EMethod method, const char* path, const CParameters& parameters,
                                  IGraphListener* listener) override;
    void RequestUser(IUserListener* listener) override;
    const char* GetAccessToken() override;
    bool IsValid() override { return open; }
    bool OpenUrl(const char* url) override;
    void HandleGotFocus() override;
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

private:
    struct SProfile;
    struct SAnswer;

    void OnRequestCarried(unsigned tag, const std::vector<std::string>& reached) override;
    // False when there is no profile (logged out) or it is unreadable (logged, as logged out).
    bool LoadProfile();
    // The outcome of the pending login, told on the next Poll.
    void Conclude(IFacebookSessionListener::EOpenSessionResult result);
    void Finish(const char* error, IFacebookSessionListener::EOpenSessionResult result);

    CString profilePath;
    Vedozorari::ITimeProvider& time;
    CRequestBridge* bridge;
    SProfile* profile;
    bool open;
    bool cacheCleared;
    unsigned nextDialogId;
    unsigned nextRequestId;
    // The pending login or publish request.
    IFacebookSessionListener* pendingListener;
    bool pending;
    bool pendingPublish;
    long long deadline;
    bool concluded;
    IFacebookSessionListener::EOpenSessionResult conclusion;
    std::vector<SAnswer*> answers;
};
} // namespace Fb
