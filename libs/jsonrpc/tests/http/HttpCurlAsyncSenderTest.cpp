#include "core/platform/CReachability.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "jsonrpc/http/CCoDecZlib.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CResponse.h"
#include "jsonrpc/http/IResponseListener.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/SelfSignedTlsServer.h"
#include "jsonrpctest/TransportPolling.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A copy of what one callback was given, so that tests can look at it after the callback has
// returned.
struct SHeardAnswer
{
    int id;
    Http::CResponse::EStatus status;
    // The HTTP status, or 0 when no answer's header came, as after a refused connection.
    int code;
    std::string body;
    Http::CHeaderFields fields;
    std::string path;
};

// Records answers in the order they are delivered, which the tests of ordering read by index.
// Tests that expect no particular order look an answer up with Find.
class RecordingHttpListener : public Http::IResponseListener
{
public:
    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override
    {
        const Tcp::CPacket& body = response.GetBody();
        // An empty packet may give a null pointer, from which a std::string must not be built.
        heard.push_back(SHeardAnswer{requestId, response.GetStatus(), response.GetHeader().GetStatusCode(),
                                     std::string(body.GetData() != nullptr ? body.GetData() : "", body.GetSize()),
                                     response.GetHeader().GetFields(), request.GetHeader().GetPath()});
    }

    // The pointer leads into the vector, so it holds only until the next answer is recorded. Null
    // means that the id was not heard.
    const SHeardAnswer* Find(int id) const
    {
        for (const SHeardAnswer& entry : heard)
        {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

    std::vector<SHeardAnswer> heard;
};

// Makes a request for the local server. The caller gives it to AddRequest and does not delete it
// afterwards. The body is passed with its length, so it may hold zero bytes.
Http::CRequest* MakeRequest(Http::EPacketType type, int port, const std::string& path, const std::string& body,
                            bool gzip = false, int timeoutSeconds = 10, bool https = false)
{
    return new Http::CRequest(type, "application/json", "127.0.0.1", path.c_str(), port, body.data(),
                              static_cast<unsigned int>(body.size()), gzip, https, timeoutSeconds, 3);
}

// The plain case: a POST over http without gzip, whose default body is an empty JSON array.
Http::CRequest* Post(int port, const std::string& path, const std::string& body = "[]", int timeoutSeconds = 10)
{
    return MakeRequest(Http::PACKET_TYPE_POST, port, path, body, false, timeoutSeconds);
}

std::string Gunzip(const std::string& compressed)
{
    z_stream stream = {};
    // For zlib, 31 is the largest window, 15, plus 16 for a gzip wrapper; a bare zlib stream is
    // refused, so the test also proves the format.
    inflateInit2(&stream, 31);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[65536];
    int result;
    // Each round unpacks up to 64 KB and appends what was written. A stream cut short ends the
    // loop with an error instead of Z_STREAM_END, and the caller gets the "<not gzip>" text, which
    // no expected body equals.
    do
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - stream.avail_out);
    } while (result == Z_OK);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string("<not gzip>");
}

std::string Gzipped(const std::string& text)
{
    // Compress allocates the output and leaves it to the caller, who frees it with delete[] after
    // the copy.
    char* out = nullptr;
    unsigned int length = 0;
    Http::CCoDecZlib::Compress(out, length, text.data(), static_cast<unsigned int>(text.size()));
    std::string compressed(out, length);
    delete[] out;
    return compressed;
}

