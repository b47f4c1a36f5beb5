/*
 * Plays the part of the Facebook service locally, taking the account, its permissions, its friends
 * and the login result from a JSON profile file. Calls do not answer at once: logins record a
 * conclusion, while dialogs, graph requests and user requests queue an answer, and Poll later
 * delivers both to the listeners. One login or publish request can be pending at a time, described
 * by the pending fields. Request dialogs can also go through a bridge, in which case the queued
 * answer is held back until the bridge reports whom it reached. Most answers depend on the open
 * flag, which only a successful login concluded in Poll sets.
 */
#include "vedozorari/facebook/CFacebookStandIn.h"

#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/facebook/CRequestBridge.h"
#include "vedozorari/install/ITimeProvider.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace Fb
{
// The profile file's contents as copied by LoadProfile. The defaults stand for members that are
// absent or of the wrong type.
struct CFacebookStandIn::SProfile
{
    std::string token;
    std::vector<std::string> permissions;
    bool cachedLogin = false;
    // Stays within 0 to 4, because it is cast to the result enum and used as an index into
    // ERROR_TEXTS.
    int openResult = 0;
    // In order: id, name, first_name, last_name, link, username. Poll passes them to OnGetUser by
    // position.
    std::string user[6];
    // Already encoded JSON. The default makes a graph answer without friends come out as
    // {"data":[]}, which still parses.
    std::string friends = "[]";
};

// One callback waiting for Poll. The kind decides which of the three listener pointers is used, so
// that one must be set. Answers are owned by the answers list and deleted once delivered, or in
// the destructor.
struct CFacebookStandIn::SAnswer
{
    enum EKind
    {
        DIALOG_COMPLETE,
        DIALOG_CANCEL,
        DIALOG_ERROR,
        GRAPH_COMPLETE,
        GRAPH_ERROR,
        USER,
        USER_FAILED,
    };

    EKind kind;
    unsigned id = 0;
    IDialogListener* dialog = nullptr;
    IGraphListener* graph = nullptr;
    IUserListener* user = nullptr;
    std::string text;
    std::vector<std::pair<std::string, std::string>> parameters;
    // A request dialog waits for the bridge to say whom it reached.
    bool carrying = false;
};

namespace
{
// Indexed by EOpenSessionResult, so the order must follow that enum. Entry 0 is null because
// success has no error text.
const char* const ERROR_TEXTS[] = {nullptr, "No Permissions", "User Cancelled", "Timed out", "Unexpected Error"};

// A missing member and one that is not a string both give an empty string, so callers need no type
// checks of their own.
std::string Member(const Json::CJsonNode& object, const char* name)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_STRING ? node->GetString() : "";
}

// Returns the first match. The result is null when the name is absent, and may also be null when
// the stored value is.
const char* Find(const CParameters& parameters, const char* name)
{
    for (int i = 0; i < parameters.GetSize(); ++i)
    {
        if (parameters[i].first != nullptr && std::strcmp(parameters[i].first, name) == 0)
        {
            return parameters[i].second;
        }
    }
    return nullptr;
}
} // namespace

CFacebookStandIn::CFacebookStandIn(const char* profilePath, Vedozorari::ITimeProvider& time, CRequestBridge* bridge)
    : profilePath(profilePath)
    , time(time)
    , bridge(bridge)
    , profile(nullptr)
    , open(false)
    , cacheCleared(false)
    , nextDialogId(0)
    , nextRequestId(0)
    , pendingListener(nullptr)
    , pending(false)
    , pendingPublish(false)
    , deadline(0)
    , concluded(false)
    , conclusion(IFacebookSessionListener::RESULT_SUCCESS)
{
}

CFacebookStandIn::~CFacebookStandIn()
{
    // The bridge may still hold requests that name this object as listener. Without this call a
    // late response would reach a destroyed object, so the bridge has to outlive this one.
    if (bridge != nullptr)
        bridge->Forget(this);
    delete profile;
    for (SAnswer* answer : answers)
    {
        delete answer;
    }
}

void CFacebookStandIn::Initialize(const char*, const char*) {}

