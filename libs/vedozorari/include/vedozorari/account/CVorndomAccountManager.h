#pragma once
// Keeps the accounts in "vorndom.dat" (through the persistence manager, user 0) and rewrites
// the file on every change. An unreadable file is logged and kept aside as
// "vorndom.dat.unreadable" before a fresh one replaces it. Passwords of generated accounts
// come from the system's random source and are never logged.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari/account/CVorndomAccount.h"
#include "vedozorari/account/IVorndomAccountManager.h"

namespace Json
{
class CJsonNode;
}

namespace Vedozorari
{
class IPersistenceManager;
struct SRpcData;

// The accounts file's JSON form of one account.
class CVorndomAccountSerializer
{
public:
    static void ToJson(const CVorndomAccount& account, Json::CJsonNode& object);
    // Missing or mistyped members read as the defaults.
    static CVorndomAccount* FromJson(const Json::CJsonNode& object, IVorndomAccountModifiedListener* listener);
};

class CVorndomAccountManager : public IVorndomAccountManager,
                               private IVorndomAccountModifiedListener,
                               private IAppVorndomApiSetNameResponseListener,
                               private IAppVorndomApiSetEmailResponseListener,
                               private IAppVorndomApiSetPasswordResponseListener,
                               private IAppVorndomApiSetEmailAndPasswordResponseListener,
                               private IAppVorndomApiSetSelectableAvatarResponseListener,
                               private IAppVorndomApiGetAllSelectableAvatarsResponseListener,
                               private IAppVorndomApiSendRetrievePasswordEmailResponseListener
{
public:
    static const char* const mVorndomResponseStatusOk;
    static const char* const mVorndomResponseStatusErrorEmailMalformed;
    static const char* const mVorndomResponseStatusErrorEmailUsed;
    static const char* const mVorndomResponseStatusErrorPasswordMalformed;
    static const char* const mVorndomResponseStatusErrorNameMalformed;
    static const char* const mAccountsFileName;
    static const int PASSWORD_LENGTH = 10;

    // listener may be null.
    CVorndomAccountManager(const IPersistenceManager& persistence, AppVorndomApi& api, const SRpcData& rpcData,
                           IVorndomAccountManagerListener* listener);
    ~CVorndomAccountManager() override;
    CVorndomAccountManager(const CVorndomAccountManager&) = delete;
    CVorndomAccountManager& operator=(const CVorndomAccountManager&) = delete;

    IVorndomAccount* AddVorndomAccount(const char* name, const char* email, const char* password,
                                       long long coreUserId) override;
    IVorndomAccount* GetVorndomAccountForEmail(const char* email) override;
    IVorndomAccount* GetVorndomAccountForCoreUserId(long long coreUserId) override;
    IVorndomAccount& GetActiveVorndomAccount() override;
    bool SetActiveVorndomAccount(const IVorndomAccount& account, EVorndomAccountChangeAction action) override;
    void RequestSelectableAvatars() override;
    void RequestSendRetreivePasswordEmail(const char* email) override;
    void SetNewUserDetails(const IVorndomAccount& account, long long coreUserId, const char* email,
                           const char* name) override;
    void SetCoreUserId(const IVorndomAccount& account, long long coreUserId) override;
    void UpdateUserName(const IVorndomAccount& account, const char* name) override;
    void UpdateUserEmail(const IVorndomAccount& account, const char* email) override;
    void UpdateSelectableAvatar(const IVorndomAccount& account, long long avatarId) override;
    void UpdatePassword(const IVorndomAccount& account, const char* password) override;
    void UpdateEmailAndPassword(const IVorndomAccount& account, const char* email, const char* password) override;
    void AddAccountChangeListener(IVorndomAccountChangeListener* listener) override;
    void RemoveAccountChangeListener(IVorndomAccountChangeListener* listener) override;

    int GetAccountCount() const { return accounts.GetSize(); }

    // length characters of digits and letters, each equally likely, then a terminating zero;
    // false (buffer emptied) when the system gives no random bytes.
    static bool GenerateRandomPassword(char* buffer, int length);

private:
    struct SAccountUpdateRequestCallbackData
    {
        int requestId = 0;
        CVorndomAccount* account = nullptr;
        CString name;
        CString email;
        CString password;
        long long avatarId = 0;
    };

    bool LoadAccountsFromFile(const char* name, long long& activeId, long long version);
    void SaveAccountsToFile(const char* name, long long activeId, long long version) const;
    void Save() const;
    void ChangeToAccount(int index, EVorndomAccountChangeAction action);
    CVorndomAccount* Find(const IVorndomAccount& account);
    CVorndomAccount* FindByCoreUserId(long long coreUserId);
    // The pending request of the answer, or -1.
    int FindRequest(int requestId) const;
    void DropRequest(int index);
    // Sends an update of one of our accounts: send fills what the request changes and returns its id.
    template <typename Send>
    void SendUpdate(const IVorndomAccount& account, Send send);
    // Hands the pending request of an answer to handle, then forgets it; an unknown answer is ignored.
    template <typename Handle>
    void AnswerRequest(int requestId, Handle handle);

    void OnVorndomAccountModified(bool coreUserIdChanged) override;

    void onSetNameSuccess(int requestId, const VorndomApiResponseDto& result) override;
    void onSetNameFailed(int requestId, const SRpcError& error) override;
    void onSetEmailSuccess(int requestId, const VorndomApiResponseDto& result) override;
    void onSetEmailFailed(int requestId, const SRpcError& error) override;
    void onSetPasswordSuccess(int requestId, const VorndomApiResponseDto& result) override;
    void onSetPasswordFailed(int requestId, const SRpcError& error) override;
    void onSetEmailAndPasswordSuccess(int requestId, const VorndomApiResponseDto& result) override;
    void onSetEmailAndPasswordFailed(int requestId, const SRpcError& error) override;
    void onSetSelectableAvatarSuccess(int requestId, const VorndomSelectableAvatarResponseDto& result) override;
    void onSetSelectableAvatarFailed(int requestId, const SRpcError& error) override;
    void onGetAllSelectableAvatarsSuccess(int requestId, const VorndomSelectableAvatarResponseDto& result) override;
    void onGetAllSelectableAvatarsFailed(int requestId, const SRpcError& error) override;
    void onSendRetrievePasswordEmailSuccess(int requestId, const VorndomRetrievePasswordResponseDto& result) override;
    void onSendRetrievePasswordEmailFailed(int requestId, const SRpcError& error) override;

    const IPersistenceManager& persistence;
    AppVorndomApi& api;
    const SRpcData& rpcData;
    IVorndomAccountManagerListener* listener;
    CVector<CVorndomAccount*> accounts;
    int activeIndex;
    CVector<IVorndomAccountChangeListener*> changeListeners;
    bool loading;
    CVector<SAccountUpdateRequestCallbackData> pendingRequests;
};
} // namespace Vedozorari
