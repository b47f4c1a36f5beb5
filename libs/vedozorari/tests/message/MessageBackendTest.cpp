/*
 * Runs message sending, fetching and message data requests against a stub backend, with the real
 * API classes in between. One listener turns each recorded callback into a line of text, and the
 * tests compare those lines in order. A request goes out and its answer comes in only while Rows
 * is pumping, so a test first queues the backend's answers or faults, then makes the call, then
 * waits for the total number of lines it expects by then.
 */
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "vedozorari/message/CMessageApiMessageDataProvider.h"
#include "vedozorari/message/CVordomMessageSender.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Vedozorari;

class Heard : public IMessageManagerListener, public IMessageSenderCallback, public IMessageDataProviderCallback
{
public:
    void onGetMessagesSuccess(const CVector<CAppMessage>& messages) override
    {
        // Two messages for user 9 could give "messages requestLife@9 giveLife@9". An empty fetch
        // gives plain "messages", which keeps it apart from "error".
        std::string row = "messages";
        for (const CAppMessage& message : messages)
            row += std::string(" ") + message.type + "@" + std::to_string(message.toUserId);
        rows.push_back(row);
    }
    void onGetMessagesError() override { rows.push_back("error"); }
    void onRemoveMessagesSuccess() override {}
    void onRemoveMessagesError() override {}
    void OnSendCompleted(bool success, const CVector<long long>& reached) override
    {
        // The ids follow the outcome, as in "sent 11 13", so a partly successful send shows
        // exactly whom it reached.
        std::string row = success ? "sent" : "not sent";
        for (long long id : reached)
            row += " " + std::to_string(id);
        rows.push_back(row);
    }
    void OnGetMessageDataComplete(const SMessageDataResponse& response) override
    {
        // The data is read only on success, because building a string from a null pointer is
        // undefined.
        rows.push_back(response.success ? std::string("data ") + response.data : "no data");
    }
    std::vector<std::string> rows;
};

class MessageBackendTest : public ::testing::Test
{
protected:
    // The count is the total since the test began, not the number of new lines. A count already
    // reached makes the wait end at once, so each wait must ask for more than the one before.
    bool Rows(size_t count)
    {
        stub.sender.SendAll(true);
        return PollUntil(stub.http, [&] { return heard.rows.size() >= count; });
    }
    long long SignIn() { return stub.SignIn(); }
    // Leaves a message for the user in the backend, as another player's send would.
    bool Deposit(long long user, const char* type)
    {
        bool ok = false;
        TestBackend::Exchange(stub.backend.Port(), "POST", "/_control/message",
                              "{\"to\":" + std::to_string(user) + ",\"from\":5,\"type\":\"" + type + "\"}", ok);
        return ok;
    }
    SSocialMessage Message(const char* data)
    {
        SSocialMessage message;
        message.data = data;
        message.title = "Title";
        message.trackingType = "giveLifeTo";
        return message;
    }

    StubBackend stub;
    Heard heard;
};

TEST_F(MessageBackendTest, AnAccountSendReachingSomeRecipientsSucceedsForThoseAfterTheLastAnswer)
{
    ASSERT_TRUE(stub.IsRunning());
    CVordomMessageSender sender(stub.api, stub.rpcData);
    CVector<long long> none;
    sender.SendMessage(Message("{}"), none, heard);
    // The line is there without any pumping, so a send to nobody is answered within the call
    // itself.
    ASSERT_EQ(heard.rows, std::vector<std::string>{"not sent"});

    CVector<long long> three;
    three.PushBack(11);
    three.PushBack(12);
    three.PushBack(13);
    // The backend takes each send (these addressees are no one's friends there).
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stub.backend.QueueAnswer("AppVorndomApi.sendMessage", "{\"result\":null}"));
    // The fault hits index 1, the second of the three sends, so 12 drops out and 11 and 13 remain.
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\",\"indices\":[1]}"));
    sender.SendMessage(Message("{\"type\":\"giveLife\"}"), three, heard);
    // The first line came from the empty send. The three single sends together add just one more.
    ASSERT_TRUE(Rows(2));
    EXPECT_EQ(heard.rows[1], "sent 11 13");
}