// Reads the file afresh for each login, so edits take effect without a restart. The old profile is
// dropped first: after a failure the profile is null, and pointers handed out from the old one are
// no longer valid.
bool CFacebookStandIn::LoadProfile()
{
    delete profile;
    profile = nullptr;
    // std::ifstream must not be constructed from a null pointer.
    std::ifstream file(profilePath.Get() != nullptr ? profilePath.Get() : "", std::ios::binary);
    if (!file)
    {
        return false;
    }
    std::string text;
    text.reserve(4096);
    char chunk[4096];
    // A short last chunk makes read fail, and gcount is what keeps its bytes. A 5000-byte file
    // gives 4096 bytes, then a failed read with 904, then a failed read with 0 that ends the loop.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0)
    {
        text.append(chunk, static_cast<size_t>(file.gcount()));
        // Checked per chunk, so an oversized file is abandoned soon after passing the limit and
        // never held in memory whole.
        if (text.size() > MAX_PROFILE_BYTES)
        {
            CLog::Error("Facebook profile \"%s\" is larger than %zu bytes; treated as logged out", profilePath.Get(),
                        MAX_PROFILE_BYTES);
            return false;
        }
    }
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr || root->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("Facebook profile \"%s\" is unreadable; treated as logged out", profilePath.Get());
        return false;
    }
    profile = new SProfile();
    profile->token = Member(*root, "token");
    if (const Json::CJsonNode* list = root->GetObjectValue("permissions"))
    {
        if (list->GetType() == Json::CJsonNode::JSON_ARRAY)
        {
            for (int i = 0; i < list->GetArray()->GetSize(); ++i)
            {
                const Json::CJsonNode* permission = (*list->GetArray())[i];
                // Entries that are not strings are skipped and do not invalidate the profile.
                if (permission->GetType() == Json::CJsonNode::JSON_STRING)
                    profile->permissions.push_back(permission->GetString());
            }
        }
    }
    const Json::CJsonNode* cached = root->GetObjectValue("cachedLogin");
    profile->cachedLogin = cached != nullptr && cached->GetType() == Json::CJsonNode::JSON_BOOL && cached->GetBool();
    const Json::CJsonNode* result = root->GetObjectValue("openResult");
    // The upper bound matches the last index of ERROR_TEXTS. A value outside the range, such as 7,
    // leaves the default 0.
    if (result != nullptr && result->GetType() == Json::CJsonNode::JSON_INTEGER && result->GetInteger() >= 0 &&
        result->GetInteger() <= 4)
    {
        profile->openResult = static_cast<int>(result->GetInteger());
    }
    if (const Json::CJsonNode* user = root->GetObjectValue("user"))
    {
        // This order fixes the positions in the user array that Poll relies on.
        const char* const names[] = {"id", "name", "first_name", "last_name", "link", "username"};
        for (int i = 0; i < 6; ++i)
            profile->user[i] = Member(*user, names[i]);
    }
    const Json::CJsonNode* friends = root->GetObjectValue("friends");
    if (friends != nullptr && friends->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        // Re-encoded from the parsed tree, so only well-formed JSON reaches the listeners.
        std::string encoded = "[";
        for (int i = 0; i < friends->GetArray()->GetSize(); ++i)
        {
            const Json::CJsonNode& entry = *(*friends->GetArray())[i];
            // Only these four members are carried over; anything else in the profile entry is
            // dropped.
            Json::CJsonNode record(Json::CJsonNode::JSON_OBJECT);
            record.AddObjectValue("uid", Member(entry, "uid").c_str());
            record.AddObjectValue("name", Member(entry, "name").c_str());
            record.AddObjectValue("pic_square", Member(entry, "pic_square").c_str());
            const Json::CJsonNode* appUser = entry.GetObjectValue("is_app_user");
            // True unless the profile explicitly says false: a missing member or one of another
            // type counts as an app user.
            record.AddObjectValue("is_app_user", appUser == nullptr ||
                                                     appUser->GetType() != Json::CJsonNode::JSON_BOOL ||
                                                     appUser->GetBool());
            if (i > 0)
            {
                encoded += ',';
            }
            encoded += Json::CJsonEncoder::Encode(record);
        }
        encoded += ']';
        profile->friends = encoded;
    }
    return true;
}

