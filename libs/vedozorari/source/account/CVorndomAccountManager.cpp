/*
 * Keeps the player's accounts in memory and in one JSON file, with one of them active, and carries
 * changes to the server and back. An update starts an rpc call and keeps its values in a pending
 * request under the id that call returned; the answer finds the request again, and the account
 * takes the values only when the answer reports success. A changed account calls back into the
 * manager, which saves the file and, for a new core user id, also tells the change listeners.
 * Construction loads the file and picks the active account, which the other methods build on.
 */
#include "vedozorari/account/CVorndomAccountManager.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/SRpcError.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Vedozorari
{
const char* const CVorndomAccountManager::mVorndomResponseStatusOk = "OK";
const char* const CVorndomAccountManager::mVorndomResponseStatusErrorEmailMalformed = "ERR_EMAIL_MALFORMED";
const char* const CVorndomAccountManager::mVorndomResponseStatusErrorEmailUsed = "ERR_EMAIL_USED";
const char* const CVorndomAccountManager::mVorndomResponseStatusErrorPasswordMalformed = "ERR_PASSWORD_MALFORMED";
const char* const CVorndomAccountManager::mVorndomResponseStatusErrorNameMalformed = "ERR_NAME_MALFORMED";
const char* const CVorndomAccountManager::mAccountsFileName = "vorndom.dat";

namespace
{
// Has to equal the number in the file exactly. A file with another number is set aside, not
// converted, so raising this value makes existing installs start with an empty list.
const long long FILE_VERSION = 1;
const char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Counts the characters of ALPHABET without its closing zero: 10 digits and twice 26 letters. The
// limit below then is 256 - 8 = 248, four full rounds of 62.
const int ALPHABET_SIZE = 62;
// The largest multiple of the alphabet size that fits a byte: bytes at or above it are drawn
// again, so that every character is equally likely.
const int BYTE_LIMIT = 256 - 256 % ALPHABET_SIZE;

// A member that is present with another type reads as null, a missing one as the default.
const char* TextMember(const Json::CJsonNode& object, const char* name, const char* fallback)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr)
    {
        return fallback;
    }
    return node->GetType() == Json::CJsonNode::JSON_STRING ? node->GetString() : nullptr;
}

// Gives 0 for a missing member as well as for one of another type, so an account stored without a
// usable coreUserId comes back as one with id 0.
long long IntegerMember(const Json::CJsonNode& object, const char* name)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_INTEGER ? node->GetInteger() : 0;
}

bool IsStatus(const VorndomApiResponseDto& answer, const char* status)
{
    return std::strcmp(answer.GetStatus(), status) == 0;
}
} // namespace

// The member names have to stay the same as those FromJson reads. A name changed on one side only
// is read as missing and falls back to its default.
void CVorndomAccountSerializer::ToJson(const CVorndomAccount& account, Json::CJsonNode& object)
{
    object.AddObjectValue("userName", account.GetUserName());
    object.AddObjectValue("userEmail", account.GetUserEmail());
    object.AddObjectValue("userPassword", account.GetUserPassword());
    object.AddObjectValue("coreUserId", account.GetCoreUserId());
    object.AddObjectValue("selectableAvatarId", account.GetSelectableAvatarId());
}

// The caller owns the returned account. A missing email becomes the placeholder, so that account
// reads as not connected. The listener is set during construction, which itself notifies nobody.
CVorndomAccount* CVorndomAccountSerializer::FromJson(const Json::CJsonNode& object,
                                                     IVorndomAccountModifiedListener* listener)
{
    return new CVorndomAccount(TextMember(object, "userName", ""),
                               TextMember(object, "userEmail", CVorndomAccount::mAccountNoEmail),
                               TextMember(object, "userPassword", ""), IntegerMember(object, "coreUserId"),
                               IntegerMember(object, "selectableAvatarId"), listener);
}

