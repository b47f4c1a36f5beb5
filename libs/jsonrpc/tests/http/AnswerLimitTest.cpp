#include "coretest/LogCapture.h"
#include "jsonrpc/http/CCoDecZlib.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IResponseListener.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/TransportPolling.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
struct SAnswer
{
    Http::CResponse::EStatus status;
    std::string body;
};

class AnswerRecorder : public Http::IResponseListener
{
public:
    void OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId) override
    {
        const Tcp::CPacket& body = response.GetBody();
        answers[requestId] =
            SAnswer{response.GetStatus(), std::string(body.GetData() != nullptr ? body.GetData() : "", body.GetSize())};
    }

    std::map<int, SAnswer> answers;
};

std::string Gzip(const std::string& text)
{
    char* out = nullptr;
    unsigned int length = 0;
    Http::CCoDecZlib::Compress(out, length, text.data(), static_cast<unsigned int>(text.size()));
    std::string compressed(out, length);
    delete[] out;
    return compressed;
}
} // namespace

// The answers past the limit never end on their own: a transfer that waited for the whole answer
// would time out instead of failing, and would hold more than the limit.
TEST(HttpCurlAsyncSender, AnAnswerPastItsRequestsLimitFailsThereAndOneAtTheLimitArrives)
{
    const size_t limit = 5000;
    const std::string over(limit + 1, 'o');
    const std::string at(limit, 'a');
    // Its last byte never comes: only the announced length can tell that it is too large.
    std::string announced = ScriptedHttpServer::Answer(200, "text/plain", over);
    announced.pop_back();
    struct SCase
    {
        const char* name;
        std::string raw;
        // The answer never ends after the raw bytes.
        bool holdOpen;
        // 0 leaves the transport's own limit.
        size_t requestLimit;
        Http::CResponse::EStatus status;
        // At most this much of the body reaches the listener.
        size_t heldBytes;
    };
    const SCase cases[] = {
        {"announced past the limit", announced, true, limit, Http::CResponse::STATUS_FAILED, 0},
        {"chunked past the limit", ScriptedHttpServer::ChunkedAnswer(over, 700, false), true, limit,
         Http::CResponse::STATUS_FAILED, limit},
        {"past the limit once decoded",
         ScriptedHttpServer::Answer(200, "text/plain", Gzip(over), "Content-Encoding: gzip\r\n"), true, limit,
         Http::CResponse::STATUS_FAILED, limit},
        {"announced at the limit", ScriptedHttpServer::Answer(200, "text/plain", at), false, limit,
         Http::CResponse::STATUS_COMPLETED, limit},
        {"chunked at the limit", ScriptedHttpServer::ChunkedAnswer(at, 700), false, limit,
         Http::CResponse::STATUS_COMPLETED, limit},
        {"no limit of its own", ScriptedHttpServer::ChunkedAnswer(over, 700), false, 0,
         Http::CResponse::STATUS_COMPLETED, limit + 1},
    };
    ScriptedHttpServer server;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        ScriptedHttpServer::SReply reply = ScriptedHttpServer::Reply(cases[i].raw);
        reply.holdOpen = cases[i].holdOpen;
        server.SetReply("/" + std::to_string(i), reply);
    }
    LogCapture log;
    Http::CHttpCurlAsyncSender sender;
    AnswerRecorder recorder;
    std::vector<int> ids;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // A held-open answer never ends: a transfer that waited for its end would time out. Long
        // enough that the others, ended by the limit or whole, never meet it on a loaded machine.
        Http::CRequest* request = new Http::CRequest(Http::PACKET_TYPE_GET, "", "127.0.0.1", std::to_string(i).c_str(),
                                                     server.Port(), nullptr, 0, false, false, 30, 3);
        request->SetMaxAnswerBytes(cases[i].requestLimit);
        ids.push_back(sender.AddRequest(request, &recorder));
    }
    ASSERT_TRUE(PollUntil(
        sender, [&] { return recorder.answers.size() == std::size(cases); }, 120000));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const SCase& test = cases[i];
        SCOPED_TRACE(test.name);
        const SAnswer& answer = recorder.answers[ids[i]];
        EXPECT_EQ(answer.status, test.status);
        EXPECT_LE(answer.body.size(), test.heldBytes);
        if (test.status == Http::CResponse::STATUS_COMPLETED)
        {
            EXPECT_EQ(answer.body.size(), test.heldBytes);
        }
    }
    EXPECT_TRUE(log.Contains("size limit"));
}