// Bytes that do not compress much, so that compressed bodies pass 16 KB too.
std::string NoisyText(size_t size)
{
    std::string text(size, ' ');
    // A fixed start gives the same text on every run. A shorter text is therefore the beginning of
    // a longer one.
    uint32_t state = 12345;
    for (char& c : text)
    {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so the upper half is used. The first
        // state is 3554416254; shifted by 16 that is 54236, a multiple of 26, so the text starts
        // with 'a'.
        c = static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

int ClosedPort() { return ScriptedHttpServer::ClosedPort(); }

// A folder of certificates as SSL_CERT_DIR names one: the CA's certificate under its subject's
// hash ("openssl rehash" makes the same). Empty when it could not be made.
std::string HashedCaFolder(const std::string& caFile, const std::string& folder)
{
    FILE* in = std::fopen(caFile.c_str(), "r");
    X509* certificate = in != nullptr ? PEM_read_X509(in, nullptr, nullptr, nullptr) : nullptr;
    if (in != nullptr)
        std::fclose(in);
    if (certificate == nullptr)
        return std::string();
    char name[16];
    // OpenSSL looks a CA up by the file name: eight hex digits of the subject's hash and a counter
    // for equal hashes, such as "00001a2b.0". With the final zero that takes 11 of the 16 bytes.
    std::snprintf(name, sizeof(name), "%08lx.0", X509_subject_name_hash(certificate));
    // The name is appended as it is, so the folder has to end with a slash.
    FILE* out = std::fopen((folder + name).c_str(), "w");
    const bool written = out != nullptr && PEM_write_X509(out, certificate) == 1;
    if (out != nullptr)
        std::fclose(out);
    X509_free(certificate);
    return written ? folder : std::string();
}
} // namespace

// Checks one exchange from both ends: which header lines went out, each with a single value, and
// how the answer's fields are read, including repeated, empty, padded and absent ones.
TEST(HttpCurlAsyncSender, SendsItsHeaderLinesOnceAndReadsTheAnswersFields)
{
    ScriptedHttpServer server;
    // Replies are filed under the target with its leading slash, while the requests below name
    // their path without one; the sender adds it.
    server.SetReply("/rpc", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(
                                200, "application/json; charset=utf-8", "[1]",
                                "X-Twice: first\r\nX-Twice: second\r\nX-Empty:\r\nX-Blanks: \t  spaced value\r\n")));
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    Http::CRequest* request = Post(server.Port(), "rpc?_session=abc", "[{\"id\":1}]");
    request->GetHeader().SetFieldValue("X-Client", "test");
    request->GetHeader().SetFieldValue("Connection", "keep-alive"); // present already: unchanged
    sender.AddRequest(request, &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 1; }));

    const std::vector<ScriptedHttpServer::SReceived> received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    const ScriptedHttpServer::SReceived& sent = received[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/rpc?_session=abc");
    EXPECT_EQ(sent.body, "[{\"id\":1}]");
    EXPECT_EQ(sent.Values("User-Agent"), std::vector<std::string>{"brovask/1.0"});
    EXPECT_EQ(sent.Values("Content-Type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(sent.Values("Connection"), std::vector<std::string>{"Close"});
    EXPECT_EQ(sent.Values("X-Client"), std::vector<std::string>{"test"});
    EXPECT_EQ(sent.Values("Accept-Encoding"), std::vector<std::string>{"gzip"});
    // libcurl can add an Expect line to a post on its own and then wait for the peer's go-ahead
    // before sending the body.
    EXPECT_TRUE(sent.Values("Expect").empty());
    EXPECT_TRUE(sent.Values("Content-Encoding").empty());

    const SHeardAnswer& heard = listener.heard[0];
    EXPECT_EQ(heard.status, Http::CResponse::STATUS_COMPLETED);
    EXPECT_EQ(heard.code, 200);
    EXPECT_EQ(heard.body, "[1]");
    const Http::CResponseHeader header(Http::HEADER_VERSION_RESPONSE, heard.code, heard.fields);
    EXPECT_EQ(header.GetFieldValue("Content-Type"), "application/json; charset=utf-8");
    // Field names are found whatever their case, as HTTP requires.
    EXPECT_EQ(header.GetFieldValue("content-type"), "application/json; charset=utf-8");
    // Of a field sent twice, the last value is kept, the opposite of a request's own fields, where
    // the first one stays.
    EXPECT_EQ(header.GetFieldValue("X-Twice"), "second");
    EXPECT_EQ(header.GetFieldValue("X-Blanks"), "spaced value");
    EXPECT_EQ(header.GetFieldValue("X-Empty"), "");
    // GetFieldValue gives "" both for an empty field and for an absent one; only the count tells
    // them apart.
    EXPECT_EQ(heard.fields.count("X-Empty"), 1u);
    EXPECT_EQ(header.GetFieldValue("X-Absent"), "");
}

TEST(HttpCurlAsyncSender, GzipsLargeBodiesAndDecodesGzipAnswers)
{
    // Random letters carry about 4.7 bits each, so these 100000 bytes still need more than 50000
    // when compressed, well past the 16384 asked for below.
    const std::string body = NoisyText(100000);
    const std::string answer = NoisyText(40000);
    ScriptedHttpServer server;
    server.SetReply("/zip", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(
                                200, "application/json", Gzipped(answer), "Content-Encoding: gzip\r\n")));
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    // The last argument allows gzip for the request's body. The answer is decoded because of its
    // own Content-Encoding, not because of this flag.
    sender.AddRequest(MakeRequest(Http::PACKET_TYPE_POST, server.Port(), "zip", body, true), &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 1; }));

    const ScriptedHttpServer::SReceived sent = server.Received().at(0);
    EXPECT_EQ(sent.Values("Content-Encoding"), std::vector<std::string>{"gzip"});
    EXPECT_GT(sent.body.size(), 16384u);
    // Compared as a whole: a difference would print 100 KB.
    EXPECT_TRUE(Gunzip(sent.body) == body);
    EXPECT_EQ(listener.heard[0].status, Http::CResponse::STATUS_COMPLETED);
    EXPECT_TRUE(listener.heard[0].body == answer);
}