// Loads first, then makes sure that an account with id 0 exists, and picks the active one last.
// The order matters, because the account with id 0 is the fallback when the stored active id
// matches nothing. If the file names 42 as active but holds only ids 0 and 7, the account with id
// 0 becomes active.
CVorndomAccountManager::CVorndomAccountManager(const IPersistenceManager& persistence, AppVorndomApi& api,
                                               const SRpcData& rpcData, IVorndomAccountManagerListener* listener)
    : persistence(persistence), api(api), rpcData(rpcData), listener(listener), activeIndex(-1), loading(false)
{
    // Stays 0 when the file is absent or refused, since loading writes it only for an accepted
    // file.
    long long storedActiveId = 0;
    LoadAccountsFromFile(mAccountsFileName, storedActiveId, FILE_VERSION);
    if (GetVorndomAccountForCoreUserId(0) == nullptr)
    {
        // Without an email and a password the account gets the placeholder address and a generated
        // password. Adding it also saves the file.
        AddVorndomAccount("EmptyAccount", nullptr, nullptr, 0);
    }
    IVorndomAccount* active = GetVorndomAccountForCoreUserId(storedActiveId);
    if (active == nullptr)
    {
        active = GetVorndomAccountForCoreUserId(0);
    }
    if (active != nullptr)
    {
        SetActiveVorndomAccount(*active, VORNDOM_ACCOUNT_CHANGE_STARTUP);
    }
}

// The manager owns the accounts and frees them only here, so pointers it has handed out, and those
// in pending requests, stay valid for as long as it lives.
CVorndomAccountManager::~CVorndomAccountManager()
{
    for (int i = 0; i < accounts.GetSize(); ++i)
    {
        delete accounts[i];
    }
}

// Writes length characters and a closing zero, so buffer must hold length + 1 bytes. On failure it
// leaves an empty string, even if some characters were already written, and returns false.
bool CVorndomAccountManager::GenerateRandomPassword(char* buffer, int length)
{
    int written = 0;
    unsigned char bytes[64];
    while (written < length)
    {
        const ssize_t got = getrandom(bytes, sizeof(bytes), 0);
        // A signal can interrupt the call before it delivers anything; that is simply tried again,
        // while another error or a result of zero ends the attempt.
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            CLog::Error("No random bytes for a generated password (errno %d)", errno);
            buffer[0] = '\0';
            return false;
        }
        for (ssize_t i = 0; i < got && written < length; ++i)
        {
            // Byte 247 gives 247 % 62 = 61, the last character, z. Byte 250 would give 2 and
            // favour the character 2, so it is skipped. Skipped bytes can leave the buffer
            // unfinished after a round, and the outer loop then draws 64 more.
            if (bytes[i] < BYTE_LIMIT)
            {
                buffer[written++] = ALPHABET[bytes[i] % ALPHABET_SIZE];
            }
        }
    }
    buffer[length] = '\0';
    return true;
}

// Appends the accounts of an accepted file and returns true; in the other cases activeId and the
// list stay as they were. A file is accepted only if it parses, has exactly the wanted version and
// holds an array of accounts.
bool CVorndomAccountManager::LoadAccountsFromFile(const char* name, long long& activeId, long long version)
{
    // While this is set, OnVorndomAccountModified ignores changes, so a half-read list cannot be
    // saved over the file it is being read from.
    loading = true;
    bool loaded = false;
    std::string text;
    // On a first start there is no file: this fails, the Exists test further down is false too,
    // and nothing is logged.
    if (persistence.LoadText(name, text, 0) && !text.empty())
    {
        Json::CJsonParser parser;
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
        // Null is passed on from step to step, so invalid text, a missing member and a member of
        // the wrong type all end in the same refusal below.
        const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
        const Json::CJsonNode* fileVersion = root != nullptr ? root->GetObjectValue("fileVersion") : nullptr;
        const Json::CJsonNode* list = root != nullptr ? root->GetObjectValue("accounts") : nullptr;
        if (fileVersion != nullptr && fileVersion->GetType() == Json::CJsonNode::JSON_INTEGER &&
            fileVersion->GetInteger() == version && list != nullptr && list->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            activeId = IntegerMember(*root, "activeAccountUserId");
            const CVector<Json::CJsonNode*>& elements = *list->GetArray();
            for (int i = 0; i < elements.GetSize(); ++i)
            {
                // With the manager as their listener, later changes to these accounts arrive in
                // OnVorndomAccountModified and get saved.
                accounts.PushBack(CVorndomAccountSerializer::FromJson(*elements[i], this));
            }
            loaded = true;
        }
        else
        {
            // Keep what was there: the accounts in it may be the only copy of the player's
            // sign-in.
            const std::string aside = std::string(name) + ".unreadable";
            // For vorndom.dat the copy is named vorndom.dat.unreadable. It has to be written at
            // this point, because the constructor goes on to add the empty account, and that saves
            // over the original.
            const bool kept =
                persistence.SaveText(aside.c_str(), text.data(), static_cast<unsigned int>(text.size()), 0);
            CLog::Error("Accounts file \"%s\" is unreadable or of another version; %s \"%s\", starting afresh", name,
                        kept ? "kept it as" : "could not keep it as", aside.c_str());
        }
    }
    else if (persistence.Exists(name, 0))
    {
        // Nothing to keep aside, but the accounts it held are gone: said as for a cut file.
        CLog::Error("Accounts file \"%s\" is empty; starting afresh", name);
    }
    loading = false;
    return loaded;
}

