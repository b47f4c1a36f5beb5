/*
 * Checks how a listener object turns one JSON-RPC response into one call on a caller's interface,
 * which request ids it keeps, and what it logs when a result has the wrong shape. Each listener
 * class binds an interface, a result kind and the two member functions to call. Recorder
 * implements both interfaces, and the tests assert on what it recorded. Responses are built by
 * hand around nodes taken from a parser, which stays in scope until the response has been
 * delivered. Where Send is tested, FakeSender only hands out ids, so the test itself delivers the
 * answer through OnResponse.
 */
#include "coretest/LogCapture.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/ISender.h"
#include "vedozorari-common/rpc/CJsonResponseListener.h"
#include "vedozorari-common/rpc/RpcResult.h"
#include "vedozoraricommontest/CallbackRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct SScoreDto
{
    // The return value is what separates the success callback from the failure one. An absent or
    // null score has to make the check unclean as well, as the cases with code 3 in the first test
    // show.
    bool FromJsonObject(const Json::CJsonNode* node, Vedozorari::RpcJson::CReadCheck& check)
    {
        if (!Vedozorari::RpcJson::IsObject(node, check))
            return false;
        Vedozorari::RpcJson::Read(node, "score", score, check, true);
        return check.IsClean();
    }
    // -1 does not occur as a score in the test data, so it marks a score that was never read.
    int score = -1;
};

class IScoreListener
{
public:
    virtual ~IScoreListener() {}
    virtual void onGetScoreSuccess(int requestId, const SScoreDto& result) = 0;
    virtual void onGetScoreFailed(int requestId, const Vedozorari::SRpcError& error) = 0;
};

class IPingListener
{
public:
    virtual ~IPingListener() {}
    virtual void onPingSuccess(int requestId) = 0;
    virtual void onPingFailed(int requestId, const Vedozorari::SRpcError& error) = 0;
};

class ScoreListenerObject
    : public Vedozorari::CJsonResponseListener<IScoreListener, Vedozorari::RpcResult::Object<SScoreDto>,
                                               &IScoreListener::onGetScoreSuccess, &IScoreListener::onGetScoreFailed>
{
};

// Named, as the generated ones are, so its wrong shapes are logged under the method.
class NamedScoreListenerObject
    : public Vedozorari::CJsonResponseListener<IScoreListener, Vedozorari::RpcResult::Object<SScoreDto>,
                                               &IScoreListener::onGetScoreSuccess, &IScoreListener::onGetScoreFailed>
{
public:
    NamedScoreListenerObject() : CJsonResponseListener("ScoreApi.getScore") {}
};

class PingListenerObject
    : public Vedozorari::CJsonResponseListener<IPingListener, Vedozorari::RpcResult::None,
                                               &IPingListener::onPingSuccess, &IPingListener::onPingFailed>
{
};

// Success is recorded with errorCode -1. Failure codes in these tests start at 0, so this one
// field tells both outcomes apart.
class Recorder : public CallbackRecorder, public IScoreListener, public IPingListener
{
public:
    void onGetScoreSuccess(int requestId, const SScoreDto& result) override
    {
        // Only the success callback writes score, so a value still at -1 after a response shows
        // that no success was reported.
        score = result.score;
        Record("onGetScoreSuccess", requestId, -1);
    }
    void onGetScoreFailed(int requestId, const Vedozorari::SRpcError& error) override
    {
        Record("onGetScoreFailed", requestId, error.code);
    }
    void onPingSuccess(int requestId) override { Record("onPingSuccess", requestId, -1); }
    void onPingFailed(int requestId, const Vedozorari::SRpcError& error) override
    {
        Record("onPingFailed", requestId, error.code);
    }

    int score = -1;
};

class FakeSender : public JsonRpc::ISender
{
public:
    void SetRpcStatisticsListener(JsonRpc::IRpcStatisticsListener*) override {}
    // Ids count up from 0 and the listener is not stored. Nothing is answered by itself: a test
    // passes the matching id to OnResponse.
    int AddRequest(const JsonRpc::CRequest&, JsonRpc::IResponseListener*) override { return nextId++; }
    void RemoveRequest(int) override {}
    // The pointers are kept for comparison only. They may belong to objects that are already being
    // destroyed, so they must not be dereferenced later.
    void RemoveListener(JsonRpc::IResponseListener* listener) override { removed.push_back(listener); }
    void SendAll(bool) override {}

