#include "app/HttpFileDownloader.h"

#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"
#include "gametest/PictureServer.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "jsonrpctest/TransportPolling.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
struct SSplitCase
{
    const char* url;
    bool accepted;
    bool https;
    const char* host;
    int port;
    const char* path;
};

const SSplitCase SPLIT_CASES[] = {
    {"http://example.org/a/b.jpg", true, false, "example.org", 80, "a/b.jpg"},
    {"https://example.org/pic?size=large#top", true, true, "example.org", 443, "pic?size=large"},
    {"HTTPS://cdn.example.org:8443/p.jpg", true, true, "cdn.example.org", 8443, "p.jpg"},
    {"http://127.0.0.1:8080/", true, false, "127.0.0.1", 8080, ""},
    {"http://example.org", false, false, "", 0, ""},
    {"http://example.org?x=/y", false, false, "", 0, ""},
    {"ftp://example.org/a", false, false, "", 0, ""},
    {"file:///etc/passwd", false, false, "", 0, ""},
    {"//example.org/a", false, false, "", 0, ""},
    {"x", false, false, "", 0, ""},
    {"", false, false, "", 0, ""},
    {"http://user:secret@example.org/a", false, false, "", 0, ""},
    {"http://[::1]/a", false, false, "", 0, ""},
    {"http://example.org:0/a", false, false, "", 0, ""},
    {"http://example.org:65536/a", false, false, "", 0, ""},
    {"http://example.org:80x/a", false, false, "", 0, ""},
    {"http://example.org:/a", false, false, "", 0, ""},
    {"http://example.org/a b", false, false, "", 0, ""},
    {"http://example.org/a\r\nX: y", false, false, "", 0, ""},
};

class DownloadRecorder
{
public:
    HttpFileDownloader::FAction Success()
    {
        return [this] { ++successes; };
    }
    HttpFileDownloader::FAction Failure()
    {
        return [this] { ++failures; };
    }
    bool Heard() const { return successes + failures > 0; }

    int successes = 0;
    int failures = 0;
};

// A transport that takes no request.
class RefusingHttpSender : public CapturingHttpSender
{
public:
    int AddRequest(Http::CRequest* request, Http::IResponseListener*) override
    {
        delete request;
        return -1;
    }
};
} // namespace

TEST(HttpFileDownloader, SplitsOnlyPlainHttpAndHttpsFileAddresses)
{
    for (const SSplitCase& split : SPLIT_CASES)
    {
        SCOPED_TRACE(split.url);
        HttpFileDownloader::SUrlParts parts;
        ASSERT_EQ(split.accepted, HttpFileDownloader::SplitUrl(split.url, parts));
        if (!split.accepted)
            continue;
        EXPECT_EQ(split.https, parts.https);
        EXPECT_EQ(split.host, parts.host);
        EXPECT_EQ(split.port, parts.port);
        EXPECT_EQ(split.path, parts.path);
    }
}

TEST(HttpFileDownloader, HttpsIsRequestedOverTlsAndRefusedAddressesStartNothingAndFail)
{
    CapturingHttpSender sender;
    DownloadRecorder recorder;
    TempFolder folder;
    {
        HttpFileDownloader download(sender);
        download("https://example.org/p.jpg", folder.Path() + "p.jpg", recorder.Success(), recorder.Failure());
        ASSERT_EQ(1u, sender.sent.size());
        const Http::CRequest& request = *sender.sent[0].request;
        EXPECT_TRUE(request.IsHttps());
        EXPECT_EQ(443, request.GetHeader().GetPort());
        EXPECT_EQ("example.org", request.GetHeader().GetHost());
        EXPECT_EQ("p.jpg", request.GetHeader().GetPath());

        LogCapture log;
        download("http://user:token123@example.org/p.jpg", folder.Path() + "q.jpg", recorder.Success(),
                 recorder.Failure());
        download("gopher://example.org/p.jpg", folder.Path() + "q.jpg", recorder.Success(), recorder.Failure());
        EXPECT_EQ(1u, sender.sent.size());
        // Whoever waits for the picture hears that none is coming.
        EXPECT_EQ(2, recorder.failures);
        EXPECT_EQ(0, recorder.successes);
        EXPECT_EQ(2u, log.Messages().size());
        EXPECT_FALSE(log.Contains("token123"));
        EXPECT_EQ(1u, download.GetPendingCount());
    }
    // Destroyed with a download pending: no answer may reach it afterwards.
    EXPECT_EQ(1, sender.unregistered);
    EXPECT_EQ(nullptr, sender.sent[0].listener);

    // A transport that refuses the request fails the download as well.
    RefusingHttpSender refusing;
    HttpFileDownloader download(refusing);
    DownloadRecorder refused;
    LogCapture log;
    download("http://example.org/p.jpg", folder.Path() + "r.jpg", refused.Success(), refused.Failure());
    EXPECT_EQ(1, refused.failures);
    EXPECT_EQ(0, refused.successes);
    EXPECT_EQ(0u, download.GetPendingCount());
}