// The request is given a body on purpose: for a GET it must be left out, together with its
// Content-Length.
TEST(HttpCurlAsyncSender, OnlyAPostCarriesItsBody)
{
    ScriptedHttpServer server;
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    sender.AddRequest(MakeRequest(Http::PACKET_TYPE_GET, server.Port(), "file.dat", "not sent"), &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 1; }));
    const ScriptedHttpServer::SReceived sent = server.Received().at(0);
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    EXPECT_TRUE(sent.Values("Content-Length").empty());
}

// One table of answers and failures, run side by side in one sender. It fixes how each maps to a
// status, which code is reported, and whether a body is kept.
TEST(HttpCurlAsyncSender, StatusOfEachKindOfAnswer)
{
    ScriptedHttpServer server;
    ScriptedHttpServer::SReply hang;
    hang.hang = true;
    ScriptedHttpServer::SReply close;
    close.close = true;
    server.SetReply("/missing", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(404, "text/html", "gone")));
    server.SetReply("/hang", hang);
    server.SetReply("/close", close);
    // 16u << 20 is 16777216 bytes, the transport's own limit, so this answer is one byte too long.
    server.SetReply("/huge", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json",
                                                                                  std::string((16u << 20) + 1, 'a'))));
    // 17 MB of zeros compress to a small fraction of that, so the bytes received stay far below
    // the limit. Only counting the decoded bytes can stop this answer.
    server.SetReply("/bomb",
                    ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(
                        200, "application/json", Gzipped(std::string(17u << 20, '\0')), "Content-Encoding: gzip\r\n")));
    // The redirect leads away from http, so it is not followed: the transfer fails and the code
    // stays that of the redirect, 302.
    server.SetReply("/tofile", ScriptedHttpServer::Reply("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                                                         "Content-Length: 0\r\nConnection: close\r\n\r\n"));
    // This redirect stays on http and is followed; the listener hears only the final answer, with
    // code 200.
    server.SetReply("/moved", ScriptedHttpServer::Reply(
                                  "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + std::to_string(server.Port()) +
                                  "/target\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
    server.SetReply("/target", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "text/plain", "moved here")));

    struct SCase
    {
        const char* name;
        int port;
        const char* path;
        Http::CResponse::EStatus status;
        int code;
        // Null leaves the body unchecked, for cases where the amount received before the failure
        // is not fixed.
        const char* body;
    };
    const Http::CResponse::EStatus timedOut = Http::CResponse::STATUS_TIMED_OUT;
    const SCase cases[] = {
        {"404 completes with its code and body", server.Port(), "missing", Http::CResponse::STATUS_COMPLETED, 404,
         "gone"},
        {"no answer in time", server.Port(), "hang", Http::CResponse::STATUS_TIMED_OUT, 0, ""},
        {"connection refused", ClosedPort(), "any", Http::CResponse::STATUS_FAILED, 0, nullptr},
        {"closed without an answer", server.Port(), "close", Http::CResponse::STATUS_FAILED, 0, ""},
        {"answer over 16 MB", server.Port(), "huge", Http::CResponse::STATUS_FAILED, 200, nullptr},
        {"gzip answer over 16 MB decoded", server.Port(), "bomb", Http::CResponse::STATUS_FAILED, 200, nullptr},
        {"redirect to a file", server.Port(), "tofile", Http::CResponse::STATUS_FAILED, 302, ""},
        {"redirect over http", server.Port(), "moved", Http::CResponse::STATUS_COMPLETED, 200, "moved here"},
    };
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    std::vector<int> ids;
    // The ids are collected in table order, so ids[i] belongs to cases[i]. Only the hanging case
    // gets a timeout of 1 second; the others get 30, so that a slow machine does not turn them
    // into timeouts.
    for (const SCase& test : cases)
        ids.push_back(sender.AddRequest(Post(test.port, test.path, "[]", test.status == timedOut ? 1 : 30), &listener));
    ASSERT_TRUE(PollUntil(
        sender, [&] { return listener.heard.size() == std::size(cases); }, 120000));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const SCase& test = cases[i];
        SCOPED_TRACE(test.name);
        // Answers arrive in the order they finish, which differs from the table's, so each is
        // looked up by its id.
        const SHeardAnswer* heard = listener.Find(ids[i]);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->status, test.status);
        EXPECT_EQ(heard->code, test.code);
        if (test.body != nullptr)
        {
            EXPECT_EQ(heard->body, test.body);
        }
        // Holds for failed answers too: what is kept of an oversized body never passes the limit.
        EXPECT_LE(heard->body.size(), 16u << 20);
    }
}

