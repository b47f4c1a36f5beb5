/*
 * Tests the message flow helper, the sender that works through a session's request dialog, and the
 * cutting of dialog titles, all without a backend. The fakes answer nothing by themselves: they
 * store the callback or listener they were given, and the test calls it when it wants the next
 * step to happen. This makes states between two steps visible, such as a busy helper or a send
 * with one half still open. Dialogs are told apart by the number the fake session returned on
 * opening, so the tests count these along.
 */
#include "vedozorari/facebook/CFacebookDialog.h"
#include "vedozorari/message/CSocialMessageHelper.h"
#include "vedozorari/message/CSocialSessionMessageSender.h"
#include "vedozorari/social/ISession.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Vedozorari;

std::vector<long long> List(const CVector<long long>& ids) { return std::vector<long long>(ids.begin(), ids.end()); }

CVector<long long> Ids(std::initializer_list<long long> ids)
{
    CVector<long long> list;
    for (long long id : ids)
        list.PushBack(id);
    return list;
}

// Provider, sender and tracker of a helper under the test's hand: answers come when the test
// calls them.
struct SParts
{
    IMessageDataProviderCallback* dataCallback = nullptr;
    std::vector<std::string> dataAsked;
    IMessageSenderCallback* sendCallback = nullptr;
    std::string sentData;
    std::string sentTitle;
    std::vector<long long> sentTo;
    std::vector<std::string> tracked;
};

class FakeProvider : public IMessageDataProvider
{
public:
    explicit FakeProvider(SParts& parts) : parts(parts) {}
    void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                        IMessageDataProviderCallback& callback) override
    {
        // Null data is written as "(null)", since a string cannot be built from a null pointer.
        parts.dataAsked.push_back(std::string(data != nullptr ? data : "(null)") + "/" + messageType + "/" +
                                  trackingType);
        parts.dataCallback = &callback;
    }
    SParts& parts;
};

class FakeSender : public IMessageSender
{
public:
    explicit FakeSender(SParts& parts) : parts(parts) {}
    void SendMessage(const SSocialMessage& message, const CVector<long long>& recipients,
                     IMessageSenderCallback& callback) override
    {
        // Copies are taken because the message and the recipients are only lent for the length of
        // the call.
        parts.sentData = message.data;
        parts.sentTitle = message.title;
        parts.sentTo = List(recipients);
        parts.sendCallback = &callback;
    }
    SParts& parts;
};

class FakeTracker : public ISocialMessageTracker
{
public:
    explicit FakeTracker(SParts& parts) : parts(parts) {}
    void TrackMessageSent(const CVector<long long>& recipients, const char* trackingType, SignInSource source,
                          long long user) override
    {
        // A row reads like "requestLifeFromUser source 3 user 42 to 6".
        std::string row =
            std::string(trackingType) + " source " + std::to_string(source) + " user " + std::to_string(user) + " to";
        for (long long id : recipients)
            row += " " + std::to_string(id);
        parts.tracked.push_back(row);
    }
    SParts& parts;
};

class Flow : public ISocialMessageHelperListener, public ISignInSourceProvider, public ICoreUserIdProvider
{
public:
    void OnMessageFlowStarted() override { events.push_back("started"); }
    void OnMessageFlowCompleted(bool success, const CVector<long long>&) override
    {
        events.push_back(success ? "done" : "failed");
    }
    // Source 3 and user 42 come back in the tracked row, which shows that the helper asks these
    // providers.
    SignInSource GetSignInSource() override { return 3; }
    long long GetCoreUserId() override { return 42; }
    std::vector<std::string> events;
};

SSocialMessage Message()
{
    SSocialMessage message;
    message.data = "7";
    message.title = "Help";
    message.message = "Please";
    // The message type and the tracking type differ on purpose here, so a mix-up of the two would
    // show in the data request.
    message.messageType = "requestLife";
    message.trackingType = "requestLifeFromUser";
    return message;
}

class SocialMessageHelperTest : public ::testing::Test
{
protected:
    // Valid only after the helper has asked for data, because the callback is null before that.
    void DataAnswer(bool success, const char* data)
    {
        IMessageDataProviderCallback::SMessageDataResponse response;
        response.success = success;
        response.data = data;
        parts.dataCallback->OnGetMessageDataComplete(response);
    }

