// Messages from the loopback backend through the real managers and the shell's message
// commands: a friend's life is listed and accepted, a stranger's unlock is dropped.
#include "core/base/CLog.h"
#include "coretest/LogCapture.h"
#include "derar/life/CLifeManager.h"
#include "gametest/ServiceRig.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/AcceptMessageCommand.h"
#include "shell/controller/AutoAcceptMessagesCommand.h"
#include "shell/controller/EndMessageProcessingCommand.h"
#include "shell/controller/StartMessageProcessingCommand.h"
#include "shell/controller/SynchroniseMessagesCommand.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CollaborationModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/service/ManagerInitializationService.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The backend's first account is the player's; the friend has no account of its own.
const long long PLAYER = 1001;
const long long FRIEND = 1500;
const long long STRANGER = 2002;
const int KNOWN_COLLABORATION = 2;

bool Post(TestBackend& backend, const std::string& path, const std::string& body)
{
    bool ok = false;
    TestBackend::Exchange(backend.Port(), "POST", path, body, ok);
    return ok;
}
} // namespace

TEST(MessagesOnline, AFriendsLifeArrivesIsAcceptedAndSentBackWhileAStrangersUnlockOpensNothing)
{
    ServiceRig rig(GRELL_RES_DIR);
    ASSERT_NE(0, rig.backend->Port());
    ASSERT_TRUE(Post(*rig.backend, "/_control/friends",
                     "{\"user\":" + std::to_string(PLAYER) + ",\"friend\":" + std::to_string(FRIEND) + "}"));

    // The shell's side: its models and the processing commands in the event map's order.
    rig.locator.RegisterUnmanagedSingleton<IDerarService, DerarService>(rig.service.get());
    LifeModel lives(rig.locator);
    rig.locator.RegisterUnmanagedSingleton<ILifeModel, LifeModel>(&lives);
    CollaborationModel collaborations;
    collaborations.AddCollaboration(SP<Collaboration>(new Collaboration(KNOWN_COLLABORATION, CVector<long long>(), 3)));
    rig.locator.RegisterUnmanagedSingleton<ICollaborationModel, CollaborationModel>(&collaborations);
    MessagesModel messages(rig.locator, nullptr);
    rig.locator.RegisterUnmanagedSingleton<MessagesModel, MessagesModel>(&messages);
    rig.dispatcher.AddEventListener(DerarServiceMessageEvent::MESSAGES_UPDATED, [&](const Flash::Event& event)
                                    { StartMessageProcessingCommand(rig.locator, event).Execute(); });
    rig.dispatcher.AddEventListener(MessagesModelEvent::MESSAGE_PROCESSING_STARTED,
                                    [&](const Flash::Event& event)
                                    {
                                        AutoAcceptMessagesCommand(rig.locator, event).Execute();
                                        SynchroniseMessagesCommand(rig.locator, event).Execute();
                                        EndMessageProcessingCommand(rig.locator).Execute();
                                    });

    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("BALANCE_SYNCHRONISATION_COMPLETE"); }));
    ASSERT_TRUE(rig.FramesUntil([&] { return static_cast<bool>(rig.service->GetSocialUser(FRIEND)); }));
    ASSERT_EQ(PLAYER, rig.service->GetCurrentSocialUser()->userId);

    // One life short of full, as the lives synchronisation would tell the shell.
    rig.service->GetManagers()->GetLifeManager().RemoveLives(1);
    const int livesBefore = rig.service->GetLives();
    lives.SetMaxLives(static_cast<unsigned int>(rig.service->GetMaxLives()));
    lives.SetLives(static_cast<unsigned int>(livesBefore));
    ASSERT_FALSE(lives.HasMaxLives());

    const LogCapture log;
    const std::string to = "{\"to\":" + std::to_string(PLAYER);
    ASSERT_TRUE(Post(*rig.backend, "/_control/message",
                     to + ",\"from\":" + std::to_string(FRIEND) + ",\"type\":\"giveLife\",\"data\":\"\"}"));
    ASSERT_TRUE(Post(*rig.backend, "/_control/message",
                     to + ",\"from\":" + std::to_string(STRANGER) + ",\"type\":\"a2u_timelock\",\"data\":\"" +
                         std::to_string(KNOWN_COLLABORATION) + "\"}"));
    rig.service->CheckForNewMessages();
    ASSERT_TRUE(rig.FramesUntil([&] { return messages.GetMessages().GetSize() > 0; }));

    // Only the friend's life is listed; the stranger's unlock was dropped before it acted.
    ASSERT_EQ(1, messages.GetMessages().GetSize());
    const SP<Message> life = messages.GetMessages()[0];
    EXPECT_STREQ("giveLife", life->GetType().Get());
    EXPECT_EQ(FRIEND, life->GetFromUserId());
    EXPECT_TRUE(log.Contains("not from the backend"));
    for (const std::string& line : rig.lines)
        EXPECT_EQ(std::string::npos, line.find("COLLABORATION_PURCHASED")) << line;

    const std::string sentBefore = rig.backend->Calls("AppVorndomApi.sendMessage");
    AcceptMessageCommand(rig.locator, MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, life->GetId())).Execute();
    EXPECT_EQ(0, messages.GetMessages().GetSize());
    EXPECT_EQ(livesBefore + 1, rig.service->GetLives());
    // A life goes back to the friend.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.backend->Calls("AppVorndomApi.sendMessage") != sentBefore; }));
    const std::string sent = rig.backend->Calls("AppVorndomApi.sendMessage");
    EXPECT_NE(std::string::npos, sent.find(std::to_string(FRIEND))) << sent;
    EXPECT_NE(std::string::npos, sent.find("giveLife")) << sent;
}