// A backend that is down or failing fails every request the same way: one line per kind of
// failure, not one per request.
TEST(HttpCurlAsyncSender, EachKindOfFailedTransferIsLoggedOnceNotOnceARequest)
{
    ScriptedHttpServer server;
    ScriptedHttpServer::SReply hang;
    hang.hang = true;
    ScriptedHttpServer::SReply close;
    close.close = true;
    server.SetReply("/hang", hang);
    server.SetReply("/close", close);
    server.SetReply("/huge", ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json",
                                                                                  std::string((16u << 20) + 1, 'a'))));
    struct SCase
    {
        int port;
        const char* path;
        // Part of its one log line.
        const char* logged;
        // Only the hang is meant to time out: the others get time enough on a loaded machine.
        int timeoutSeconds;
    };
    const int closed = ClosedPort();
    // The numbers in brackets are libcurl's result codes: 7 for no connection, 28 for a timeout
    // and 52 for a connection closed without an answer.
    const SCase cases[] = {
        {closed, "refused", "(7)", 30},
        {server.Port(), "hang", "(28)", 1},
        {server.Port(), "close", "(52)", 30},
        {server.Port(), "huge", "size limit", 30},
    };
    LogCapture log;
    {
        // The sender lives in this inner block, so that anything it logs while ending is counted
        // below as well.
        Http::CHttpCurlAsyncSender sender;
        RecordingHttpListener listener;
        // Three rounds of four cases make 12 failed requests, of which only the first of each kind
        // may write a line.
        for (int round = 0; round < 3; ++round)
        {
            for (const SCase& test : cases)
                sender.AddRequest(Post(test.port, test.path, "[]", test.timeoutSeconds), &listener);
        }
        ASSERT_TRUE(PollUntil(
            sender, [&] { return listener.heard.size() == 3 * std::size(cases); }, 120000));
    }
    for (const SCase& test : cases)
    {
        int lines = 0;
        for (const std::string& message : log.Messages())
            lines += message.find(test.logged) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << test.path;
    }
    // The total rules out further lines that match none of the fragments: four cases, four lines.
    EXPECT_EQ(log.Messages().size(), std::size(cases));
}

// The request added first is made to finish last, so delivery by id and delivery by finish give
// different orders.
TEST(HttpCurlAsyncSender, DeliversInTheOrderRequestsFinishWithIdsCountingFromZero)
{
    ScriptedHttpServer server;
    // Held until the fast one is heard, not for a while: a loaded machine may take longer.
    ScriptedHttpServer::SReply slow = ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "text/plain", "slow"));
    slow.held = true;
    server.SetReply("/slow", slow);
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    // The long timeout keeps the held request alive while the other one runs; with a short one it
    // could fail before it is released.
    EXPECT_EQ(sender.AddRequest(Post(server.Port(), "slow", "[]", 120), &listener), 0);
    // The slow request has reached the server before the second is added, so both really are open
    // together.
    ASSERT_TRUE(server.WaitForRequests(1, 60000));
    EXPECT_EQ(sender.AddRequest(Post(server.Port(), "fast"), &listener), 1);
    // Only the fast answer can come here, since the slow one is not released until the next line.
    ASSERT_TRUE(PollUntil(sender, [&] { return !listener.heard.empty(); }));
    server.ReleaseHeld();
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 2; }));
    EXPECT_EQ(listener.heard[0].id, 1);
    EXPECT_EQ(listener.heard[1].id, 0);
    EXPECT_EQ(listener.heard[1].body, "slow");
}