// Starts a login and records how it ends; the listener hears of it from a later Poll. The
// requested permissions play no part, since the profile says what is granted. A call with a URL
// needs only a readable profile, a silent one also needs a cached login, and an interactive one
// ends with the profile's openResult, for instance 2 for "User Cancelled".
void CFacebookStandIn::OpenWithReadPermissions(const CVector<const char*>&, IFacebookSessionListener* listener,
                                               const char* url, bool silent)
{
    pendingListener = listener;
    pending = true;
    pendingPublish = false;
    // Zero means no timeout is running. A deadline left from an earlier attempt would otherwise
    // end this one.
    deadline = 0;
    concluded = false;
    const bool haveProfile = LoadProfile();
    if (url != nullptr && url[0] != '\0')
    {
        Conclude(haveProfile ? IFacebookSessionListener::RESULT_SUCCESS
                             : IFacebookSessionListener::RESULT_UNEXPECTED_ERROR);
        return;
    }
    if (silent)
    {
        // After CloseAndClearCache a silent login fails even if the profile says cachedLogin,
        // until another login has succeeded.
        Conclude(haveProfile && profile->cachedLogin && !cacheCleared
                     ? IFacebookSessionListener::RESULT_SUCCESS
                     : IFacebookSessionListener::RESULT_UNEXPECTED_ERROR);
        return;
    }
    if (haveProfile)
    {
        Conclude(static_cast<IFacebookSessionListener::EOpenSessionResult>(profile->openResult));
    }
    // Logged out: the login would wait for the player; only the focus timeout ends it.
}

// Grants nothing new: it succeeds only if the session is open and the profile already lists every
// permission asked for. An empty list therefore succeeds on an open session.
void CFacebookStandIn::ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                                         IFacebookSessionListener* listener)
{
    pendingListener = listener;
    pending = true;
    pendingPublish = true;
    deadline = 0;
    concluded = false;
    Conclude(open && HasPermissions(permissions) ? IFacebookSessionListener::RESULT_SUCCESS
                                                 : IFacebookSessionListener::RESULT_NO_PERMISSIONS);
}

// Only records the result. Poll does the delivery, so the listener is not called while the method
// that started the attempt is still running.
void CFacebookStandIn::Conclude(IFacebookSessionListener::EOpenSessionResult result)
{
    concluded = true;
    conclusion = result;
}

void CFacebookStandIn::Finish(const char* error, IFacebookSessionListener::EOpenSessionResult result)
{
    if (!pending)
    {
        return;
    }
    // The request is copied out and the fields are reset before the listener is called. The
    // listener may start a new login from its callback, and a reset afterwards would wipe that
    // out.
    IFacebookSessionListener* listener = pendingListener;
    const bool publish = pendingPublish;
    pending = false;
    pendingPublish = false;
    pendingListener = nullptr;
    deadline = 0;
    concluded = false;
    if (result == IFacebookSessionListener::RESULT_UNEXPECTED_ERROR)
    {
        // Where the service would show its error alert.
        CLog::Warning("Facebook Error: %s", error);
    }
    if (listener == nullptr)
    {
        return;
    }
    if (publish)
        listener->OnReauthorizeWithPublishPermissions(error, result);
    else
        listener->OnOpenWithReadPermissions(error, result);
}

// Looks only at the loaded profile, not at whether the session is open. Without a profile nothing
// is granted, so only an empty list passes.
bool CFacebookStandIn::HasPermissions(const CVector<const char*>& permissions)
{
    for (int i = 0; i < permissions.GetSize(); ++i)
    {
        bool granted = false;
        for (const std::string& permission : profile != nullptr ? profile->permissions : std::vector<std::string>())
        {
            granted = granted || permission == permissions[i];
        }
        if (!granted)
        {
            return false;
        }
    }
    return true;
}

// The profile stays loaded, but GetAccessToken and the request methods check the open flag and act
// as signed out.
void CFacebookStandIn::Close() { open = false; }

void CFacebookStandIn::CloseAndClearCache()
{
    open = false;
    cacheCleared = true;
}