    int nextId = 0;
    std::vector<JsonRpc::IResponseListener*> removed;
};
} // namespace

TEST(JsonResponseListener, AnswersReachExactlyOneCallback)
{
    const JsonRpc::CResponse::EStatus answered = JsonRpc::CResponse::STATUS_ANSWERED;
    struct SCase
    {
        const char* element;
        JsonRpc::CResponse::EStatus status;
        // -1 success; otherwise the failure code.
        int scoreCode;
        int score;
        // The ping listener has no result to read, so a badly shaped result is still a success for
        // it: {"result":{"score":12.0}} gives 3 for the score listener and -1 here.
        int pingCode;
    };
    // An error member decides even beside a usable result, and a null one still counts: both cases
    // give 1 to both listeners. An answered response with no element is failure 2 for the score
    // listener but success for ping. Without an answer both fail alike, with 0 for a timeout and 2
    // for an error or a cancellation.
    const SCase cases[] = {
        {"{\"result\":{\"score\":12}}", answered, -1, 12, -1},
        // A result of the wrong shape is a failure that no success callback hears.
        {"{\"result\":{\"score\":12.0}}", answered, 3, -1, -1},
        {"{\"result\":{\"score\":\"12\"}}", answered, 3, -1, -1},
        {"{\"result\":{}}", answered, 3, -1, -1},
        {"{\"result\":{\"score\":null}}", answered, 3, -1, -1},
        {"{\"error\":{\"code\":1},\"result\":{\"score\":12}}", answered, 1, -1, 1},
        {"{\"error\":null}", answered, 1, -1, 1},
        {"{\"result\":null}", answered, 3, -1, -1},
        {"{\"result\":[1]}", answered, 3, -1, -1},
        {"{\"result\":\"lots\"}", answered, 3, -1, -1},
        // Neither member: the caller still hears back.
        {"{\"id\":3}", answered, 2, -1, -1},
        {"[1,2]", answered, 2, -1, -1},
        {"\"text\"", answered, 2, -1, -1},
        {nullptr, answered, 2, -1, -1},
        {nullptr, JsonRpc::CResponse::STATUS_TIMED_OUT, 0, -1, 0},
        {nullptr, JsonRpc::CResponse::STATUS_ERROR, 2, -1, 2},
        {nullptr, JsonRpc::CResponse::STATUS_CANCELLED, 2, -1, 2},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.element != nullptr ? test.element : "(no element)");
        // Declared outside the if because element below points into its tree and is used until the
        // end of the pass.
        Json::CJsonParser parser;
        if (test.element != nullptr)
        {
            // The sender hands over an element of the answer array.
            const std::string array = std::string("[") + test.element + "]";
            ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(array.c_str()),
                                                static_cast<int>(array.size())));
        }
        // A null text stands for a response that carries no element. The parser has read nothing
        // in that case, so its root is not touched.
        const Json::CJsonNode* element = test.element != nullptr ? (*parser.GetRoot()->GetArray())[0] : nullptr;
        const JsonRpc::CResponse response(element, test.status);

        Recorder recorder;
        // Both listener objects report to the same recorder, and back() is the newest record. The
        // score checks therefore have to come before the ping object is driven.
        ASSERT_TRUE(DriveListenerObject<ScoreListenerObject>(recorder, &recorder, response));
        EXPECT_EQ(recorder.records.back().errorCode, test.scoreCode);
        EXPECT_EQ(recorder.score, test.score);
        ASSERT_TRUE(DriveListenerObject<PingListenerObject>(recorder, &recorder, response));
        EXPECT_EQ(recorder.records.back().errorCode, test.pingCode);
    }
}