// Covers the three ways a request can have no listener: none given, the listener unregistered, or
// the single request unregistered by its id.
TEST(HttpCurlAsyncSender, UnheardRequestsStillRunAndTheirAnswersAreDropped)
{
    ScriptedHttpServer server;
    server.SetDefaultReply(ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", "[]"), 100));
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener heard;
    RecordingHttpListener unregisteredByListener;
    RecordingHttpListener unregisteredById;
    sender.AddRequest(Post(server.Port(), "nobody"), nullptr);
    sender.AddRequest(Post(server.Port(), "by-listener"), &unregisteredByListener);
    sender.AddRequest(Post(server.Port(), "by-listener-too"), &unregisteredByListener);
    const int byId = sender.AddRequest(Post(server.Port(), "by-id"), &unregisteredById);
    const int kept = sender.AddRequest(Post(server.Port(), "kept"), &heard);
    // By pointer, both requests of this listener lose it at once; by id, as in the next line, only
    // that one request does.
    sender.UnregisterResponseListener(&unregisteredByListener);
    sender.UnregisterResponseListener(byId);

    ASSERT_TRUE(PollUntil(sender, [&] { return heard.heard.size() == 1; }));
    // All five reach the server, which shows that unregistering drops the answer and does not
    // cancel the transfer.
    ASSERT_TRUE(server.WaitForRequests(5, 60000));
    // The others finished too; one more poll delivers nothing.
    ASSERT_TRUE(Http::CHttpCurlAsyncSender::WaitForTransfers());
    sender.Poll();
    // The id proves that the one answer heard belongs to the request that kept its listener.
    EXPECT_EQ(heard.heard[0].id, kept);
    EXPECT_TRUE(unregisteredByListener.heard.empty());
    EXPECT_TRUE(unregisteredById.heard.empty());
}

// Leaving with transfers in flight ends them where they are: the four running are cancelled, the
// two queued never sent, and nobody hears of them. The requests' long timeout is the test's cap:
// a sender that waited for it would also send the queued two once the running ones gave up.
TEST(HttpCurlAsyncSender, DestructionCancelsRunningAndQueuedRequestsUnheard)
{
    ScriptedHttpServer server;
    ScriptedHttpServer::SReply hang;
    hang.hang = true;
    server.SetDefaultReply(hang);
    RecordingHttpListener listener;
    LogCapture log(CLog::LEVEL_INFO);
    {
        Http::CHttpCurlAsyncSender sender;
        // Six requests are more than the workers can take, so two stay queued once each worker has
        // one that hangs.
        for (int i = 0; i < 6; ++i)
            sender.AddRequest(Post(server.Port(), "held" + std::to_string(i), "[]", 120), &listener);
        ASSERT_TRUE(server.WaitForRequests(Http::CHttpCurlAsyncSender::WORKER_COUNT, 60000));
    }
    // Had the destructor let the queue run on, the server would have seen more requests than there
    // are workers.
    EXPECT_EQ(server.Received().size(), static_cast<size_t>(Http::CHttpCurlAsyncSender::WORKER_COUNT));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(Http::CHttpCurlAsyncSender::GetTransfersInFlight(), 0);
    // The count in the line covers both groups: four running and two queued.
    EXPECT_TRUE(log.Contains("6 transfers cancelled")) << (log.Messages().empty() ? "" : log.Messages().back());
}

namespace
{
// The callback is a plain function without state of its own, so its count is kept here and the
// test sets it back to 0. It answers false, false, then true.
int abandonAsked = 0;
bool AbandonOnThirdAsk() { return ++abandonAsked >= 3; }

// The network counts as unreachable while it lives.
struct SOffline
{
    // The setting is shared by the whole process. The destructor turns it back on even when an
    // ASSERT leaves the test early, or later tests would run offline.
    SOffline() { Network::SetReachabilitySetting(false); }
    ~SOffline() { Network::SetReachabilitySetting(true); }
};
} // namespace

// A quit during the frame's wait for the network ends the wait with the transfer still running.
TEST(HttpCurlAsyncSender, AWaitForTransfersEndsWhenAskedToGiveUp)
{
    ScriptedHttpServer server;
    ScriptedHttpServer::SReply hang;
    hang.hang = true;
    server.SetDefaultReply(hang);
    Http::CHttpCurlAsyncSender sender;
    sender.AddRequest(Post(server.Port(), "held", "[]", 120), nullptr);
    ASSERT_TRUE(server.WaitForRequests(1, 60000));
    abandonAsked = 0;
    // True is returned although a transfer still runs, so the result alone does not mean that all
    // are done; GetTransfersInFlight on the next line shows the one left.
    EXPECT_TRUE(Http::CHttpCurlAsyncSender::WaitForTransfers(&AbandonOnThirdAsk));
    EXPECT_EQ(Http::CHttpCurlAsyncSender::GetTransfersInFlight(), 1);
}

// Offline nothing leaves: posts and downloads fail at the next poll, logged once, and the peer
// hears of none; back online the next request goes out.
TEST(HttpCurlAsyncSender, OfflineNothingIsSentAndEachRequestFailsAtTheNextPoll)
{
    ScriptedHttpServer server;
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    LogCapture log(CLog::LEVEL_INFO);
    {
        SOffline offline;
        sender.AddRequest(Post(server.Port(), "rpc"), &listener);
        sender.AddRequest(MakeRequest(Http::PACKET_TYPE_GET, server.Port(), "levels.json", ""), &listener);
        sender.AddRequest(Post(server.Port(), "unheard"), nullptr);
        // Requests added offline are never counted as transfers, so a wait for transfers would not
        // be kept up by them.
        EXPECT_EQ(Http::CHttpCurlAsyncSender::GetTransfersInFlight(), 0);
        // This poll is made while still offline: it delivers the failures of the two requests with
        // a listener, and the third has nobody to tell.
        sender.Poll();
    }
    ASSERT_EQ(listener.heard.size(), 2u);
    for (const SHeardAnswer& heard : listener.heard)
        EXPECT_EQ(heard.status, Http::CResponse::STATUS_FAILED);
    sender.AddRequest(Post(server.Port(), "online"), &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 3; }));
    const std::vector<ScriptedHttpServer::SReceived> received = server.Received();
    // Three requests were added offline and one online, and the server saw only the last. None of
    // the earlier ones was kept back to be sent later.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, "/online");
    int notSent = 0;
    for (const std::string& message : log.Messages())
        notSent += message.find("not sent") != std::string::npos ? 1 : 0;
    // Counted over all three offline requests: they share a single line.
    EXPECT_EQ(notSent, 1);
}