// Delivers what has become due, in a fixed order: the concluded login, then a timeout, then queued
// answers. An answer queued before a login finished is thus delivered after the login callback.
void CFacebookStandIn::Poll()
{
    if (pending && concluded)
    {
        const IFacebookSessionListener::EOpenSessionResult result = conclusion;
        if (result == IFacebookSessionListener::RESULT_SUCCESS && !pendingPublish)
        {
            // Must precede Finish: a listener may ask for the access token in its callback, as
            // CSession does, and would get null while open is false. A publish success changes
            // neither flag.
            open = true;
            cacheCleared = false;
        }
        Finish(ERROR_TEXTS[result], result);
    }
    // Not reached for an attempt finished just above, because Finish clears pending and the
    // deadline.
    if (pending && deadline != 0 && time.GetSecsSince1970() >= deadline)
    {
        Finish(ERROR_TEXTS[IFacebookSessionListener::RESULT_TIMED_OUT], IFacebookSessionListener::RESULT_TIMED_OUT);
    }
    std::vector<SAnswer*> due;
    // Taking the list away first lets callbacks queue new answers without disturbing this loop.
    // Those wait for the next Poll.
    due.swap(answers);
    for (SAnswer* answer : due)
    {
        if (answer->carrying)
        {
            // Still waiting for the bridge, so it goes back to the queue and is looked at again on
            // the next Poll.
            answers.push_back(answer);
            continue;
        }
        switch (answer->kind)
        {
        case SAnswer::DIALOG_COMPLETE:
        {
            CParameters parameters;
            for (const auto& parameter : answer->parameters)
                parameters.PushBack(CPair<const char*, const char*>{parameter.first.c_str(), parameter.second.c_str()});
            answer->dialog->OnDialogComplete(answer->id, parameters);
            break;
        }
        case SAnswer::DIALOG_CANCEL:
            answer->dialog->OnDialogCancel(answer->id);
            break;
        case SAnswer::DIALOG_ERROR:
            answer->dialog->OnDialogError(answer->id, answer->text.c_str());
            break;
        case SAnswer::GRAPH_COMPLETE:
            answer->graph->OnGraphComplete(answer->id, answer->text.c_str());
            break;
        case SAnswer::GRAPH_ERROR:
            answer->graph->OnGraphError(answer->id, answer->text.c_str());
            break;
        case SAnswer::USER:
            // The profile is checked again here because a login started after RequestUser may have
            // reloaded it and failed, leaving none.
            if (profile != nullptr)
                answer->user->OnGetUser(profile->user[0].c_str(), profile->user[1].c_str(), profile->user[2].c_str(),
                                        profile->user[3].c_str(), profile->user[4].c_str(), profile->user[5].c_str());
            else
                answer->user->OnGetUserFailed("not signed in");
            break;
        case SAnswer::USER_FAILED:
            answer->user->OnGetUserFailed(answer->text.c_str());
            break;
        }
        delete answer;
    }
}

