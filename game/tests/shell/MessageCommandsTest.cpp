// Message batches through the shell's event map: auto-accepted help and unlocks with their
// checks, messages kept for the player, accept and reject, the looks for new messages, and the
// life and help requests to friends.
#include "ShellFixture.h"
#include "coretest/LogCapture.h"
#include "gametest/TimerFrames.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/SerialisableEvent.h"
#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarServiceMessageEvent.h"

#include <string>
#include <vector>

namespace
{
// The one user the fake service lists as a friend. His messages reach the player and his help
// counts.
const long long FRIEND = 7;
// In neither of the fake service's user lists, so messages from this id are dropped.
const long long STRANGER = 99;
// The only collaboration SetUp adds. Data "12" names it, while "13" names none.
const int KNOWN_COLLABORATION = 12;

// One message as the backend would hand it over. The data may be null.
struct SIncoming
{
    const char* type;
    const char* data;
    long long from;
};

// Sends events into the started shell's root dispatcher and reads the outcome from the fake
// service's call list, the message model and the recorded events. Results are checked right after
// a dispatch, so message handling has to finish within it. Only the repeated looks for messages
// need Advance.
class MessageCommands : public ShellFixture
{
protected:
    void SetUp() override
    {
        // The shell is started first, because the Get calls below fetch its models.
        Start();
        Vedozorari::CAppSocialUser friendUser;
        friendUser.userId = FRIEND;
        friendUser.name.Set("Mara");
        friendUser.pictureUrl.Set("http://pictures/7.jpg");
        // Added to both user lists. Kept messages are expected to carry this user's name and
        // picture, which the incoming message doesn't have.
        derar.friends.PushBack(friendUser);
        derar.socialUsers.PushBack(friendUser);
        Get<ICollaborationModel>().AddCollaboration(
            SP<Collaboration>(new Collaboration(KNOWN_COLLABORATION, CVector<long long>(), 3)));
        Get<ILifeModel>().SetMaxLives(5);
        // Leaves two life slots free. Cases that need full lives set 5.
        Get<ILifeModel>().SetLives(3);
        RecordOnRoot(ShowMessagesViewEvent::SHOW_MESSAGES_VIEW, "show");
    }

    void Receive(const std::vector<SIncoming>& incoming)
    {
        CVector<Vedozorari::CAppMessage> batch;
        for (const SIncoming& in : incoming)
        {
            Vedozorari::CAppMessage message;
            message.toUserId = 1;
            message.fromUserId = in.from;
            message.type = in.type;
            message.data = in.data;
            batch.PushBack(message);
        }
        // The whole vector goes out as one event, so it is handled as a single pass. An empty
        // vector is an empty pass.
        rootDispatcher.DispatchEvent(DerarServiceMessageEvent(DerarServiceMessageEvent::MESSAGES_UPDATED, batch));
    }

    void Advance(float seconds) { RunTimerFrames(timers, seconds); }

    MessagesModel& Messages() { return Get<MessagesModel>(); }
};
} // namespace

