#include "jsonrpc/http/CConsumer.h"

#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpc/http/CCoDecZlib.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/http/CRequest.h"
#include "jsonrpc/http/CRequestQueue.h"
#include "jsonrpc/http/CResponse.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

namespace Http
{
namespace
{
const char USER_AGENT[] = "brovask/1.0";
// Header lines and addresses are formatted into buffers of this size; longer ones are cut.
const int LINE_BUFFER_SIZE = 1024;
// Enough to follow a moved backend, never a loop.
const long MAX_REDIRECTS = 10;

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The fields the transport writes itself are not repeated from the request's own fields.
bool IsWrittenByTransport(const std::string& name)
{
    static const char* const written[] = {"User-Agent", "Content-Type", "Content-Encoding", "Expect"};
    for (const char* field : written)
    {
        if (strcasecmp(name.c_str(), field) == 0)
            return true;
    }
    return false;
}

curl_slist* AddLine(curl_slist* lines, const char* name, const char* value)
{
    char line[LINE_BUFFER_SIZE];
    std::snprintf(line, sizeof(line), "%s: %s", name, value);
    curl_slist* grown = curl_slist_append(lines, line);
    return grown != nullptr ? grown : lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// libcurl's error texts name hosts, not addresses; should one ever quote an address, its query
// (which may carry a session key) is left out.
std::string WithoutQueries(const char* text)
{
    std::string kept;
    for (const char* c = text; *c != '\0'; ++c)
    {
        kept += *c;
        if (*c != '?')
            continue;
        kept += "...";
        while (c[1] != '\0' && !IsBlank(c[1]) && c[1] != '\'' && c[1] != '"')
            ++c;
    }
    return kept;
}

// JSON-RPC's code for a body that is no JSON text.
const long long JSON_RPC_PARSE_ERROR = -32700;
// The longest answer read for a parse error: such an answer is one short error object.
const size_t PARSE_ERROR_ANSWER_BYTES = 4096;
// The longest a transfer sleeps between looks at the sender; a wake-up ends the sleep earlier.
const int POLL_MS = 1000;

// Runs the transfer in the worker's multi handle until it ends, or until the sender stops,
// which ends it at once with CURLE_ABORTED_BY_CALLBACK.
CURLcode PerformInMulti(CURLM* multi, CURL* curl, const CHttpCurlAsyncSender& sender)
{
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_FAILED_INIT;
    for (;;)
    {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        bool done = false;
        int left = 0;
        for (CURLMsg* message = curl_multi_info_read(multi, &left); message != nullptr;
             message = curl_multi_info_read(multi, &left))
        {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            {
                result = message->data.result;
                done = true;
            }
        }
        if (done || running == 0)
            break;
        if (sender.IsStopping())
        {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, POLL_MS, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    return result;
}
} // namespace

CConsumer::CConsumer(CRequestQueue& queue, CHttpCurlAsyncSender& sender)
    : queue(queue)
    , upload{nullptr, 0, 0}
    , answerLimit(MAX_ANSWER_BYTES)
    , headerBytes(0)
    , tooLarge(false)
    , sender(sender)
    , multi(curl_multi_init())
{
}

CConsumer::~CConsumer()
{
    if (multi != nullptr)
        curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void CConsumer::Process()
{
    for (CRequestQueue::SEntry entry = queue.Pop(); entry.request != nullptr; entry = queue.Pop())
        ProcessRequest(entry.request, entry.id);
}

void CConsumer::Wake()
{
    if (multi != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void CConsumer::Reset()
{
    upload = {nullptr, 0, 0};
    received = std::vector<char>();
    answerLimit = MAX_ANSWER_BYTES;
    headerBytes = 0;
    tooLarge = false;
    fields.clear();
}

void CConsumer::ProcessRequest(CRequest* request, int id)
{
    const CRequestHeader& header = request->GetHeader();
    const std::string peer = header.GetHost() + ":" + std::to_string(header.GetPort());
    long statusCode = 0;
    int result = CURLE_ABORTED_BY_CALLBACK;
    bool plainAgain = false;
    Reset();
    // A sender on its way out sends nothing more.
    if (!sender.IsStopping())
    {
        const bool gzip = request->IsGzip() && !sender.RefusesGzip(peer);
        result = Perform(*request, gzip, statusCode);
        // The peer did not read the body, so asking again cannot do anything twice.
        if (gzip && RefusedGzip(result, statusCode))
        {
            plainAgain = sender.MarkRefusesGzip(peer);
            statusCode = 0;
            result = Perform(*request, false, statusCode);
        }
    }

    CResponse::EStatus status = CResponse::STATUS_FAILED;
    if (result == CURLE_OK)
        status = CResponse::STATUS_COMPLETED;
    else if (result == CURLE_OPERATION_TIMEDOUT)
        status = CResponse::STATUS_TIMED_OUT;
    const CResponseHeader responseHeader(HEADER_VERSION_RESPONSE, static_cast<EStatusCode>(statusCode), fields);
    CResponse* response = new CResponse(responseHeader, Tcp::CPacket(std::move(received)), 0, 0, status);
    const bool answerTooLarge = tooLarge || result == CURLE_FILESIZE_EXCEEDED;
    if (answerTooLarge)
        response->SetFailure("the answer passed the size limit");
    else if (result != CURLE_OK)
        response->SetFailure(std::string(curl_easy_strerror(static_cast<CURLcode>(result))) +
                             (failureText.empty() ? "" : ": " + failureText));
    Reset();
    sender.Finish(request, response, id, result, answerTooLarge, plainAgain, result != CURLE_OK ? failureText : "");
}

bool CConsumer::RefusedGzip(int result, long statusCode) const
{
    if (result != CURLE_OK)
        return false;
    if (statusCode == 400 || statusCode == 415)
        return true;
    // A JSON-RPC peer that read the compressed bytes as text answers a parse error (-32700),
    // alone or as the one element of an array; a small answer is enough to tell.
    if (received.empty() || received.size() > PARSE_ERROR_ANSWER_BYTES)
        return false;
    // Any other answer is the client's to judge and log; the reader's complaint is dropped here.
    Json::CJsonParser parser;
    std::string unreadable;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(received.data()),
                                 static_cast<int>(received.size()), &unreadable) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return false;
    const Json::CJsonNode* answer = parser.GetRoot();
    if (answer->GetType() == Json::CJsonNode::JSON_ARRAY)
        answer = answer->GetArray()->GetSize() == 1 ? (*answer->GetArray())[0] : nullptr;
    if (answer == nullptr || answer->GetType() != Json::CJsonNode::JSON_OBJECT)
        return false;
    const Json::CJsonNode* error = answer->GetObjectValue("error");
    const Json::CJsonNode* code = error != nullptr ? error->GetObjectValue("code") : nullptr;
    return code != nullptr && code->GetType() == Json::CJsonNode::JSON_INTEGER &&
           code->GetInteger() == JSON_RPC_PARSE_ERROR;
}

int CConsumer::Perform(const CRequest& request, bool gzip, long& statusCode)
{
    Reset();
    failureText.clear();
    if (request.GetMaxAnswerBytes() > 0 && request.GetMaxAnswerBytes() < MAX_ANSWER_BYTES)
        answerLimit = request.GetMaxAnswerBytes();
    const CRequestHeader& header = request.GetHeader();
    const Tcp::CPacket& body = request.GetBody();
    CURL* curl = curl_easy_init();
    bool prepared = curl != nullptr && multi != nullptr;

    curl_slist* lines = AddLine(nullptr, "User-Agent", USER_AGENT);
    char* compressed = nullptr;
    upload = {body.GetData(), 0, body.GetSize()};
    if (gzip)
    {
        unsigned int compressedLength = 0;
        if (CCoDecZlib::Compress(compressed, compressedLength, body.GetData(), body.GetSize()) == 0)
            prepared = false;
        upload = {compressed, 0, compressedLength};
        lines = AddLine(lines, "Content-Encoding", "gzip");
    }
    // Header injection: a value that holds a line break would start a line of its own.
    if (HasLineBreak(header.GetContentType()))
        prepared = false;
    lines = AddLine(lines, "Content-Type", header.GetContentType().c_str());
    for (const auto& field : header.GetFields())
    {
        if (IsWrittenByTransport(field.first))
            continue;
        if (field.first.empty() || field.first.find(':') != std::string::npos || HasLineBreak(field.first) ||
            HasLineBreak(field.second))
        {
            prepared = false;
            continue;
        }
        lines = AddLine(lines, field.first.c_str(), field.second.c_str());
    }
    // libcurl would otherwise wait for a "100 Continue" before sending larger bodies.
    lines = curl_slist_append(lines, "Expect:");

    char url[LINE_BUFFER_SIZE];
    std::snprintf(url, sizeof(url), "%s://%s:%d/%s", request.IsHttps() ? "https" : "http", header.GetHost().c_str(),
                  static_cast<int>(header.GetPort()), header.GetPath().c_str());

    CURLcode result = CURLE_FAILED_INIT;
    char errorText[CURL_ERROR_SIZE] = {};
    if (prepared && lines != nullptr)
    {
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        // A timeout of 0 would let a transfer wait for ever.
        const long timeout = request.GetTimeoutSeconds() > 0 ? request.GetTimeoutSeconds() : 1;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CConsumer::WriteCallback);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CConsumer::HeaderCallback);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &CConsumer::ReadCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_READDATA, this);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
        // An answer that announces more than the limit is refused before its body; one that
        // does not is stopped by WriteCallback. The announced length is the encoded one.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(answerLimit));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lines);
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // The header fields are read the HTTP/1.1 way and every request closes its connection.
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        if (header.GetPacketType() == PACKET_TYPE_POST)
        {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.length));
        }
        else
        {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(curl, CURLOPT_URL, url);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.IsHttps() ? "https" : "http,https");
        // The peer and its host name are always checked, whichever certificates are trusted.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!sender.GetCaFile().empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, sender.GetCaFile().c_str());
        if (!sender.GetCaDirectory().empty())
            curl_easy_setopt(curl, CURLOPT_CAPATH, sender.GetCaDirectory().c_str());
        result = PerformInMulti(static_cast<CURLM*>(multi), curl, sender);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &statusCode);
        failureText = WithoutQueries(errorText);
    }