TEST_F(MessageBackendTest, FetchedMessagesComeInOrderAndTheStoreDrains)
{
    ASSERT_TRUE(stub.IsRunning());
    const long long user = SignIn();
    ASSERT_GT(user, 0);
    ASSERT_TRUE(Deposit(user, "requestLife"));
    ASSERT_TRUE(Deposit(user, "giveLife"));
    CAppMessageManager messages(stub.rpcData, stub.api, heard);
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(1));
    const std::string to = "@" + std::to_string(user);
    EXPECT_EQ(heard.rows[0], "messages requestLife" + to + " giveLife" + to);
    // The first fetch emptied the store, so this one succeeds with no messages and is not an
    // error.
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(2));
    EXPECT_EQ(heard.rows[1], "messages");
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows[2], "error");
}

// A message the backend hands out again (in the same answer, a later one, or in a later run) is
// taken once; messages without an id are passed on as they come.
TEST_F(MessageBackendTest, AMessageHandedOutAgainIsTakenOnce)
{
    ASSERT_TRUE(stub.IsRunning());
    TempFolder home;
    const CSDPersistenceManager persistence(home.Path().c_str(), false);
    // Each digit becomes one message with that id and with the digit at the end of its type: "78"
    // gives giveLife7 and giveLife8.
    const auto answer = [](const std::string& ids)
    {
        std::string list;
        for (char id : ids)
            list += std::string(list.empty() ? "" : ",") + "{\"id\":" + (id == '0' ? "0" : std::string(1, id)) +
                    ",\"toUserId\":9,\"fromUserId\":5,\"time\":1,\"type\":\"giveLife" + std::string(1, id) +
                    "\",\"data\":\"\"}";
        return "{\"result\":[" + list + "]}";
    };
    {
        CAppMessageManager messages(stub.rpcData, stub.api, heard, &persistence);
        // Both answers are queued ahead and used one per check. From "7700" the second 7 is
        // dropped while both messages with id 0 pass; from "78" only the 8 is new.
        ASSERT_TRUE(stub.backend.QueueAnswer("MessageApi.fetchAndDeleteMessages", answer("7700")));
        ASSERT_TRUE(stub.backend.QueueAnswer("MessageApi.fetchAndDeleteMessages", answer("78")));
        messages.CheckForNewMessages();
        ASSERT_TRUE(Rows(1));
        messages.CheckForNewMessages();
        ASSERT_TRUE(Rows(2));
    }
    // A later run with the same documents.
    CAppMessageManager messages(stub.rpcData, stub.api, heard, &persistence);
    // This manager has seen nothing itself, so it can reject 8 and 7 only by the ids its
    // predecessor saved. 9 alone gets through.
    ASSERT_TRUE(stub.backend.QueueAnswer("MessageApi.fetchAndDeleteMessages", answer("879")));
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows, (std::vector<std::string>{"messages giveLife7@9 giveLife0@9 giveLife0@9",
                                                    "messages giveLife8@9", "messages giveLife9@9"}));
    std::string kept;
    EXPECT_TRUE(persistence.LoadText(CAppMessageManager::mTakenIdsFileName, kept, 9));
    // Id 0 is not recorded, since it cannot tell one message from another.
    EXPECT_EQ(kept, "[7,8,9]");
}

TEST_F(MessageBackendTest, MessageDataUsesTheDataCallOnlyWhenThereIsData)
{
    ASSERT_TRUE(stub.IsRunning());
    ASSERT_GT(SignIn(), 0);
    CMessageApiMessageDataProvider provider(stub.api, stub.rpcData);
    provider.GetMessageData("7", "sendCollaboration", "sendCollaborationTo", heard);
    provider.GetMessageData(nullptr, "requestLife", "requestLife", heard);
    // Both requests are under way together, and their lines are expected in the order of the
    // calls.
    ASSERT_TRUE(Rows(2));
    // A position of 0 means that the line begins with this text; whatever the backend adds behind
    // it is left open.
    EXPECT_EQ(heard.rows[0].find("data {\"type\":\"sendCollaboration\",\"data\":\"7\""), 0u);
    EXPECT_EQ(heard.rows[1].find("data {\"type\":\"requestLife\",\"data\":null"), 0u);
    // Without data the other call is used, with just the message type and the tracking type as its
    // parameters.
    EXPECT_NE(stub.backend.Calls("MessageApi.getUrlMessageOncePerId").find("[\"requestLife\",\"requestLife\"]"),
              std::string::npos);

    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    provider.GetMessageData(nullptr, "requestLife", "requestLife", heard);
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows[2], "no data");
}
} // namespace