TEST_F(MessageCommands, AutoAcceptedMessagesActOnlyWhenTheirSenderAndCollaborationCheckOut)
{
    struct SCase
    {
        const char* name;
        SIncoming message;
        bool friendHelped;
        int unfilledSlots;
        // What the fake service must have been asked to do. Empty means that the message was
        // dropped.
        std::vector<std::string> calls;
    };
    // Help needs a friend as sender, one who hasn't helped yet, and a free slot. An unlock needs a
    // sender id of zero or below and works without free slots. Both need data that is purely the
    // number of a known collaboration. 4294967308 is 2^32 + 12, so cutting it to 32 bits would
    // wrongly unlock 12.
    const SCase cases[] = {
        {"help from a friend", {"sendCollaboration", "12", FRIEND}, false, 2, {"help 12 from 7"}},
        {"a longer help type", {"sendCollaborationV2", "12", FRIEND}, false, 2, {"help 12 from 7"}},
        {"the friend helped already", {"sendCollaboration", "12", FRIEND}, true, 2, {}},
        {"no free slot", {"sendCollaboration", "12", FRIEND}, false, 0, {}},
        {"help from a stranger", {"sendCollaboration", "12", STRANGER}, false, 2, {}},
        {"help sent as the backend", {"sendCollaboration", "12", 0}, false, 2, {}},
        {"an unlock from the backend", {"a2u_timelock", "12", 0}, false, 0, {"unlock 12"}},
        {"an unlock from below zero", {"a2u_timelock", "12", -1}, false, 0, {"unlock 12"}},
        {"an unlock from a friend", {"a2u_timelock", "12", FRIEND}, false, 0, {}},
        {"an unlock from a stranger", {"a2u_timelock", "12", STRANGER}, false, 0, {}},
        {"an unknown collaboration", {"a2u_timelock", "13", 0}, false, 0, {}},
        {"trailing letters", {"a2u_timelock", "12abc", 0}, false, 0, {}},
        {"a sign", {"a2u_timelock", "-12", 0}, false, 0, {}},
        {"no data", {"a2u_timelock", nullptr, 0}, false, 0, {}},
        {"past int", {"a2u_timelock", "4294967308", 0}, false, 0, {}},
        {"a format", {"sendCollaboration", "%s%n%s", FRIEND}, false, 2, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        derar.calls.clear();
        derar.friendHelped = c.friendHelped;
        derar.unfilledSlots = c.unfilledSlots;
        Receive({c.message});
        EXPECT_EQ(c.calls, derar.calls);
        // Dropped or acted on, these messages never enter the player's list or count as new, and
        // the pass is over when the dispatch returns.
        EXPECT_EQ(0, Messages().GetMessages().GetSize());
        EXPECT_FALSE(Messages().GetHasNewMessages());
        EXPECT_FALSE(Messages().GetIsProcessingMessages());
    }
}

TEST_F(MessageCommands, ADroppedMessageIsLoggedWithoutItsData)
{
    LogCapture log;
    // Two different reasons to drop: data that is no number, and a sender who may not unlock. Each
    // must log exactly one line.
    Receive({{"a2u_timelock", "SECRET", 0}, {"a2u_timelock", "12", STRANGER}});
    EXPECT_TRUE(derar.calls.empty());
    ASSERT_EQ(2u, log.Messages().size());
    for (const std::string& line : log.Messages())
    {
        EXPECT_NE(std::string::npos, line.find("dropped")) << line;
        EXPECT_EQ(std::string::npos, line.find("SECRET")) << line;
    }
}

TEST_F(MessageCommands, MessagesForThePlayerAreKeptWithTheirSenderAndSoftCurrencyMark)
{
    struct SCase
    {
        const char* name;
        SIncoming message;
        bool fullLives;
        bool kept;
        bool givesSoftCurrency;
    };
    // The soft currency mark is decided on arrival: a life that finds the lives full gets it, also
    // under a longer type that begins with giveLife. A request never does here, even with full
    // lives.
    const SCase cases[] = {
        {"a life with a free slot", {"giveLife", "", FRIEND}, false, true, false},
        {"a life with full lives", {"giveLife", "", FRIEND}, true, true, true},
        {"a longer life type with full lives", {"giveLifeXYZ", "", FRIEND}, true, true, true},
        {"a request with full lives", {"requestLife", "", FRIEND}, true, true, false},
        {"a help request", {"requestCollaboration", "", FRIEND}, false, true, false},
        {"a stranger's life", {"giveLife", "", STRANGER}, false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Get<ILifeModel>().SetLives(c.fullLives ? 5 : 3);
        // Reads the id the next kept message will get without using it up, so the message can be
        // found after the pass.
        const long long id = Messages().GetNextMessageId();
        Receive({c.message});
        // The batch was for the player, kept or not.
        EXPECT_TRUE(Messages().GetHasNewMessages());
        const SP<Message> kept = Messages().GetMessage(id);
        ASSERT_EQ(c.kept, static_cast<bool>(kept));
        if (!kept)
            continue;
        EXPECT_STREQ(c.message.type, kept->GetType().Get());
        EXPECT_STREQ("Mara", kept->GetName().Get());
        EXPECT_STREQ("http://pictures/7.jpg", kept->GetProfilePictureUrl().Get());
        EXPECT_EQ(FRIEND, kept->GetFromUserId());
        // The decision is recorded for each kept message, even when the answer is no. The next
        // line reads the answer itself.
        EXPECT_TRUE(Messages().IsMessageIdMarkedToGiveSoftCurrencyOrNot(id));
        EXPECT_EQ(c.givesSoftCurrency, Messages().ShouldGiveLifeMessageGiveSoftCurrency(id));
        Messages().RemoveMessageById(id);
    }
    EXPECT_TRUE(derar.calls.empty());
}

TEST_F(MessageCommands, AcceptingActsByTypeAndRemovesTheMessage)
{
    // The placement text depends on the last unlocked level, so it is built the same way here
    // instead of being written out.
    const std::string placement =
        ProductPlacement(ProductPlacement::MSG, static_cast<int>(Get<ILevelsModel>().GetLastUnlockedLevelId()))
            .GetText()
            .Get();
    struct SCase
    {
        const char* type;
        bool fullLives;
        bool canSendBack;
        std::vector<std::string> calls;
        const char* data = "";
    };
    // With full lives a giveLife pays 100 soft currency in place of the life, and a life goes back
    // only if the service allows it. For help, "2" names lock 2, while empty data, "-3" and the
    // JSON text all fall back to lock 1. A feed message is only removed.
    const SCase cases[] = {
        {"requestLife", false, false, {"give life 7"}},
        {"giveLife", false, false, {"add lives 1"}},
        {"giveLife", false, true, {"add lives 1", "give life 7"}},
        {"giveLife", true, true, {"soft 100 " + placement, "give life 7"}},
        {"giveLifeXYZ", true, false, {"soft 100 " + placement}},
        // Help answers the lock the request names; a request naming none helps the first.
        {"requestCollaboration", false, true, {"answer help 7 for 2"}, "2"},
        {"requestCollaboration", false, true, {"answer help 7 for 1"}, "1"},
        {"requestCollaboration", false, true, {"answer help 7 for 1"}},
        {"requestCollaboration", false, true, {"answer help 7 for 1"}, "-3"},
        {"requestCollaboration", false, true, {"answer help 7 for 1"}, "{\"data\":\"2\"}"},
        {"feed", false, true, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.fullLives ? " full" : "") + (c.canSendBack ? " back " : " ") + c.data);
        Get<ILifeModel>().SetLives(c.fullLives ? 5 : 3);
        derar.canSendGiveLife = c.canSendBack;
        derar.calls.clear();
        const long long id = Messages().CreateNextMessageId();
        // Put straight into the model, so the arrival step is skipped and the outcome follows the
        // lives set above.
        Messages().AddMessage(SP<Message>(new Message(id, c.type, "Mara", c.data, "", FRIEND)));
        rootDispatcher.DispatchEvent(MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, id));
        EXPECT_EQ(c.calls, derar.calls);
        EXPECT_FALSE(Messages().GetMessage(id));
    }
    // Accepted twice: the second finds nothing and does nothing.
    derar.calls.clear();
    rootDispatcher.DispatchEvent(MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, 0));
    EXPECT_TRUE(derar.calls.empty());
}

