/*
 * Keeps a user's lives, the countdown to the next one and the delivered purchases, stored as one
 * small JSON text per user. No timer runs: GetLives calls StepClock, which credits the time since
 * lastUpdated in one go. Adding, removing and wiping lives save at once, under the id the user
 * provider gives at that moment. User events save or reload the state, and social network events
 * make or drop the helper that the Send methods need.
 */
#include "derar/life/CLifeManager.h"

#include "core/base/CLog.h"
#include "derar/core/SocialMessageHelpers.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "vedozorari/install/ITimeProvider.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"

#include <algorithm>
#include <cstdio>

namespace Derar
{
const char* const CLifeManager::mFileName = "lifedto.dat";

namespace
{
// A missing object or member gives 0, and so does any value that is not a JSON integer, such as
// 3.5 or "3".
long long IntegerMember(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(name) : nullptr;
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_INTEGER ? value->GetInteger() : 0;
}

bool BoolMember(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(name) : nullptr;
    return value != nullptr && value->GetType() == Json::CJsonNode::JSON_BOOL && value->GetBool();
}

// Out-of-range values stop at the nearest int: 4294967297 becomes 2147483647, where a plain cast
// could wrap to 1.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -2147483647LL - 1, 2147483647LL));
}
} // namespace

CLifeManager::CLifeManager(int maxLives, int regenerationInterval, const Vedozorari::IPersistenceManager& persistence,
                           Vedozorari::ICoreUserIdProvider& users, Vedozorari::ITimeProvider& time,
                           Vedozorari::CSocialMessageHelperFactory& helpers, ILifeManagerListener& listener)
    : maxLives(maxLives)
    , regenerationInterval(regenerationInterval)
    , persistence(persistence)
    , users(users)
    , time(time)
    , helpers(helpers)
    , listener(listener)
{
    // The object still works with such an interval, as StepClock returns before dividing by it.
    if (regenerationInterval <= 0)
        CLog::Error("Lives: regeneration interval %d refused; lives will not regenerate", regenerationInterval);
    CDerarEvents::InternalStateChanged.Add(this, &CLifeManager::OnInternalStateChanged);
    CDerarEvents::ConnectionStateChanged.Add(this, &CLifeManager::OnConnectionStateChanged);
    CDerarEvents::SocialNetworkConnected.Add(this, &CLifeManager::OnSocialNetworkConnected);
    Load(true);
}

CLifeManager::~CLifeManager()
{
    CDerarEvents::InternalStateChanged.RemoveOwner(this);
    CDerarEvents::ConnectionStateChanged.RemoveOwner(this);
    CDerarEvents::SocialNetworkConnected.RemoveOwner(this);
    delete helper;
}

// Gives false, with state untouched, only when no JSON object can be read. A missing or ill-typed
// member counts as 0 or false instead.
bool CLifeManager::ReadState(const char* text, int length, long long interval, SLifeState& state)
{
    Json::CJsonParser parser;
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode* root = parser.GetRoot();
    state.lastUpdated = IntegerMember(root, "lastUpdated");
    const Json::CJsonNode* dto = root->GetObjectValue("dto");
    // With an interval of 1800, {"lastUpdated":100,"dto":{"lives":3}} gives 3 lives and a
    // countdown of 1800. In both forms lastUpdated stands at the root.
    if (dto != nullptr)
    {
        // The older form keeps no countdown.
        state.lives = ClampToInt(IntegerMember(dto, "lives"));
        state.timeToNextRegeneration = interval;
        state.immortal = BoolMember(dto, "immortal");
    }
    else
    {
        state.lives = ClampToInt(IntegerMember(root, "lives"));
        state.timeToNextRegeneration = IntegerMember(root, "timeToNextRegeneration");
        state.immortal = BoolMember(root, "immortal");
    }
    state.delivered.FromJsonObject(root);
    return true;
}