    // The parts and the flow are declared before the helper, so they exist before it and are
    // destroyed after it. The fakes and the helper refer to them.
    SParts parts;
    Flow flow;
    CSocialMessageHelper helper{
        new FakeProvider(parts), new FakeSender(parts), new FakeTracker(parts), flow, flow, flow};
};

TEST_F(SocialMessageHelperTest, ASendRunsDataSendAndTrackAndASecondSendMeanwhileIsIgnored)
{
    helper.SendMessageToMultipleUsers(Ids({5, 6}), Message());
    // The helper is still waiting for its data, so this send leaves neither a second "started" nor
    // a second data request.
    helper.SendMessageToUser(8, Message());
    EXPECT_EQ(flow.events, std::vector<std::string>{"started"});
    ASSERT_EQ(parts.dataAsked, std::vector<std::string>{"7/requestLife/requestLifeFromUser"});
    EXPECT_TRUE(helper.IsBusy());

    // The provider's answer replaces the message's own data "7" on the way to the sender, while
    // the title passes through unchanged.
    DataAnswer(true, "payload");
    EXPECT_EQ(parts.sentData, "payload");
    EXPECT_EQ(parts.sentTitle, "Help");
    EXPECT_EQ(parts.sentTo, (std::vector<long long>{5, 6}));

    // The sender reports 6 alone although 5 and 6 were asked for, and the tracker must hear of
    // those reached, not of those asked.
    parts.sendCallback->OnSendCompleted(true, Ids({6}));
    EXPECT_EQ(parts.tracked, std::vector<std::string>{"requestLifeFromUser source 3 user 42 to 6"});
    EXPECT_EQ(flow.events, (std::vector<std::string>{"started", "done"}));
    EXPECT_FALSE(helper.IsBusy());
}

TEST_F(SocialMessageHelperTest, AFailedStepEndsTheFlowWithoutTrackingAndFreesTheHelper)
{
    helper.SendMessageSelectUsers(Message());
    DataAnswer(false, nullptr);
    // Still null, so the sender was not called after the data request failed.
    EXPECT_EQ(parts.sendCallback, nullptr);
    EXPECT_EQ(flow.events, (std::vector<std::string>{"started", "failed"}));

    // A new send is accepted right after the failure. This time the data arrives and the sending
    // step fails, which ends the flow the same way.
    helper.SendMessageToUser(8, Message());
    DataAnswer(true, "d");
    EXPECT_EQ(parts.sentTo, std::vector<long long>{8});
    parts.sendCallback->OnSendCompleted(false, CVector<long long>());
    EXPECT_TRUE(parts.tracked.empty());
    EXPECT_EQ(flow.events, (std::vector<std::string>{"started", "failed", "started", "failed"}));
    EXPECT_FALSE(helper.IsBusy());
}

// A session whose request dialog answers when the test says.
class DialogSession : public Social::ISession, public Social::IDialog
{
public:
    void AddSessionListener(Social::ISessionListener*) override {}
    void RemoveSessionListener(Social::ISessionListener*) override {}
    void Open(const char*, bool) override {}
    void Close(Social::ECloseActionUser, Social::ECloseActionCache) override {}
    void RequestPublishPermissions(const CVector<const char*>&) override {}
    bool HasPermissions(const CVector<const char*>&) override { return true; }
    void Poll() override {}
    int GetState() override { return Social::SESSION_STATE_OPEN; }
    const char* GetAccessToken() override { return nullptr; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}
    Social::IDialog* GetDialog() override { return this; }

    unsigned OpenDialog(const Social::CDialogData& data) override
    {
        // An opened dialog is noted as title, data and recipients, for example "Help|7|fb2".
        opened.push_back(std::string(data.title) + "|" + data.data);
        for (const char* recipient : data.recipients)
            opened.back() += std::string("|") + recipient;
        // The number is raised before it is returned, so the first dialog is 41, the next 42, and
        // so on.
        return ++lastId;
    }
    void CloseDialog(unsigned) override {}
    void AddDialogListener(Social::IDialogListener* listener) override { listeners.push_back(listener); }
    // Removal is real here, so an empty list at the end proves that a sender has taken its
    // listener away.
    void RemoveDialogListener(Social::IDialogListener* listener) override { std::erase(listeners, listener); }