// The backend forgot the batch when it handed it out: it is kept whole, in one store.
TEST_F(MessageCommands, ABatchIsKeptWholeInOneStore)
{
    // Forgets what was saved while the shell started, so that only the batch's own save is
    // counted.
    derar.saved.clear();
    // Three of the four are for the player. The unlock is handled in the same pass and takes no
    // place in the list.
    Receive(
        {{"giveLife", "", FRIEND}, {"a2u_timelock", "12", 0}, {"requestLife", "", FRIEND}, {"giveLife", "", FRIEND}});
    EXPECT_EQ(3, Messages().GetMessages().GetSize());
    // One save for three messages. A save per message would leave a shorter list if the game
    // stopped in between.
    EXPECT_EQ(std::vector<std::string>{"MessagesStorage"}, derar.saved);
    EXPECT_EQ(3, Get<ProfileSettingsModel>().GetMessagesStorage().GetMessages().GetSize());
}

// An accepted message leaves the kept list only once what it grants is kept; the life sent
// back in thanks follows.
TEST_F(MessageCommands, AnAcceptedMessageLeavesTheKeptListOnlyAfterWhatItGrantsIsKept)
{
    // Saves are written into the same list as the service calls, so one comparison checks the
    // order of both.
    rootDispatcher.AddEventListener(SerialisableEvent::SAVE,
                                    [this](const Flash::Event& event)
                                    {
                                        const auto& save = static_cast<const SerialisableEvent&>(event);
                                        derar.calls.push_back(std::string("kept ") +
                                                              save.serialisable.GetIdentifier().Get());
                                    });
    const std::string placement =
        ProductPlacement(ProductPlacement::MSG, static_cast<int>(Get<ILevelsModel>().GetLastUnlockedLevelId()))
            .GetText()
            .Get();
    struct SCase
    {
        const char* type;
        bool fullLives;
        std::vector<std::string> calls;
    };
    // For a giveLife the grant comes first, then the save without the message, then the life in
    // thanks. For a requestLife the life sent is itself what accepting does, so it comes before
    // the save.
    const SCase cases[] = {
        {"giveLife", true, {"soft 100 " + placement, "kept MessagesStorage", "give life 7"}},
        {"giveLife", false, {"add lives 1", "kept MessagesStorage", "give life 7"}},
        {"requestLife", false, {"give life 7", "kept MessagesStorage"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.fullLives ? " full" : ""));
        Get<ILifeModel>().SetLives(c.fullLives ? 5 : 3);
        derar.canSendGiveLife = true;
        const long long id = Messages().CreateNextMessageId();
        Messages().AddMessage(SP<Message>(new Message(id, c.type, "Mara", "", "", FRIEND)));
        // Cleared after the message is added, so that only what accepting does is compared.
        derar.calls.clear();
        rootDispatcher.DispatchEvent(MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, id));
        EXPECT_EQ(c.calls, derar.calls);
    }
}