TEST(JsonResponseListener, KeepsTheIdsInFlightAndTheLatestListener)
{
    // The two calls draw ids 0 and 1, and SetRequestId adds a second 0, so the list is 0, 1, 0.
    // The answer for 0 removes the first of them and leaves 1, 0.
    FakeSender sender;
    Recorder first;
    Recorder last;
    ScoreListenerObject object;
    const JsonRpc::CRequest request("host", "rpc", 80, "{}");
    EXPECT_EQ(object.Send(sender, request, &first), 0);
    EXPECT_EQ(object.Send(sender, request, &last), 1);
    // SetRequestId appends and does not look for an equal id, which is how the duplicate gets in.
    object.SetRequestId(0);
    ASSERT_EQ(object.GetRequestIds().GetSize(), 3);

    // Answers of both calls go to the listener of the latest call; the first equal id leaves.
    object.OnResponse(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_TIMED_OUT), 0);
    EXPECT_TRUE(first.records.empty());
    ASSERT_EQ(last.records.size(), 1u);
    EXPECT_EQ(last.records[0].requestId, 0);
    ASSERT_EQ(object.GetRequestIds().GetSize(), 2);
    EXPECT_EQ(object.GetRequestIds()[0], 1);
    EXPECT_EQ(object.GetRequestIds()[1], 0);
}

TEST(JsonResponseListener, WithoutAListenerOnlyTheIdGoes)
{
    // No listener is given here. The answer must still take id 5 out, or the object would go on
    // counting as in flight.
    PingListenerObject object;
    object.SetRequestId(5);
    object.OnResponse(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_ERROR), 5);
    EXPECT_EQ(object.GetRequestIds().GetSize(), 0);
}

TEST(JsonResponseListener, LeavesTheSenderWhenDestroyedWithCallsInFlight)
{
    FakeSender sender;
    Recorder recorder;
    const JsonRpc::CRequest request("host", "rpc", 80, "{}");
    // Outlives the object it will point to, so it serves only as an address to compare with.
    JsonRpc::IResponseListener* inFlight = nullptr;
    {
        PingListenerObject answeredObject;
        answeredObject.Send(sender, request, &recorder);
        // The first id from the sender is 0, so this answer empties the id list. With nothing in
        // flight, the object has no reason to deregister when destroyed.
        answeredObject.OnResponse(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_CANCELLED), 0);
        PingListenerObject waitingObject;
        waitingObject.Send(sender, request, &recorder);
        // This object holds the unanswered id 1 when the scope ends, so its destructor has to
        // remove it from the sender.
        inFlight = &waitingObject;
    }
    ASSERT_EQ(sender.removed.size(), 1u);
    EXPECT_EQ(sender.removed[0], inFlight);
}

TEST(JsonResponseListener, AWrongShapeIsLoggedOncePerMethodAndKindWithTheMember)
{
    // Spans the whole loop, because the test counts lines over four responses. A string and an
    // array are both the wrong type, while an absent and a null member both count as missing, so
    // four failures give two lines.
    LogCapture log;
    const char* const elements[] = {
        "{\"result\":{\"score\":\"5\"}}",
        "{\"result\":{\"score\":[]}}",
        "{\"result\":{}}",
        "{\"result\":{\"score\":null}}",
    };
    for (const char* text : elements)
    {
        Json::CJsonParser parser;
        const std::string array = std::string("[") + text + "]";
        ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(array.c_str()),
                                            static_cast<int>(array.size())));
        Recorder recorder;
        const JsonRpc::CResponse response((*parser.GetRoot()->GetArray())[0], JsonRpc::CResponse::STATUS_ANSWERED);
        ASSERT_TRUE(DriveListenerObject<NamedScoreListenerObject>(recorder, &recorder, response));
        EXPECT_EQ(recorder.records.back().errorCode, Vedozorari::SRpcError::CODE_WRONG_RESULT);
    }
    // One line for the mistyped member, one for the missing one.
    ASSERT_EQ(log.Messages().size(), 2u);
    // The order follows the elements: the mistyped ones come first in the list.
    EXPECT_NE(log.Messages()[0].find("ScoreApi.getScore"), std::string::npos);
    EXPECT_NE(log.Messages()[0].find("\"score\" is of the wrong JSON type"), std::string::npos);
    EXPECT_NE(log.Messages()[1].find("\"score\" is missing"), std::string::npos);
}
