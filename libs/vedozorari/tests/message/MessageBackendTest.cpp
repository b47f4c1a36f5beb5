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
        std::string row = success ? "sent" : "not sent";
        for (long long id : reached)
            row += " " + std::to_string(id);
        rows.push_back(row);
    }
    void OnGetMessageDataComplete(const SMessageDataResponse& response) override
    {
        rows.push_back(response.success ? std::string("data ") + response.data : "no data");
    }
    std::vector<std::string> rows;
};

class MessageBackendTest : public ::testing::Test
{
protected:
    bool Rows(size_t count)
    {
        stub.sender.SendAll(true);
        return PollUntil(stub.http, [&] { return heard.rows.size() >= count; });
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
    ASSERT_EQ(heard.rows, std::vector<std::string>{"not sent"});

    CVector<long long> three;
    three.PushBack(11);
    three.PushBack(12);
    three.PushBack(13);
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\",\"indices\":[1]}"));
    sender.SendMessage(Message("{\"type\":\"giveLife\"}"), three, heard);
    ASSERT_TRUE(Rows(2));
    EXPECT_EQ(heard.rows[1], "sent 11 13");

    // The messages wait for their addressees (user 0 here: no session) and drain.
    CAppMessageManager messages(stub.rpcData, stub.api, heard);
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows[2], "messages");
}

TEST_F(MessageBackendTest, FetchedMessagesComeInOrderAndTheStoreDrains)
{
    ASSERT_TRUE(stub.IsRunning());
    CVordomMessageSender sender(stub.api, stub.rpcData);
    CVector<long long> self;
    self.PushBack(0);
    sender.SendMessage(Message("{\"type\":\"requestLife\"}"), self, heard);
    ASSERT_TRUE(Rows(1));
    sender.SendMessage(Message("{\"type\":\"giveLife\"}"), self, heard);
    ASSERT_TRUE(Rows(2));
    CAppMessageManager messages(stub.rpcData, stub.api, heard);
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows[2], "messages requestLife@0 giveLife@0");
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(4));
    EXPECT_EQ(heard.rows[3], "messages");
    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    messages.CheckForNewMessages();
    ASSERT_TRUE(Rows(5));
    EXPECT_EQ(heard.rows[4], "error");
}

TEST_F(MessageBackendTest, MessageDataUsesTheDataCallOnlyWhenThereIsData)
{
    ASSERT_TRUE(stub.IsRunning());
    CMessageApiMessageDataProvider provider(stub.api, stub.rpcData);
    provider.GetMessageData("7", "sendCollaboration", "sendCollaborationTo", heard);
    provider.GetMessageData(nullptr, "requestLife", "requestLife", heard);
    ASSERT_TRUE(Rows(2));
    EXPECT_EQ(heard.rows[0].find("data {\"type\":\"sendCollaboration\",\"data\":\"7\""), 0u);
    EXPECT_EQ(heard.rows[1].find("data {\"type\":\"requestLife\",\"data\":null"), 0u);
    EXPECT_NE(stub.backend.Calls("MessageApi.getUrlMessageOncePerId").find("[\"requestLife\",\"requestLife\"]"),
              std::string::npos);

    ASSERT_TRUE(stub.backend.QueueFault("{\"fault\":\"error\"}"));
    provider.GetMessageData(nullptr, "requestLife", "requestLife", heard);
    ASSERT_TRUE(Rows(3));
    EXPECT_EQ(heard.rows[2], "no data");
}
} // namespace