// A peer that cannot read gzip bodies is asked again at once with a plain one, and gets plain
// ones from then on; that is logged once for it. An answer that is no refusal is heard as it
// is, and the transport logs nothing about it: judging it is the client's.
TEST(HttpCurlAsyncSender, APeerThatRefusesGzipBodiesGetsThemPlainFromThenOn)
{
    // In JSON-RPC, -32700 is the code for a body that could not be parsed, which is how a peer
    // that knows no gzip may answer. Its id is null, as the request's id could not be read.
    const std::string parseError = "{\"jsonrpc\":\"2.0\",\"error\":{\"code\":-32700,\"message\":\"Parse error\"},"
                                   "\"id\":null}";
    struct SCase
    {
        const char* name;
        // The raw answer the server gives to a gzip body; a plain body gets the normal "[1]".
        std::string toGzip;
        bool refusal;
        // The code the listener hears for its first request: after a refusal, that of the repeated
        // request and not of the refusal.
        int code;
    };
    const SCase cases[] = {
        {"400", ScriptedHttpServer::Answer(400, "text/plain", "unreadable body"), true, 200},
        {"415", ScriptedHttpServer::Answer(415, "text/plain", "unsupported encoding"), true, 200},
        {"parse error", ScriptedHttpServer::Answer(200, "application/json", parseError), true, 200},
        {"parse error in an array", ScriptedHttpServer::Answer(200, "application/json", "[" + parseError + "]"), true,
         200},
        {"500 is no refusal", ScriptedHttpServer::Answer(500, "text/plain", "down"), false, 500},
        {"HTML page", ScriptedHttpServer::Answer(200, "text/html", "<html><body>Sign in</body></html>"), false, 200},
        {"garbage", ScriptedHttpServer::Answer(200, "application/json", "\x01\xfe{garbage"), false, 200},
    };
    const std::string body = "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"m\"}]";
    LogCapture log;
    // One sender serves all the cases, while each case starts a server of its own. A refusal by
    // one peer must not make the next peer get plain bodies, which the first request of each case
    // shows.
    Http::CHttpCurlAsyncSender sender;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        ScriptedHttpServer server;
        ScriptedHttpServer::SReply reply =
            ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", "[1]"));
        reply.rawToGzip = test.toGzip;
        server.SetDefaultReply(reply);
        RecordingHttpListener listener;
        // The log covers all cases, so the lines of this one are counted from here.
        const size_t linesBefore = log.Messages().size();
        // Two requests one after the other. After a refusal the server sees three: gzip, the same
        // one plain, then the second plain from the start. Without a refusal it sees two, both
        // gzip.
        for (int i = 0; i < 2; ++i)
        {
            sender.AddRequest(MakeRequest(Http::PACKET_TYPE_POST, server.Port(), "rpc", body, true), &listener);
            ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == static_cast<size_t>(i + 1); }));
        }
        const std::vector<ScriptedHttpServer::SReceived> received = server.Received();
        if (test.refusal)
        {
            ASSERT_EQ(received.size(), 3u);
            EXPECT_EQ(received[0].Values("Content-Encoding"), std::vector<std::string>{"gzip"});
            for (size_t i = 1; i < received.size(); ++i)
            {
                EXPECT_TRUE(received[i].Values("Content-Encoding").empty()) << i;
                EXPECT_EQ(received[i].body, body) << i;
            }
            // The refusal itself is never heard: both requests end with the answer to the plain
            // body.
            for (const SHeardAnswer& heard : listener.heard)
            {
                EXPECT_EQ(heard.code, 200);
                EXPECT_EQ(heard.body, "[1]");
            }
        }
        else
        {
            ASSERT_EQ(received.size(), 2u);
            for (const ScriptedHttpServer::SReceived& sent : received)
                EXPECT_EQ(sent.Values("Content-Encoding"), std::vector<std::string>{"gzip"});
            EXPECT_EQ(listener.heard[0].code, test.code);
        }
        const std::string peer = "127.0.0.1:" + std::to_string(server.Port()) + " refused a gzip";
        int lines = 0;
        for (const std::string& message : log.Messages())
            lines += message.find(peer) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, test.refusal ? 1 : 0);
        // Counts every line of this case, so that a "500" or an unreadable body leaves no line of
        // the transport's at all.
        EXPECT_EQ(log.Messages().size() - linesBefore, test.refusal ? 1u : 0u)
            << ::testing::PrintToString(log.Messages());
    }
}