// Writes the full list every time. A failed write is only logged: the accounts in memory keep
// their new values, and the next change writes all of them again.
void CVorndomAccountManager::SaveAccountsToFile(const char* name, long long activeId, long long version) const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("fileVersion", version);
    root.AddObjectValue("activeAccountUserId", activeId);
    Json::CJsonNode* list = root.AddObjectValue("accounts", Json::CJsonNode::JSON_ARRAY);
    for (int i = 0; i < accounts.GetSize(); ++i)
    {
        CVorndomAccountSerializer::ToJson(*accounts[i], *list->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    }
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(name, text.c_str(), static_cast<unsigned int>(text.size()), 0))
    {
        CLog::Warning("Could not write the accounts file \"%s\"", name);
    }
}

// Writes 0 as the active id while no account is active yet, which is the case when the constructor
// adds the empty account.
void CVorndomAccountManager::Save() const
{
    SaveAccountsToFile(mAccountsFileName, activeIndex >= 0 ? accounts[activeIndex]->GetCoreUserId() : 0, FILE_VERSION);
}

// Returns null when the core user id is taken or when a given email is already in the list. A null
// email skips the second test, because several accounts may carry the placeholder. The new account
// is saved but does not become active; that takes a separate call of SetActiveVorndomAccount.
IVorndomAccount* CVorndomAccountManager::AddVorndomAccount(const char* name, const char* email, const char* password,
                                                           long long coreUserId)
{
    if (GetVorndomAccountForCoreUserId(coreUserId) != nullptr ||
        (email != nullptr && GetVorndomAccountForEmail(email) != nullptr))
    {
        return nullptr;
    }
    // Declared outside the branch because password may point into it until the account has been
    // built. The extra byte is for the closing zero.
    char generated[PASSWORD_LENGTH + 1];
    if (password == nullptr)
    {
        GenerateRandomPassword(generated, PASSWORD_LENGTH);
        password = generated;
    }
    CVorndomAccount* account =
        new CVorndomAccount(name != nullptr ? name : CVorndomAccount::mAccountNoName,
                            email != nullptr ? email : CVorndomAccount::mAccountNoEmail, password, coreUserId, 0, this);
    std::memset(generated, 0, sizeof(generated));
    accounts.PushBack(account);
    Save();
    return account;
}

// Compares exactly, so upper and lower case differ, and returns the first match. Null finds
// nothing.
IVorndomAccount* CVorndomAccountManager::GetVorndomAccountForEmail(const char* email)
{
    if (email == nullptr)
    {
        return nullptr;
    }
    for (int i = 0; i < accounts.GetSize(); ++i)
    {
        if (std::strcmp(accounts[i]->GetUserEmail(), email) == 0)
        {
            return accounts[i];
        }
    }
    return nullptr;
}

IVorndomAccount* CVorndomAccountManager::GetVorndomAccountForCoreUserId(long long coreUserId)
{
    return FindByCoreUserId(coreUserId);
}

// Needs a valid activeIndex. The constructor sets one, and later code only moves it to another
// position in the list, never back to -1.
IVorndomAccount& CVorndomAccountManager::GetActiveVorndomAccount() { return *accounts[activeIndex]; }

// Compares addresses, not ids, so it accepts only an object held by this manager and returns false
// for another one, even with the same id. Choosing the account that is already active returns true
// without saving or telling anyone.
bool CVorndomAccountManager::SetActiveVorndomAccount(const IVorndomAccount& account, EVorndomAccountChangeAction action)
{
    for (int i = 0; i < accounts.GetSize(); ++i)
    {
        if (accounts[i] == &account)
        {
            if (i != activeIndex)
            {
                ChangeToAccount(i, action);
            }
            return true;
        }
    }
    return false;
}