TEST_F(MessageCommands, RejectingRemovesTheMessageAndSendsNothing)
{
    // Sending a life back is allowed, so an empty call list shows that rejecting itself sends
    // nothing.
    derar.canSendGiveLife = true;
    Receive({{"requestLife", "", FRIEND}, {"giveLife", "", FRIEND}});
    ASSERT_EQ(2, Messages().GetMessages().GetSize());
    const long long first = Messages().GetMessages()[0]->GetId();
    rootDispatcher.DispatchEvent(MessagesEvent(MessagesEvent::REJECT_MESSAGE, first));
    ASSERT_EQ(1, Messages().GetMessages().GetSize());
    // The request came first and was rejected, so the giveLife left over proves that the right one
    // was removed.
    EXPECT_STREQ("giveLife", Messages().GetMessages()[0]->GetType().Get());
    EXPECT_TRUE(derar.calls.empty());
}

TEST_F(MessageCommands, TheCentreOpensAfterAPassOnlyWhenAskedAndTheBatchHadMessagesForThePlayer)
{
    struct SCase
    {
        bool asked;
        const char* type;
        bool shown;
    };
    // The second row was asked for, but its batch held nothing for the player. The third had a
    // message but nobody asked.
    const SCase cases[] = {{true, "giveLife", true}, {true, "a2u_timelock", false}, {false, "giveLife", false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        heard.clear();
        Messages().SetShowMessagesViewWhenProcessingEnds(c.asked);
        Receive({{c.type, "12", FRIEND}});
        EXPECT_EQ(c.shown ? 1u : 0u, heard.size());
        // The root view opened the message centre.
        if (c.shown)
        {
            EXPECT_TRUE(context->AreModalsActive());
        }
        // The wish is used up by the pass even when nothing was shown, so it can't open the centre
        // after a later batch.
        EXPECT_FALSE(Messages().GetShowMessagesViewWhenProcessingEnds());
    }
}

TEST_F(MessageCommands, ABatchDuringAPassIsDropped)
{
    // Set by hand, as if another pass were still running. The unlock would act at any other time,
    // so its missing call shows that the whole batch was ignored.
    Messages().SetIsProcessingMessages(true);
    Receive({{"giveLife", "", FRIEND}, {"a2u_timelock", "12", 0}});
    EXPECT_EQ(0, Messages().GetMessages().GetSize());
    EXPECT_TRUE(derar.calls.empty());
}

TEST_F(MessageCommands, OnlyAnEmptyFirstLookAsksOnceMoreEightSecondsLater)
{
    Receive({});
    // At 7.5 seconds nothing has been asked, and at 8.5 the one extra look has gone out.
    Advance(7.5f);
    EXPECT_EQ(0, derar.messageChecks);
    Advance(1.0f);
    EXPECT_EQ(1, derar.messageChecks);
    // Later empty passes ask for nothing more.
    Receive({});
    Advance(60.0f);
    EXPECT_EQ(1, derar.messageChecks);
}

TEST_F(MessageCommands, AFirstLookWithMessagesAsksForNoExtraLook)
{
    Receive({{"giveLife", "", FRIEND}});
    // Well past the eight seconds after which an empty first pass would have asked again.
    Advance(60.0f);
    EXPECT_EQ(0, derar.messageChecks);
}

TEST_F(MessageCommands, ConnectionChangesLeaveOneRepeatingLookEveryThreeHundredSeconds)
{
    // Changes arrive at 0, 50 and 100 seconds, and the loop ends at 150.
    for (int i = 0; i < 3; ++i)
    {
        rootDispatcher.DispatchEvent(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED,
                                                                 GenericSwitcher::CONNECTION_STATE_CONNECTED));
        Advance(50.0f);
    }
    EXPECT_EQ(0, derar.messageChecks);
    // Now at 310 seconds. One look means that the timer from the first change ran on. Had each
    // change restarted it, the look would be due only at 400.
    Advance(160.0f);
    EXPECT_EQ(1, derar.messageChecks);
    // Now at 610 seconds, with the second look at 600. Three timers side by side would also have
    // fired at 350 and 400.
    Advance(300.0f);
    EXPECT_EQ(2, derar.messageChecks);
}

TEST_F(MessageCommands, LivesAndHelpAreAskedOfTheFriendsPicked)
{
    CVector<long long> picked;
    picked.PushBack(7);
    picked.PushBack(8);
    // The event for help carries only the friends, so the collaboration to ask for is set
    // beforehand. The last check expects it back at 0 once the request is out.
    Get<ICollaborationModel>().SetCurrentCollaborationId(KNOWN_COLLABORATION);
    rootDispatcher.DispatchEvent(FriendsSelectedEvent(FriendsSelectedEvent::FRIENDS_SELECTED_COLLABORATION, picked));
    rootDispatcher.DispatchEvent(FriendsSelectedEvent(FriendsSelectedEvent::FRIENDS_SELECTED_ASK_LIFE, picked));
    rootDispatcher.DispatchEvent(SendLifeEvent(SendLifeEvent::SEND_LIFE, picked, CStringId("MAP")));
    // Each event makes one call that names both picked ids in order. Id 8 is passed on although
    // the fake service doesn't list it as a friend.
    EXPECT_EQ((std::vector<std::string>{"ask help 12 7 8", "ask lives 7 8", "give life 7 8"}), derar.calls);
    EXPECT_EQ(0u, Get<ICollaborationModel>().GetCurrentCollaborationId());
}