    delete[] compressed;
    curl_slist_free_all(lines);
    if (curl != nullptr)
        curl_easy_cleanup(curl);
    return static_cast<int>(result);
}

size_t CConsumer::ReadCallback(char* buffer, size_t size, size_t count, void* user)
{
    CConsumer* consumer = static_cast<CConsumer*>(user);
    const size_t left = consumer->upload.length - consumer->upload.position;
    const size_t wanted = size * count;
    const size_t copied = left < wanted ? left : wanted;
    if (copied > 0)
        std::memcpy(buffer, consumer->upload.data + consumer->upload.position, copied);
    consumer->upload.position += copied;
    return copied;
}

size_t CConsumer::WriteCallback(char* data, size_t size, size_t count, void* user)
{
    CConsumer* consumer = static_cast<CConsumer*>(user);
    const size_t length = size * count;
    std::vector<char>& buffer = consumer->received;
    if (length > consumer->answerLimit - buffer.size())
    {
        // Accepting fewer bytes than offered makes libcurl end the transfer as failed.
        consumer->tooLarge = true;
        return 0;
    }
    // Doubling keeps a large answer, which arrives in many small pieces, from being copied
    // over and over; the buffer never grows past the limit.
    if (buffer.capacity() - buffer.size() < length)
    {
        size_t capacity = buffer.capacity() * 2;
        if (capacity < 1024)
            capacity = 1024;
        if (capacity > consumer->answerLimit)
            capacity = consumer->answerLimit;
        if (capacity < buffer.size() + length)
            capacity = buffer.size() + length;
        buffer.reserve(capacity);
    }
    buffer.insert(buffer.end(), data, data + length);
    return length;
}

size_t CConsumer::HeaderCallback(char* line, size_t size, size_t count, void* user)
{
    CConsumer* consumer = static_cast<CConsumer*>(user);
    const size_t length = size * count;
    consumer->headerBytes += length;
    if (consumer->headerBytes > MAX_HEADER_BYTES)
    {
        consumer->tooLarge = true;
        return 0;
    }
    // The status line and the blank line that ends the header have no colon.
    const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
    size_t end = 0;
    while (end < length && line[end] != '\r' && line[end] != '\n')
        ++end;
    if (colon == nullptr || end == length || static_cast<size_t>(colon - line) > end)
        return length;
    const size_t nameLength = static_cast<size_t>(colon - line);
    size_t start = nameLength + 1;
    while (start < end && IsBlank(line[start]))
        ++start;
    consumer->fields[std::string(line, nameLength)] = std::string(line + start, end - start);
    return length;
}
} // namespace Http