TEST(HttpFileDownloader, OnlyACompleteStatus200AnswerWritesTheFile)
{
    CapturingHttpSender sender;
    HttpFileDownloader download(sender);
    TempFolder folder;
    const std::string path = folder.Path() + "p.jpg";
    DownloadRecorder recorder;
    download("http://example.org/p.jpg", path, recorder.Success(), recorder.Failure());
    sender.Answer(0, Http::CResponse::STATUS_FAILED, "", "partial");
    EXPECT_EQ(1, recorder.failures);
    EXPECT_FALSE(std::filesystem::exists(path));

    download("http://example.org/p.jpg", path, recorder.Success(), recorder.Failure());
    sender.Answer(1, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "picture bytes");
    EXPECT_EQ(1, recorder.successes);
    EXPECT_EQ("picture bytes", ReadAll(path));
    // A second answer to a forgotten request is ignored.
    sender.Answer(1, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "again");
    EXPECT_EQ(1, recorder.successes);
    EXPECT_EQ(0u, download.GetPendingCount());

    // Into a folder that does not exist: the failure action.
    download("http://example.org/p.jpg", folder.Path() + "none/p.jpg", recorder.Success(), recorder.Failure());
    LogCapture log;
    sender.Answer(2, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "bytes");
    EXPECT_EQ(2, recorder.failures);
}

namespace
{
class LoopbackDownload : public ::testing::Test
{
protected:
    std::string Script() const { return TestDataPath("portraits/portrait_server.py"); }
    std::string Root() const { return TestDataPath("portraits"); }

    // Runs one download to its end; false when no action ran in time.
    bool Fetch(HttpFileDownloader& download, Http::CHttpCurlAsyncSender& sender, const std::string& url,
               DownloadRecorder& recorder)
    {
        download(url, path, recorder.Success(), recorder.Failure());
        return PollUntil(
            sender, [&] { return recorder.Heard(); }, 60000);
    }

    TempFolder folder;
    std::string path = folder.Path() + "picture.jpg";
};
} // namespace