// Shows both sides of the limit: four transfers do run at once, and the fifth still gets its turn
// when a worker is free.
TEST(HttpCurlAsyncSender, FiveRequestsShareTheFourWorkers)
{
    ScriptedHttpServer server;
    // Held until four have arrived, so that all four are open at once however slowly they come.
    ScriptedHttpServer::SReply held =
        ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", "[]"));
    held.held = true;
    server.SetDefaultReply(held);
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    for (int i = 0; i < 5; ++i)
        sender.AddRequest(Post(server.Port(), "work", "[]", 120), &listener);
    ASSERT_TRUE(server.WaitForRequests(Http::CHttpCurlAsyncSender::WORKER_COUNT, 60000));
    server.ReleaseHeld();
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 5; }));
    // An exact match is possible because four were open together before the release; a fifth
    // connection at that time would make it larger.
    EXPECT_EQ(server.MaxConcurrentConnections(), Http::CHttpCurlAsyncSender::WORKER_COUNT);
}

// What unattended runs rely on: once the wait ends, one poll delivers every answer.
TEST(HttpCurlAsyncSender, WaitingForTransfersLeavesEveryAnswerForTheNextPoll)
{
    ScriptedHttpServer server;
    // Held while the test looks at the transfers in flight; they still take a while once let go.
    ScriptedHttpServer::SReply held =
        ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", "[]"), 200);
    held.held = true;
    server.SetDefaultReply(held);
    Http::CHttpCurlAsyncSender sender;
    // A second sender, because counting and waiting are static and cover the transfers of all
    // senders.
    Http::CHttpCurlAsyncSender other;
    RecordingHttpListener listener;
    for (int i = 0; i < 6; ++i)
        sender.AddRequest(Post(server.Port(), "work"), &listener);
    other.AddRequest(Post(ClosedPort(), "refused"), &listener);
    EXPECT_GT(Http::CHttpCurlAsyncSender::GetTransfersInFlight(), 0);
    server.ReleaseHeld();
    // The wait itself calls no listener. Answers stay with their sender until it is polled.
    ASSERT_TRUE(Http::CHttpCurlAsyncSender::WaitForTransfers());
    EXPECT_EQ(Http::CHttpCurlAsyncSender::GetTransfersInFlight(), 0);
    // Each sender delivers only its own answers, so both are polled: six from the first and one
    // refused from the second make 7.
    sender.Poll();
    other.Poll();
    EXPECT_EQ(listener.heard.size(), 7u);
}

// A listener that adds a request from inside its callback changes the sender's state in the middle
// of Poll; the new request has to be taken up and answered like any other.
TEST(HttpCurlAsyncSender, ListenersMayQueueRequestsDuringThePoll)
{
    ScriptedHttpServer server;
    Http::CHttpCurlAsyncSender sender;
    struct FollowUp : public Http::IResponseListener
    {
        Http::CHttpCurlAsyncSender* sender = nullptr;
        int port = 0;
        int heard = 0;
        void OnResponse(const Http::CRequest&, const Http::CResponse&, int) override
        {
            // Only the first answer leads to another request; without the count the chain would
            // never end.
            if (++heard == 1)
                sender->AddRequest(Post(port, "second"), this);
        }
    } listener;
    listener.sender = &sender;
    listener.port = server.Port();
    sender.AddRequest(Post(server.Port(), "first"), &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard == 2; }));
}

// True when one logged line names the peer and holds the fragment: a refusal must say which
// check failed, and for which host.
bool LoggedForPeer(const LogCapture& log, int port, const std::string& fragment)
{
    // The space after the port keeps a port from matching a longer one that starts with the same
    // digits, such as 4433 and 44330.
    const std::string peer = "127.0.0.1:" + std::to_string(port) + " ";
    for (const std::string& message : log.Messages())
    {
        // Both parts have to be in the same line; a peer named in one and a reason in another
        // would not do.
        if (message.find(peer) != std::string::npos && message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

// Joins the captured lines into one text, shown when an expectation about the log fails.
std::string Logged(const LogCapture& log)
{
    std::string all;
    for (const std::string& message : log.Messages())
        all += message + "\n";
    return all;
}

// With no trust set up for the peer, the transfer has to end during the TLS handshake, before the
// path with its session or the body is sent.
TEST(HttpCurlAsyncSender, RefusesAPeerWithASelfSignedCertificate)
{
    SelfSignedTlsServer server;
    // Port 0 means that the server did not start, and then nothing below would test the
    // certificate.
    ASSERT_NE(server.Port(), 0);
    LogCapture log;
    Http::CHttpCurlAsyncSender sender;
    RecordingHttpListener listener;
    // Time enough for loading the system's certificates on a loaded machine: only a refusal ends it.
    sender.AddRequest(MakeRequest(Http::PACKET_TYPE_POST, server.Port(), "rpc?_session=secret", "[]", false, 30, true),
                      &listener);
    ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 1; }));
    EXPECT_EQ(listener.heard[0].status, Http::CResponse::STATUS_FAILED);
    EXPECT_EQ(listener.heard[0].code, 0);
    // One connection and no completed handshake: the sender did reach the server and broke off
    // because of the certificate, not for want of a connection.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(server.CompletedHandshakes(), 0);
    EXPECT_TRUE(LoggedForPeer(log, server.Port(), "self-signed certificate")) << Logged(log);
    // The path carries "secret" as its session, and the line about the refusal must name the peer
    // without it.
    EXPECT_FALSE(log.Contains("secret")) << Logged(log);
}