    std::vector<Social::IDialogListener*> listeners;
    std::vector<std::string> opened;
    unsigned lastId = 40;
};

class Friends : public IAppSocialUserManager
{
public:
    // The function given to the map keeps the low 32 bits of an id: 1 and 4294967297 both give 1.
    Friends() : friends([](long long id) { return static_cast<unsigned long>(id & 0xffffffff); }, 8, true)
    {
        Add(1, "fb1");
        Add(2, "fb2");
    }
    void Add(long long id, const char* external)
    {
        CAppSocialUser user;
        user.userId = id;
        user.externalUserId.Set(external);
        friends.Set(id, user);
    }
    const CAppSocialUser* GetFriendById(long long id) const override { return friends.Get(id); }
    // Compares the texts one by one. An empty text would match a friend without a network id, so
    // the caller must not look one up that way.
    const CAppSocialUser* GetFriendByExternalId(const char* external) const override
    {
        for (const auto& entry : friends.GetEntries())
        {
            if (std::string(entry.value.externalUserId.Get()) == external)
                return &entry.value;
        }
        return nullptr;
    }
    const CAppSocialUser* GetCurrentUser() const override { return &me; }
    const CAppSocialUserMap& GetFriends() const override { return friends; }
    void Refresh() override {}
    CAppSocialUserMap friends;
    CAppSocialUser me;
};

class Reached : public IMessageSenderCallback
{
public:
    void OnSendCompleted(bool success, const CVector<long long>& reached) override
    {
        results.push_back(std::string(success ? "ok" : "failed"));
        for (long long id : reached)
            results.back() += " " + std::to_string(id);
    }
    std::vector<std::string> results;
};

TEST(SocialSessionMessageSender, MapsFriendsBothWaysAndMatchesItsOwnDialog)
{
    DialogSession session;
    Friends friends;
    Reached reached;
    {
        CSocialSessionMessageSender sender(friends, session);
        // The sender registers itself on construction, and the test speaks to it through this one
        // listener.
        ASSERT_EQ(session.listeners.size(), 1u);
        SSocialMessage message = Message();

        // Nobody it knows: no dialog.
        sender.SendMessage(message, Ids({8, 9}), reached);
        EXPECT_TRUE(session.opened.empty());
        // The failure arrives within the call and names the ids that were asked for, unlike a
        // cancelled dialog, which names none.
        ASSERT_EQ(reached.results, std::vector<std::string>{"failed 8 9"});

        // 2 becomes "fb2" and the unknown 8 is left out, so one known friend is enough to open the
        // dialog.
        sender.SendMessage(message, Ids({2, 8}), reached);
        ASSERT_EQ(session.opened, std::vector<std::string>{"Help|7|fb2"});
        CVector<const char*> answered;
        answered.PushBack("fb2");
        answered.PushBack("stranger");
        // Number 99 belongs to no dialog of this sender, so it must neither end the waiting send
        // nor add a result.
        session.listeners[0]->OnDialogComplete(99, answered); // another dialog
        // On the way back "fb2" becomes 2 again, and "stranger", who is no friend, is dropped.
        session.listeners[0]->OnDialogComplete(41, answered);
        EXPECT_EQ(reached.results.back(), "ok 2");

        // Ids the manager does not know still make a success, with nobody reached.
        sender.SendMessage(message, CVector<long long>(), reached);
        // An empty recipient list opens dialog 42, whereas a list of unknown friends opened none.
        CVector<const char*> strangers;
        strangers.PushBack("x");
        session.listeners[0]->OnDialogComplete(42, strangers);
        EXPECT_EQ(reached.results.back(), "ok");

        sender.SendMessage(message, Ids({1}), reached);
        session.listeners[0]->OnDialogCancel(43);
        EXPECT_EQ(reached.results.back(), "failed");
        sender.SendMessage(message, Ids({1}), reached);
        // The error text contains printf conversions, so it has to be handled as plain text and
        // not as a format.
        session.listeners[0]->OnDialogError(44, "%s%s%n");
        EXPECT_EQ(reached.results.back(), "failed");
        // Five sends gave five results, so the answer for dialog 99 was indeed ignored.
        EXPECT_EQ(reached.results.size(), 5u);
    }
    // The sender's destructor has removed its listener. A session that outlives it would otherwise
    // call a destroyed object.
    EXPECT_TRUE(session.listeners.empty());
}