TEST_F(LoopbackDownload, PicturesArriveAndFailedAnswersLeaveNoFile)
{
    PictureServer server(GRELL_PYTHON, Script(), Root());
    ASSERT_NE(0, server.Port());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    Http::CHttpCurlAsyncSender sender;
    HttpFileDownloader download(sender);
    // Short, so that the slow answer ends the transfer; the others may take what a busy
    // machine needs.
    HttpFileDownloader impatient(sender, 1);
    LogCapture log;

    DownloadRecorder picture;
    ASSERT_TRUE(Fetch(download, sender, base + "/pictures/opaque_rgb.jpg", picture));
    EXPECT_EQ(1, picture.successes);
    EXPECT_EQ(ReadAll(TestDataPath("portraits/opaque_rgb.jpg")), ReadAll(path));
    std::filesystem::remove(path);

    struct SFailure
    {
        const char* what;
        const char* target;
        bool late;
    };
    const SFailure failures[] = {
        {"not found", "/missing", false},
        {"slower than the timeout", "/slow", true},
        {"over the size limit", "/big", false},
        {"a redirect loop", "/loop", false},
    };
    for (const SFailure& failure : failures)
    {
        SCOPED_TRACE(failure.what);
        DownloadRecorder recorder;
        ASSERT_TRUE(Fetch(failure.late ? impatient : download, sender, base + failure.target, recorder));
        EXPECT_EQ(1, recorder.failures);
        EXPECT_EQ(0, recorder.successes);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(LoopbackDownload, TlsServerIsTrustedOnlyWhenItsCertificateIsNamed)
{
    PictureServer server(GRELL_PYTHON, Script(), Root(), TestDataPath("portraits/server_cert.pem"),
                         TestDataPath("portraits/server_key.pem"));
    ASSERT_NE(0, server.Port());
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/pictures/opaque_rgb.jpg";
    LogCapture log;
    {
        Http::CHttpCurlAsyncSender sender;
        HttpFileDownloader download(sender);
        DownloadRecorder untrusted;
        ASSERT_TRUE(Fetch(download, sender, url, untrusted));
        EXPECT_EQ(1, untrusted.failures);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The same server asked in plain HTTP gets no picture either.
        DownloadRecorder plain;
        ASSERT_TRUE(
            Fetch(download, sender, "http://127.0.0.1:" + std::to_string(server.Port()) + "/pictures/x.jpg", plain));
        EXPECT_EQ(1, plain.failures);
    }
    Http::CHttpCurlAsyncSender sender;
    sender.SetCaFile(TestDataPath("portraits/server_cert.pem"));
    HttpFileDownloader download(sender);
    DownloadRecorder trusted;
    ASSERT_TRUE(Fetch(download, sender, url, trusted));
    EXPECT_EQ(1, trusted.successes);
    EXPECT_EQ(ReadAll(TestDataPath("portraits/opaque_rgb.jpg")), ReadAll(path));
}

// The answers past the limit never end on their own: only a download that stops at the limit
// hears of them, long before its timeout.
TEST_F(LoopbackDownload, AnswersPastTheLimitAndUnreachableAddressesFailOnceAndOneAtTheLimitIsWritten)
{
    const std::string over(HttpFileDownloader::MAX_FILE_BYTES + 1, 'o');
    const std::string at(HttpFileDownloader::MAX_FILE_BYTES, 'a');
    // Its last byte never comes: only the announced length tells that it is too large.
    std::string announced = ScriptedHttpServer::Answer(200, "image/jpeg", over);
    announced.pop_back();
    struct SCase
    {
        const char* name;
        const char* target;
        std::string raw;
        bool holdOpen;
        // The file written, or null for a failure.
        const std::string* written;
    };
    const SCase cases[] = {
        {"announced past the limit", "/over", announced, true, nullptr},
        {"chunked past the limit", "/overchunked", ScriptedHttpServer::ChunkedAnswer(over, 16384, false), true,
         nullptr},
        {"announced at the limit", "/at", ScriptedHttpServer::Answer(200, "image/jpeg", at), false, &at},
        {"chunked at the limit", "/atchunked", ScriptedHttpServer::ChunkedAnswer(at, 16384), false, &at},
    };
    ScriptedHttpServer server;
    for (const SCase& test : cases)
    {
        ScriptedHttpServer::SReply reply = ScriptedHttpServer::Reply(test.raw);
        reply.holdOpen = test.holdOpen;
        server.SetReply(test.target, reply);
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    Http::CHttpCurlAsyncSender sender;
    HttpFileDownloader download(sender);
    LogCapture log;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(path);
        DownloadRecorder recorder;
        ASSERT_TRUE(Fetch(download, sender, base + test.target, recorder));
        EXPECT_EQ(test.written != nullptr ? 1 : 0, recorder.successes);
        EXPECT_EQ(test.written != nullptr ? 0 : 1, recorder.failures);
        if (test.written != nullptr)
        {
            EXPECT_TRUE(ReadAll(path) == *test.written);
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }

    std::filesystem::remove(path);
    DownloadRecorder unreachable;
    ASSERT_TRUE(Fetch(download, sender,
                      "http://127.0.0.1:" + std::to_string(ScriptedHttpServer::ClosedPort()) + "/p.jpg", unreachable));
    // Once, and no second time on a later poll.
    sender.Poll();
    EXPECT_EQ(1, unreachable.failures);
    EXPECT_EQ(0, unreachable.successes);
    EXPECT_FALSE(std::filesystem::exists(path));
}