// A private CA is trusted through the CA setting or libcurl's environment variables, without the
// system's store; the peer's host name is checked all the same, against the name the CA issued.
TEST(HttpCurlAsyncSender, TrustsAPrivateCaFromTheSettingOrTheEnvironmentAndStillChecksTheHostName)
{
    enum ETrust
    {
        TRUST_NONE,
        TRUST_SETTING,
        TRUST_SSL_CERT_FILE,
        TRUST_CURL_CA_BUNDLE,
        TRUST_SSL_CERT_DIR,
    };
    struct SCase
    {
        const char* name;
        const char* issuedFor;
        ETrust trust;
        bool reached;
        // What the log says of a refusal, beside the peer.
        const char* logged;
    };
    // Part of the message for a wrong name. It quotes the address asked for, not the name in the
    // certificate.
    const char* const wrongHost = "target host name '127.0.0.1'";
    const SCase cases[] = {
        {"CA file setting", "127.0.0.1", TRUST_SETTING, true, nullptr},
        {"SSL_CERT_FILE", "127.0.0.1", TRUST_SSL_CERT_FILE, true, nullptr},
        {"CURL_CA_BUNDLE", "127.0.0.1", TRUST_CURL_CA_BUNDLE, true, nullptr},
        {"SSL_CERT_DIR", "127.0.0.1", TRUST_SSL_CERT_DIR, true, nullptr},
        {"CA not trusted", "127.0.0.1", TRUST_NONE, false, "unable to get local issuer certificate"},
        {"trusted CA, certificate for another host", "backend.example", TRUST_SETTING, false, wrongHost},
        {"trusted CA through the environment, certificate for another address", "127.0.0.2", TRUST_SSL_CERT_FILE, false,
         wrongHost},
    };
    const char* const variables[] = {"SSL_CERT_FILE", "CURL_CA_BUNDLE", "SSL_CERT_DIR"};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Declared before the server and the sender, so the folder with the CA file is removed
        // only after both have ended.
        TempFolder folder;
        const std::string caFile = folder.Path() + "ca.pem";
        SelfSignedTlsServer server(caFile, test.issuedFor);
        ASSERT_NE(server.Port(), 0);
        // Clears what the machine or an earlier case has set; otherwise a case could pass through
        // a variable it does not mean to test.
        for (const char* variable : variables)
            unsetenv(variable);
        if (test.trust == TRUST_SSL_CERT_FILE)
            setenv("SSL_CERT_FILE", caFile.c_str(), 1);
        if (test.trust == TRUST_CURL_CA_BUNDLE)
            setenv("CURL_CA_BUNDLE", caFile.c_str(), 1);
        if (test.trust == TRUST_SSL_CERT_DIR)
        {
            // The hashed copy is put beside ca.pem in the same folder. OpenSSL finds it by its
            // name and does not look at the other file.
            const std::string hashed = HashedCaFolder(caFile, folder.Path());
            ASSERT_FALSE(hashed.empty());
            setenv("SSL_CERT_DIR", hashed.c_str(), 1);
        }
        // The environment is read as the sender starts.
        Http::CHttpCurlAsyncSender sender;
        // Cleared before the first request, so a transfer that succeeds proves that the sender
        // kept what it read at its start. Nothing is left for later tests either.
        for (const char* variable : variables)
            unsetenv(variable);
        // Unlike the environment, the setting is given to a sender that already exists, but before
        // its first request.
        if (test.trust == TRUST_SETTING)
            sender.SetCaFile(caFile);
        RecordingHttpListener listener;
        LogCapture log;
        sender.AddRequest(MakeRequest(Http::PACKET_TYPE_POST, server.Port(), "rpc", "[]", false, 30, true), &listener);
        ASSERT_TRUE(PollUntil(sender, [&] { return listener.heard.size() == 1; }));
        EXPECT_EQ(listener.heard[0].status,
                  test.reached ? Http::CResponse::STATUS_COMPLETED : Http::CResponse::STATUS_FAILED);
        // A refused peer leaves no trace of an answer: code 0 and an empty body, where a reached
        // one gives 200 and "[]".
        EXPECT_EQ(listener.heard[0].code, test.reached ? 200 : 0);
        EXPECT_EQ(listener.heard[0].body, test.reached ? "[]" : "");
        // A refusal must name its reason together with the peer, and a transfer that succeeds must
        // log nothing.
        if (test.logged != nullptr)
            EXPECT_TRUE(LoggedForPeer(log, server.Port(), test.logged)) << Logged(log);
        else
            EXPECT_TRUE(log.Messages().empty()) << Logged(log);
    }
}