std::string CLifeManager::WriteState(const SLifeState& state)
{
    // At their widest the numbers take 20, 11 and 20 characters, which makes 119 in all plus the
    // terminator. A further member must still fit, or snprintf cuts the text.
    char text[160];
    std::snprintf(text, sizeof(text),
                  "{\"lastUpdated\":%lld,\"lives\":%d,\"timeToNextRegeneration\":%lld,\"immortal\":%s}",
                  state.lastUpdated, state.lives, state.timeToNextRegeneration, state.immortal ? "true" : "false");
    std::string written = text;
    // Goes in just before the closing brace. No comma is written here, so ToMemberText has to
    // bring it.
    if (!state.delivered.IsEmpty())
        written.insert(written.size() - 1, state.delivered.ToMemberText());
    return written;
}

// A missing file gives full lives at any time; atConstruction matters only for a file that is
// there but cannot be read.
void CLifeManager::Load(bool atConstruction)
{
    std::string text;
    persistence.LoadText(mFileName, text, users.GetCoreUserId());
    // An empty file is no missing one: it reads as a cut text does.
    if (text.empty() && !persistence.Exists(mFileName, users.GetCoreUserId()))
    {
        lives = maxLives;
        timeToNextRegeneration = regenerationInterval;
        immortal = false;
        lastUpdated = 0;
        delivered.Clear();
        return;
    }
    SLifeState state;
    if (!ReadState(text.data(), static_cast<int>(text.size()), regenerationInterval, state))
    {
        CLog::Error("Lives: \"%s\" is not a JSON object; %s", mFileName,
                    atConstruction ? "full lives" : "the lives stay as they were");
        if (atConstruction)
        {
            lives = maxLives;
            timeToNextRegeneration = regenerationInterval;
            immortal = false;
            lastUpdated = 0;
        }
        return;
    }
    // A hand-edited file cannot hold more lives than the limit or fewer than none.
    lives = std::clamp(state.lives, 0, std::max(maxLives, 0));
    timeToNextRegeneration = state.timeToNextRegeneration;
    immortal = state.immortal;
    lastUpdated = state.lastUpdated;
    delivered = state.delivered;
}

// Stores lastUpdated and the countdown as a pair, since neither alone tells when the next life is
// due.
void CLifeManager::Save()
{
    SLifeState state;
    state.lives = lives;
    state.timeToNextRegeneration = timeToNextRegeneration;
    state.immortal = immortal;
    state.lastUpdated = lastUpdated;
    state.delivered = delivered;
    const std::string text = WriteState(state);
    persistence.SaveText(mFileName, text.c_str(), static_cast<unsigned int>(text.size()), users.GetCoreUserId());
}

// The sum lastUpdated + timeToNextRegeneration is the moment the next life is due. A step that
// brings no life keeps that sum, even when the clock was set back and elapsed is negative.
void CLifeManager::StepClock()
{
    const long long now = time.GetSecsSince1970();
    // 0 marks a clock not yet started. Without this, all the seconds since 1970 would count as
    // absence and fill the lives.
    if (lastUpdated == 0)
        lastUpdated = now;
    const long long elapsed = now - lastUpdated;
    lastUpdated = now;
    if (elapsed < timeToNextRegeneration)
    {
        timeToNextRegeneration -= elapsed;
        return;
    }
    if (regenerationInterval <= 0)
        return;
    // By division: a long absence costs no more than a short one.
    const long long count = 1 + (elapsed - timeToNextRegeneration) / regenerationInterval;
    // With an interval of 1800, 600 left and 4500 passed, count is 1 + 3900 / 1800 = 3. The sum is
    // made in long long, as count may exceed an int before the limit applies.
    lives = static_cast<int>(std::min<long long>(static_cast<long long>(lives) + count, maxLives));
    timeToNextRegeneration = regenerationInterval;
    Save();
}

void CLifeManager::AddLives(int n)
{
    lives = static_cast<int>(std::min<long long>(static_cast<long long>(lives) + n, maxLives));
    Save();
}

void CLifeManager::AddLivesForPurchase(int n, const SDeliveredPurchase& purchase)
{
    // Recorded first, so that the Save in AddLives writes the purchase and its lives in one text.
    // RemoveLivesForPurchase keeps the same order.
    delivered.Add(purchase);
    AddLives(n);
}

void CLifeManager::RemoveLivesForPurchase(int n, const SDeliveredPurchase& purchase)
{
    delivered.Add(purchase);
    RemoveLives(n);
}

