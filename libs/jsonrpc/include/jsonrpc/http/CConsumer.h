#pragma once
// One worker of the HTTP transport: takes requests from the queue and performs each with a
// libcurl handle of its own, until it takes the entry that tells it to stop. A transfer runs in
// a multi handle of the worker's, so that the sender can wake it to end at once.

#include "jsonrpc/async/IJob.h"
#include "jsonrpc/http/CHeaderFields.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Http
{
class CHttpCurlAsyncSender;
class CRequest;
class CRequestQueue;

class CConsumer : public Async::IJob
{
public:
    // The most an answer may bring, decoded; a larger one fails its transfer.
    static constexpr size_t MAX_ANSWER_BYTES = 16u << 20;
    // The most header text one transfer may bring, redirects included.
    static constexpr size_t MAX_HEADER_BYTES = 256u << 10;

    CConsumer(CRequestQueue& queue, CHttpCurlAsyncSender& sender);
    ~CConsumer() override;
    CConsumer(const CConsumer&) = delete;
    CConsumer& operator=(const CConsumer&) = delete;

    void Process() override;
    // Any thread: ends the wait of the transfer running, which then sees that the sender stops.
    void Wake();

private:
    void ProcessRequest(CRequest* request, int id);
    // One attempt; fills received, fields and failureText. Returns libcurl's result.
    int Perform(const CRequest& request, bool gzip, long& statusCode);
    // Whether a gzip body was refused: 400, 415, or a JSON-RPC parse error in the answer.
    bool RefusedGzip(int result, long statusCode) const;
    void Reset();

    static size_t ReadCallback(char* buffer, size_t size, size_t count, void* consumer);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* consumer);
    static size_t HeaderCallback(char* line, size_t size, size_t count, void* consumer);

    CRequestQueue& queue;
    struct
    {
        const char* data;
        size_t position;
        size_t length;
    } upload;
    std::vector<char> received;
    // The most this request's answer may bring: its own limit or MAX_ANSWER_BYTES.
    size_t answerLimit;
    size_t headerBytes;
    // Set when the answer passed one of the limits above.
    bool tooLarge;
    CHeaderFields fields;
    // libcurl's own account of the last attempt's failure, which names the check that failed
    // (the peer's certificate, its host name, ...); empty after a success.
    std::string failureText;
    CHttpCurlAsyncSender& sender;
    // libcurl's multi handle (CURLM), kept for the worker's life.
    void* multi;
};
} // namespace Http