// A friend without a network id (a device-account player) cannot be asked through the dialog:
// the account sender carries the message to them, and the send ends once both parts have.
TEST(SocialSessionMessageSender, FriendsWithoutANetworkIdGoByTheAccountSender)
{
    DialogSession session;
    Friends friends;
    friends.Add(5, "");
    friends.Add(6, "");
    Reached reached;
    SParts parts;
    CSocialSessionMessageSender sender(friends, session, new FakeSender(parts));
    const SSocialMessage message = Message();

    // The list is split: 2 has a network id and goes to the dialog, 5 and 6 go to the account
    // sender with the same data.
    sender.SendMessage(message, Ids({2, 5, 6}), reached);
    EXPECT_EQ(session.opened, std::vector<std::string>{"Help|7|fb2"});
    EXPECT_EQ(parts.sentTo, (std::vector<long long>{5, 6}));
    EXPECT_EQ(parts.sentData, "7");
    parts.sendCallback->OnSendCompleted(true, Ids({6}));
    // The dialog is still open, so the finished account part must not be reported yet.
    EXPECT_TRUE(reached.results.empty());
    CVector<const char*> answered;
    answered.PushBack("fb2");
    session.listeners[0]->OnDialogComplete(41, answered);
    // One result covers both parts: 6 was reached by the account send and 2 by the dialog. 5 is
    // missing because the account sender did not report it.
    EXPECT_EQ(reached.results, std::vector<std::string>{"ok 6 2"});

    // Only friends without a network id: no dialog at all.
    parts.sentTo.clear();
    sender.SendMessage(message, Ids({5}), reached);
    // The count is still the one from the first send, so the next dialog will have number 42.
    EXPECT_EQ(session.opened.size(), 1u);
    EXPECT_EQ(parts.sentTo, std::vector<long long>{5});
    parts.sendCallback->OnSendCompleted(false, CVector<long long>());
    EXPECT_EQ(reached.results.back(), "failed");

    // The dialog cancelled while the account send reached its friend: a success for that friend.
    sender.SendMessage(message, Ids({1, 5}), reached);
    session.listeners[0]->OnDialogCancel(42);
    // The cancelled dialog alone gives no result. The outcome waits for the account part, and one
    // reached friend makes it a success.
    parts.sendCallback->OnSendCompleted(true, Ids({5}));
    EXPECT_EQ(reached.results.back(), "ok 5");
    EXPECT_EQ(reached.results.size(), 3u);
}

// Without an account sender a friend without a network id is not sent to: never an empty id.
TEST(SocialSessionMessageSender, WithoutAnAccountSenderAFriendWithoutANetworkIdIsNotReached)
{
    DialogSession session;
    Friends friends;
    friends.Add(5, "");
    Reached reached;
    CSocialSessionMessageSender sender(friends, session);
    sender.SendMessage(Message(), Ids({5}), reached);
    // The friend is known but has nothing the dialog could use, so this ends like a send to
    // unknown ids.
    EXPECT_TRUE(session.opened.empty());
    EXPECT_EQ(reached.results, std::vector<std::string>{"failed 5"});
    sender.SendMessage(Message(), Ids({5, 2}), reached);
    // 5 is left out and the dialog opens for 2 alone, with no empty entry among its recipients.
    EXPECT_EQ(session.opened, std::vector<std::string>{"Help|7|fb2"});
}

TEST(FacebookDialog, TitlesAreCutOnCharacterBoundaries)
{
    const std::string eighty(80, 'a');
    EXPECT_EQ(Facebook::CDialog::CutCharacters(eighty.c_str(), 50), std::string(50, 'a'));
    // 49 plain characters, then a two-byte and a three-byte character.
    const std::string mixed = std::string(49, 'b') + "\xc3\xa9" + "\xe2\x82\xac" + "tail";
    // The limit counts characters, not bytes. The two-byte character is the 50th and stays whole,
    // giving 51 bytes; a cut at 50 bytes would split it. The three-byte character would be the
    // 51st and is dropped.
    EXPECT_EQ(Facebook::CDialog::CutCharacters(mixed.c_str(), 50), std::string(49, 'b') + "\xc3\xa9");
    // A text below the limit comes back unchanged.
    EXPECT_EQ(Facebook::CDialog::CutCharacters("short", 50), "short");
}
} // namespace