// Returns an id counting from 1 and queues the answer, so the caller knows the id before the
// listener is called with it. Without a listener the id is still used up but nothing is queued.
unsigned CFacebookStandIn::Dialog(const char* method, const CParameters& parameters, IDialogListener* listener)
{
    const unsigned id = ++nextDialogId;
    if (listener == nullptr)
    {
        return id;
    }
    SAnswer* answer = new SAnswer();
    answer->id = id;
    answer->dialog = listener;
    if (!open)
    {
        answer->kind = SAnswer::DIALOG_ERROR;
        answer->text = "not signed in";
    }
    else if (method == nullptr || std::strcmp(method, "apprequests") != 0)
    {
        answer->kind = SAnswer::DIALOG_ERROR;
        answer->text = "unsupported dialog";
    }
    else
    {
        // The player sends the request to everyone it names.
        const char* to = Find(parameters, "to");
        // A request without recipients is answered as if the player had cancelled.
        answer->kind = to != nullptr && to[0] != '\0' ? SAnswer::DIALOG_COMPLETE : SAnswer::DIALOG_CANCEL;
        // Must stay the first parameter, since OnRequestCarried keeps only the front entry. The
        // first dialog gets "1001".
        answer->parameters.emplace_back("request", std::to_string(1000 + id));
        std::string recipients = to != nullptr ? to : "";
        std::vector<std::string> named;
        size_t start = 0;
        // Splits the list at commas. For "12,34" the first pass takes "12" as to[0] and moves
        // start to 3; the second finds no comma, takes the rest, "34", as to[1] and stops. A
        // cancelled dialog skips the loop, so named stays empty.
        for (int index = 0; answer->kind == SAnswer::DIALOG_COMPLETE; ++index)
        {
            const size_t comma = recipients.find(',', start);
            named.push_back(recipients.substr(start, comma - start));
            answer->parameters.emplace_back("to[" + std::to_string(index) + "]", named.back());
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // The network carries the request to the friends named; the data says what it is. The
        // dialog then names only the friends it reached.
        const char* data = Find(parameters, "data");
        // If any of these is missing, the dialog completes locally and reports everyone named as
        // reached.
        if (bridge != nullptr && profile != nullptr && !named.empty() && data != nullptr && data[0] != '\0')
        {
            // The answer has to be marked and queued before Carry, which may report back before it
            // returns, for example when the token is empty. OnRequestCarried looks for it in the
            // queue.
            answer->carrying = true;
            answers.push_back(answer);
            bridge->Carry(profile->token, named, data, this, id);
            return id;
        }
    }
    answers.push_back(answer);
    return id;
}

// Releases the dialog answer whose id equals the tag, so that the next Poll delivers it. A tag
// that matches nothing is ignored.
void CFacebookStandIn::OnRequestCarried(unsigned tag, const std::vector<std::string>& reached)
{
    for (SAnswer* answer : answers)
    {
        // Graph answers count their ids separately and may share a number with a dialog; the
        // carrying flag tells them apart.
        if (!answer->carrying || answer->id != tag || answer->dialog == nullptr)
            continue;
        answer->carrying = false;
        // Needs to be a copy, because clear destroys the entry it comes from.
        const std::pair<std::string, std::string> request = answer->parameters.front();
        answer->parameters.clear();
        answer->parameters.push_back(request);
        // Indexes are given anew from 0. If "12,34" was asked for and only 34 was reached, the
        // dialog reports to[0] as 34.
        for (size_t index = 0; index < reached.size(); ++index)
            answer->parameters.emplace_back("to[" + std::to_string(index) + "]", reached[index]);
        // A request that reached nobody was sent to nobody.
        if (reached.empty())
            answer->kind = SAnswer::DIALOG_CANCEL;
        return;
    }
}

// Answers only the path "fql", with the profile's whole friend list whatever the method and
// parameters are. Every other path gets an error.
unsigned CFacebookStandIn::RequestWithGraphPath(EMethod, const char* path, const CParameters&, IGraphListener* listener)
{
    const unsigned id = ++nextRequestId;
    if (listener == nullptr)
    {
        return id;
    }
    SAnswer* answer = new SAnswer();
    answer->id = id;
    answer->graph = listener;
    if (!open || profile == nullptr)
    {
        answer->kind = SAnswer::GRAPH_ERROR;
        answer->text = "not signed in";
    }
    else if (path != nullptr && std::strcmp(path, "fql") == 0)
    {
        answer->kind = SAnswer::GRAPH_COMPLETE;
        answer->text = "{\"data\":" + profile->friends + "}";
    }
    else
    {
        answer->kind = SAnswer::GRAPH_ERROR;
        answer->text = "unsupported graph path";
    }
    answers.push_back(answer);
    return id;
}

void CFacebookStandIn::RequestUser(IUserListener* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    SAnswer* answer = new SAnswer();
    answer->user = listener;
    // Fixed by the state at the time of the call, so closing the session before the next Poll does
    // not turn this into a failure. The text below is used only for USER_FAILED.
    answer->kind = open ? SAnswer::USER : SAnswer::USER_FAILED;
    answer->text = "not signed in";
    answers.push_back(answer);
}

// The pointer refers to the profile's own string and is valid only until the profile is loaded
// again or this object is destroyed. Null means signed out or a profile without a token.
const char* CFacebookStandIn::GetAccessToken()
{
    return open && profile != nullptr && !profile->token.empty() ? profile->token.c_str() : nullptr;
}

bool CFacebookStandIn::OpenUrl(const char* url)
{
    // Only the return from a login this session started counts.
    if (!pending || pendingPublish || url == nullptr || std::strncmp(url, "fb", 2) != 0)
    {
        return false;
    }
    // The profile is read again, so a file that appeared while the login was waiting lets it
    // succeed.
    Conclude(LoadProfile() ? IFacebookSessionListener::RESULT_SUCCESS
                           : IFacebookSessionListener::RESULT_UNEXPECTED_ERROR);
    return true;
}

// Starts the timeout when the player comes back to the app, and restarts it on each further focus
// gain. It ends only a login still without a conclusion, because Poll handles a conclusion first.
void CFacebookStandIn::HandleGotFocus()
{
    if (pending && pendingListener != nullptr)
    {
        deadline = time.GetSecsSince1970() + FOCUS_TIMEOUT_SECONDS;
    }
}
} // namespace Fb