void CLifeManager::RemoveLives(int n)
{
    // The first life lost from the full count starts a whole interval from now. Below the limit,
    // the countdown already running goes on.
    if (lives == maxLives)
    {
        timeToNextRegeneration = regenerationInterval;
        lastUpdated = time.GetSecsSince1970();
    }
    // With 2 lives and n of 5, left is -3 and the result 0. A negative n adds lives, so the limit
    // applies here too.
    const long long left = static_cast<long long>(lives) - n;
    lives = left < 1 ? 0 : static_cast<int>(std::min<long long>(left, maxLives));
    Save();
}

int CLifeManager::GetLives()
{
    StepClock();
    return lives;
}

// Reads the clock without stepping it. With lastUpdated 1000 and a countdown of 300, it gives 200
// at 1100, and 0 from 1300 on until GetLives credits the life. The clock must have been started by
// then.
long long CLifeManager::GetTimeToNextRegeneration()
{
    const long long left = lastUpdated + timeToNextRegeneration - time.GetSecsSince1970();
    return left > 0 ? left : 0;
}

void CLifeManager::WipeLives(long long coreUserId)
{
    const char* wiped = "{\"lastUpdated\":0}";
    // 17 is the length of the literal without its terminator and must change along with it.
    persistence.SaveText(mFileName, wiped, 17, coreUserId);
    lives = maxLives;
    timeToNextRegeneration = regenerationInterval;
    immortal = false;
    Save();
}

Vedozorari::SSocialMessage CLifeManager::Message(const char* title, const char* message, const char* further,
                                                 const char* messageType, const char* trackingType) const
{
    Vedozorari::SSocialMessage built;
    built.title = title;
    built.message = message;
    built.further = further;
    built.messageType = messageType;
    built.trackingType = trackingType;
    return built;
}

// Without a helper the Send methods do nothing: no log line is written and the listener is not
// told.
void CLifeManager::SendRequestLife(const char* title, const char* message, const char* further)
{
    if (helper != nullptr)
        helper->SendMessageSelectUsers(Message(title, message, further, "requestLife", "requestLife"));
}

void CLifeManager::SendGiveLifeToMultipleUsers(const CVector<long long>& userIds, const char* title,
                                               const char* message, const char* further)
{
    if (helper != nullptr)
        helper->SendMessageToMultipleUsers(userIds, Message(title, message, further, "giveLife", "giveLifeTo"));
}

void CLifeManager::SendGiveLife(long long userId, const char* title, const char* message, const char* further)
{
    if (helper != nullptr)
        helper->SendMessageToUser(userId, Message(title, message, further, "giveLife", "giveLifeTo"));
}

void CLifeManager::SendRequestLifeToMultipleUsers(const CVector<long long>& userIds, const char* title,
                                                  const char* message, const char* further)
{
    if (helper != nullptr)
        helper->SendMessageToMultipleUsers(userIds,
                                           Message(title, message, further, "requestLife", "requestLifeFromUser"));
}

void CLifeManager::SendRequestLifeToUser(long long userId, const char* title, const char* message, const char* further)
{
    if (helper != nullptr)
        helper->SendMessageToUser(userId, Message(title, message, further, "requestLife", "requestLifeFromUser"));
}

void CLifeManager::OnMessageFlowStarted() { listener.OnLifeManagerFlowStarted(); }

void CLifeManager::OnMessageFlowCompleted(bool success, const CVector<long long>& reached)
{
    // The listener takes the opposite flag: a success arrives as false.
    listener.OnLifeManagerFlowFinished(!success, reached);
}

// An updated user gets the state in memory, saved under the id now given. A changed user has a
// state of their own, so it is loaded; saving first would overwrite it with the former user's
// lives.
bool CLifeManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.action == SInternalStateChangedContent::ACTION_USER_UPDATED)
        Save();
    else if (content.action == SInternalStateChangedContent::ACTION_USER_CHANGED)
        Load(false);
    return true;
}

bool CLifeManager::OnConnectionStateChanged(EConnectionState state)
{
    if (state == SOCIAL_NETWORK_DISCONNECTED)
        DropSocialMessageHelper(helper);
    return true;
}

bool CLifeManager::OnSocialNetworkConnected(SSocialNetworkConnectedContent& content)
{
    RemakeSocialMessageHelper(helper, helpers, content, users, *this);
    return true;
}
} // namespace Derar