// Runs for a switch to another account and also, with the index unchanged, for a new core user id
// of the active one. In the second case previous and the current account are the same object, so a
// listener cannot read the old id from previous. On the first activation previous is null.
void CVorndomAccountManager::ChangeToAccount(int index, EVorndomAccountChangeAction action)
{
    const IVorndomAccount* previous = activeIndex >= 0 ? accounts[activeIndex] : nullptr;
    // Has to change before Save, which writes the id of the account at activeIndex. Listeners come
    // last, so a restart after they react finds the new choice if the write succeeded.
    activeIndex = index;
    Save();
    // A copy: a listener may add or remove listeners while being told.
    const CVector<IVorndomAccountChangeListener*> listeners = changeListeners;
    // A listener removed during this loop is still in the copy and is called if its turn comes
    // later, so it has to stay alive until the loop ends.
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        listeners[i]->OnVorndomAccountChanged(*accounts[activeIndex], previous, action);
    }
}

// Leads from the read-only interface to the manager's own changeable object. The search uses the
// core user id which the given account has at this moment, not its address.
CVorndomAccount* CVorndomAccountManager::Find(const IVorndomAccount& account)
{
    return FindByCoreUserId(account.GetCoreUserId());
}

// Returns the first account in list order with this id, or null.
CVorndomAccount* CVorndomAccountManager::FindByCoreUserId(long long coreUserId)
{
    for (int i = 0; i < accounts.GetSize(); ++i)
    {
        if (accounts[i]->GetCoreUserId() == coreUserId)
        {
            return accounts[i];
        }
    }
    return nullptr;
}

// The accounts call this after each setter. Both paths save once: ChangeToAccount does so itself,
// which is why Save stands only in the other branch. Setting an id to the value it already had
// arrives here as false, so it saves without telling the change listeners.
void CVorndomAccountManager::OnVorndomAccountModified(bool coreUserIdChanged)
{
    if (loading)
    {
        return;
    }
    if (coreUserIdChanged && activeIndex >= 0)
    {
        ChangeToAccount(activeIndex, VORNDOM_ACCOUNT_CHANGE_CORE_USER_ID);
    }
    else
    {
        Save();
    }
}

// The core user id goes last, because it sets off the change listeners, and these should find the
// new email and name in place. The account is looked up once at the start, since Find depends on
// the id that is about to change. Each of the three setters causes a save of its own.
void CVorndomAccountManager::SetNewUserDetails(const IVorndomAccount& account, long long coreUserId, const char* email,
                                               const char* name)
{
    CVorndomAccount* own = Find(account);
    if (own != nullptr)
    {
        own->SetUserEmail(email);
        own->SetUserName(name);
        own->SetCoreUserId(coreUserId);
    }
}

void CVorndomAccountManager::SetCoreUserId(const IVorndomAccount& account, long long coreUserId)
{
    CVorndomAccount* own = Find(account);
    if (own != nullptr)
    {
        own->SetCoreUserId(coreUserId);
    }
}

// A listener is held once however often it is added, so it hears of a change once and a single
// removal is enough.
void CVorndomAccountManager::AddAccountChangeListener(IVorndomAccountChangeListener* listener)
{
    for (int i = 0; i < changeListeners.GetSize(); ++i)
    {
        if (changeListeners[i] == listener)
        {
            return;
        }
    }
    changeListeners.PushBack(listener);
}

// Stops at the first match, which suffices because adding keeps the entries unique. An unknown
// listener is ignored.
void CVorndomAccountManager::RemoveAccountChangeListener(IVorndomAccountChangeListener* listener)
{
    for (int i = 0; i < changeListeners.GetSize(); ++i)
    {
        if (changeListeners[i] == listener)
        {
            changeListeners.RemoveElement(i);
            return;
        }
    }
}

// Gives -1 for an unknown id. A position found here holds only until the list changes, as
// DropRequest moves entries around.
int CVorndomAccountManager::FindRequest(int requestId) const
{
    for (int i = 0; i < pendingRequests.GetSize(); ++i)
    {
        if (pendingRequests[i].requestId == requestId)
        {
            return i;
        }
    }
    return -1;
}