// A life sent to two friends of which the backend refuses one: only the friend it reached is
// stamped for the day (the toplist's "Sent!"); the other can be sent one again at once.
TEST(MessagesOnline, ALifeSendHalfRefusedStampsOnlyTheFriendItReached)
{
    const long long refused = FRIEND;
    const long long reached = FRIEND + 1;
    ServiceRig rig(GRELL_RES_DIR);
    ASSERT_NE(0, rig.backend->Port());
    for (long long other : {refused, reached})
        ASSERT_TRUE(Post(*rig.backend, "/_control/friends",
                         "{\"user\":" + std::to_string(PLAYER) + ",\"friend\":" + std::to_string(other) + "}"));
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();
    ASSERT_TRUE(
        rig.FramesUntil([&] { return rig.service->GetSocialUser(refused) && rig.service->GetSocialUser(reached); }));
    ASSERT_TRUE(rig.service->CanSendGiveLifeTo(refused));
    ASSERT_TRUE(rig.service->CanSendGiveLifeTo(reached));

    // The first of the two sends, to the first friend, is refused by the backend's rules.
    ASSERT_TRUE(
        rig.backend->QueueAnswer("AppVorndomApi.sendMessage", "{\"error\":{\"code\":-32003,\"message\":\"refused\"}}"));
    rig.lines.clear();
    CVector<long long> both;
    both.PushBack(refused);
    both.PushBack(reached);
    rig.service->SendGiveLifeTo(both);
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Heard("LIFE_SENT"); }));
    EXPECT_TRUE(rig.service->CanSendGiveLifeTo(refused));
    EXPECT_FALSE(rig.service->CanSendGiveLifeTo(reached));
    EXPECT_TRUE(rig.Heard("TOPLISTS_UPDATED"));
    const std::string sent = rig.backend->Calls("AppVorndomApi.sendMessage");
    EXPECT_NE(std::string::npos, sent.find("[" + std::to_string(refused) + ",")) << sent;
    EXPECT_NE(std::string::npos, sent.find("[" + std::to_string(reached) + ",")) << sent;
}