// The last entry fills the gap: dropping index 0 from requests 5, 6, 7 leaves 7, 6. The order
// carries no meaning, since requests are found by id.
void CVorndomAccountManager::DropRequest(int index) { pendingRequests.RemoveElementReplaceWithLast(index); }

// Common path of the account updates. The send function puts the new values into the request,
// starts the call and returns its id; the entry is stored after that, so answers can be matched
// from then on. The account keeps its old values here. For an account that is not in the list
// nothing is sent and no listener is told.
template <typename Send>
void CVorndomAccountManager::SendUpdate(const IVorndomAccount& account, Send send)
{
    CVorndomAccount* own = Find(account);
    if (own == nullptr)
    {
        return;
    }
    SAccountUpdateRequestCallbackData request;
    request.account = own;
    request.requestId = send(*own, request);
    pendingRequests.PushBack(request);
}

// Common path of the answers to account updates. An id without a pending request is ignored, so a
// repeated answer does not change the account or reach the listener twice once the first has been
// dealt with.
template <typename Handle>
void CVorndomAccountManager::AnswerRequest(int requestId, Handle handle)
{
    const int index = FindRequest(requestId);
    if (index < 0)
    {
        return;
    }
    // A copy, because the handler may call a listener that starts another update, and adding an
    // entry can move the elements of the list.
    SAccountUpdateRequestCallbackData request = pendingRequests[index];
    handle(request);
    // Looked up again: the listener may have sent or answered other requests meanwhile.
    DropRequest(FindRequest(requestId));
}

// The name travels in the request because onSetNameSuccess takes it from there. Until that answer
// arrives the account shows the old name.
void CVorndomAccountManager::UpdateUserName(const IVorndomAccount& account, const char* name)
{
    SendUpdate(account,
               [&](CVorndomAccount&, SAccountUpdateRequestCallbackData& request)
               {
                   request.name.Set(name);
                   return api.setName(rpcData, name, *this);
               });
}

void CVorndomAccountManager::UpdateUserEmail(const IVorndomAccount& account, const char* email)
{
    SendUpdate(account,
               [&](CVorndomAccount&, SAccountUpdateRequestCallbackData& request)
               {
                   request.email.Set(email);
                   return api.setEmail(rpcData, email, *this);
               });
}

// The call carries the account's current password next to the new one. As the stored password is
// replaced only on success, a new attempt after a refusal still sends the one from before.
void CVorndomAccountManager::UpdatePassword(const IVorndomAccount& account, const char* password)
{
    SendUpdate(account,
               [&](CVorndomAccount& own, SAccountUpdateRequestCallbackData& request)
               {
                   request.password.Set(password);
                   return api.setPassword(rpcData, own.GetUserPassword(), password, *this);
               });
}

// Both values go out in one call and are taken over together or not at all, see
// onSetEmailAndPasswordSuccess.
void CVorndomAccountManager::UpdateEmailAndPassword(const IVorndomAccount& account, const char* email,
                                                    const char* password)
{
    SendUpdate(account,
               [&](CVorndomAccount& own, SAccountUpdateRequestCallbackData& request)
               {
                   request.email.Set(email);
                   request.password.Set(password);
                   return api.setEmailAndPassword(rpcData, email, own.GetUserPassword(), password, *this);
               });
}

void CVorndomAccountManager::UpdateSelectableAvatar(const IVorndomAccount& account, long long avatarId)
{
    SendUpdate(account,
               [&](CVorndomAccount&, SAccountUpdateRequestCallbackData& request)
               {
                   request.avatarId = avatarId;
                   return api.setSelectableAvatar(rpcData, avatarId, *this);
               });
}

// Belongs to no account, so no pending request is stored and the answer's id is not used.
void CVorndomAccountManager::RequestSelectableAvatars() { api.getAllSelectableAvatars(rpcData, *this); }

// Takes an address and not an account, and does not look it up in the list, so it can be used for
// an address unknown here.
void CVorndomAccountManager::RequestSendRetreivePasswordEmail(const char* email)
{
    api.sendRetrievePasswordEmail(rpcData, email, *this);
}

// An answer to the call is not yet a consent: the status text decides. With OK, SetUserName stores
// the name and saves the file through OnVorndomAccountModified before the listener is told.
void CVorndomAccountManager::onSetNameSuccess(int requestId, const VorndomApiResponseDto& result)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (IsStatus(result, mVorndomResponseStatusOk))
                      {
                          request.account->SetUserName(request.name.Get());
                          if (listener != nullptr)
                          {
                              listener->OnUpdateUserNameSuccess(*request.account);
                          }
                      }
                      else if (listener != nullptr)
                      {
                          // The refused name is passed along because the account still holds the
                          // old one.
                          listener->OnUpdateUserNameFailure(*request.account, request.name.Get(),
                                                            IsStatus(result, mVorndomResponseStatusErrorNameMalformed)
                                                                ? UPDATE_USER_NAME_MALFORMED
                                                                : UPDATE_USER_NAME_OTHER);
                      }
                  });
}

// Here the call itself failed, so there is no status to read, and the account stays as it was.
void CVorndomAccountManager::onSetNameFailed(int requestId, const SRpcError&)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (listener != nullptr)
                      {
                          listener->OnUpdateUserNameFailure(*request.account, request.name.Get(),
                                                            UPDATE_USER_NAME_CALL_FAILED);
                      }
                  });
}

void CVorndomAccountManager::onSetEmailSuccess(int requestId, const VorndomApiResponseDto& result)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (IsStatus(result, mVorndomResponseStatusOk))
                      {
                          request.account->SetUserEmail(request.email.Get());
                          if (listener != nullptr)
                          {
                              listener->OnUpdateUserEmailSuccess(*request.account);
                          }
                      }
                      else if (listener != nullptr)
                      {
                          // Two refusals have a code of their own; another status keeps this
                          // default. ERR_EMAIL_USED becomes UPDATE_USER_EMAIL_USED, while
                          // ERR_NAME_MALFORMED, which is not tested here, stays
                          // UPDATE_USER_EMAIL_OTHER.
                          EUpdateUserEmailError error = UPDATE_USER_EMAIL_OTHER;
                          if (IsStatus(result, mVorndomResponseStatusErrorEmailMalformed))
                          {
                              error = UPDATE_USER_EMAIL_MALFORMED;
                          }
                          else if (IsStatus(result, mVorndomResponseStatusErrorEmailUsed))
                          {
                              error = UPDATE_USER_EMAIL_USED;
                          }
                          listener->OnUpdateUserEmailFailure(*request.account, request.email.Get(), error);
                      }
                  });
}

// Goes through AnswerRequest even without a listener, so that the pending entry is dropped.
void CVorndomAccountManager::onSetEmailFailed(int requestId, const SRpcError&)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (listener != nullptr)
                      {
                          listener->OnUpdateUserEmailFailure(*request.account, request.email.Get(),
                                                             UPDATE_USER_EMAIL_CALL_FAILED);
                      }
                  });
}

void CVorndomAccountManager::onSetPasswordSuccess(int requestId, const VorndomApiResponseDto& result)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (IsStatus(result, mVorndomResponseStatusOk))
                      {
                          // From now on this is the password that the next password update sends
                          // as the current one.
                          request.account->SetUserPassword(request.password.Get());
                          if (listener != nullptr)
                          {
                              listener->OnUpdatePasswordSuccess(*request.account);
                          }
                      }
                      else if (listener != nullptr)
                      {
                          listener->OnUpdatePasswordFailure(
                              *request.account, request.password.Get(),
                              IsStatus(result, mVorndomResponseStatusErrorPasswordMalformed) ? UPDATE_PASSWORD_MALFORMED
                                                                                             : UPDATE_PASSWORD_OTHER);
                      }
                  });
}

// The stored password stays in use, and the listener gets the one that was not taken over.
void CVorndomAccountManager::onSetPasswordFailed(int requestId, const SRpcError&)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (listener != nullptr)
                      {
                          listener->OnUpdatePasswordFailure(*request.account, request.password.Get(),
                                                            UPDATE_PASSWORD_CALL_FAILED);
                      }
                  });
}

void CVorndomAccountManager::onSetEmailAndPasswordSuccess(int requestId, const VorndomApiResponseDto& result)
{
    // Tested before AnswerRequest, so that the request is still pending when the failure path
    // looks it up by its id.
    if (!IsStatus(result, mVorndomResponseStatusOk))
    {
        // The server tells no reason the player could act on: the same as a failed call.
        onSetEmailAndPasswordFailed(requestId, SRpcError());
        return;
    }
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      // Both values are set before the listener is told, so it never sees the new
                      // email with the old password.
                      request.account->SetUserEmail(request.email.Get());
                      request.account->SetUserPassword(request.password.Get());
                      if (listener != nullptr)
                      {
                          listener->OnUpdateEmailAndPasswordSuccess(*request.account);
                      }
                  });
}

// Also reached for answered but refused updates, so its single error code stands for both cases.
void CVorndomAccountManager::onSetEmailAndPasswordFailed(int requestId, const SRpcError&)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (listener != nullptr)
                      {
                          listener->OnUpdateEmailAndPasswordFailure(*request.account, request.email.Get(),
                                                                    request.password.Get(),
                                                                    UPDATE_EMAIL_AND_PASSWORD_FAILED);
                      }
                  });
}

// The status is a number in this answer, and only 1 counts as success; the chosen id comes from
// the pending request.
void CVorndomAccountManager::onSetSelectableAvatarSuccess(int requestId,
                                                          const VorndomSelectableAvatarResponseDto& result)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (result.GetStatus() == 1)
                      {
                          request.account->SetSelectableAvatarId(request.avatarId);
                          if (listener != nullptr)
                          {
                              listener->OnUpdateSelectableAvatarSuccess(*request.account);
                          }
                      }
                      else if (listener != nullptr)
                      {
                          listener->OnUpdateSelectableAvatarFailure(*request.account, request.avatarId,
                                                                    UPDATE_SELECTABLE_AVATAR_REFUSED);
                      }
                  });
}

// The listener can tell this from a refusal: the code says that the call failed, while an answer
// with a status other than 1 is reported as refused.
void CVorndomAccountManager::onSetSelectableAvatarFailed(int requestId, const SRpcError&)
{
    AnswerRequest(requestId,
                  [&](SAccountUpdateRequestCallbackData& request)
                  {
                      if (listener != nullptr)
                      {
                          listener->OnUpdateSelectableAvatarFailure(*request.account, request.avatarId,
                                                                    UPDATE_SELECTABLE_AVATAR_CALL_FAILED);
                      }
                  });
}

// A status other than 1 gives the same notice as a failed call. Status 1 with no avatars is still
// a success and hands over an empty list.
void CVorndomAccountManager::onGetAllSelectableAvatarsSuccess(int, const VorndomSelectableAvatarResponseDto& result)
{
    if (listener == nullptr)
    {
        return;
    }
    if (result.GetStatus() != 1)
    {
        listener->OnRequestSelectableAvatarsFailure();
        return;
    }
    // Rebuilt in the listener's own type. The list is local to this call, so a listener that needs
    // it later has to keep a copy.
    CVector<IVorndomAccountManagerListener::SSelectableAvatar> avatars;
    for (int i = 0; i < result.GetAvatars().GetSize(); ++i)
    {
        IVorndomAccountManagerListener::SSelectableAvatar avatar;
        avatar.id = result.GetAvatars()[i].GetId();
        avatar.pictureUrl.Set(result.GetAvatars()[i].GetUrl());
        avatars.PushBack(avatar);
    }
    listener->OnRequestSelectableAvatarsSuccess(avatars);
}

void CVorndomAccountManager::onGetAllSelectableAvatarsFailed(int, const SRpcError&)
{
    if (listener != nullptr)
    {
        listener->OnRequestSelectableAvatarsFailure();
    }
}

void CVorndomAccountManager::onSendRetrievePasswordEmailSuccess(int, const VorndomRetrievePasswordResponseDto& result)
{
    if (listener != nullptr)
    {
        listener->OnRequestSendRetreivePasswordEmailFailure(
            result.GetStatus() == 0 ? SEND_RETREIVE_PASSWORD_EMAIL_STATUS_ZERO : SEND_RETREIVE_PASSWORD_EMAIL_OTHER);
    }
}

// Looks up no pending request, because RequestSendRetreivePasswordEmail stores none.
void CVorndomAccountManager::onSendRetrievePasswordEmailFailed(int, const SRpcError&)
{
    if (listener != nullptr)
    {
        listener->OnRequestSendRetreivePasswordEmailFailure(SEND_RETREIVE_PASSWORD_EMAIL_CALL_FAILED);
    }
}
} // namespace Vedozorari
