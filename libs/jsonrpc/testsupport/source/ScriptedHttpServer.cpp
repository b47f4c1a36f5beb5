/*
 * Serves HTTP on a loopback port for tests, answering each request with raw bytes that the test
 * prepared for its path, or with a default reply. One thread accepts connections and starts a
 * thread for each, which reads a single request, records it, and then sends, delays, holds back or
 * withholds the answer. One mutex guards the replies, the recorded requests and the connection
 * counts. One condition variable tells a waiting test that a request arrived, another wakes held
 * replies. Replies should be set before the client sends, since the choice is made as soon as a
 * request is read.
 */
#include "jsonrpctest/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// No single read or write of a test may wait longer than this; only a client that would never
// go on reaches it, however busy the machine.
const int IO_TIMEOUT_MS = 60000;

// Sends in as many pieces as the socket takes, waiting for room before each one. False means that
// the client left or took nothing for the whole timeout; part of the bytes may have gone out by
// then.
bool SendAll(int connection, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        pollfd entry = {connection, POLLOUT, 0};
        if (::poll(&entry, 1, IO_TIMEOUT_MS) <= 0)
            return false;
        // MSG_NOSIGNAL turns a write to a client that has gone into an error result; the default
        // SIGPIPE would end the test process.
        const ssize_t written = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += static_cast<size_t>(written);
    }
    return true;
}

std::string Trim(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    // Text of blanks only has no start, and substr would throw on npos, hence the separate case.
    // For " a b" the start is 1 and the end 3, which gives the three characters "a b".
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}
} // namespace

// Returns one value per matching header line, in order of arrival, so a test can tell a repeated
// header from a single one. The name is given without its colon and matches in any case.
std::vector<std::string> ScriptedHttpServer::SReceived::Values(const char* name) const
{
    std::vector<std::string> values;
    const size_t length = std::strlen(name);
    for (const std::string& line : headerLines)
    {
        // The size test comes first so that line[length] exists. The colon must follow directly,
        // so "Content" does not match a "Content-Type" line.
        if (line.size() > length && line[length] == ':' && strncasecmp(line.c_str(), name, length) == 0)
            values.push_back(Trim(line.substr(length + 1)));
    }
    return values;
}

// On failure the port stays 0 and no thread is started, which is how a caller can notice it. The
// destructor copes with that state.
ScriptedHttpServer::ScriptedHttpServer()
    : listener(-1), port(0), stopping(false), heldReleased(false), openConnections(0), maxConnections(0)
{
    defaultReply.raw = Answer(200, "application/json", "[]");
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, and getsockname reads back which it was, so servers
    // in parallel tests do not collide.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 64) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    port = ntohs(address.sin_port);
    acceptThread = std::thread(&ScriptedHttpServer::AcceptLoop, this);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    {
        // Under the lock, so that a held reply cannot miss the wake-up between its test and its wait.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    released.notify_all();
    // The accept thread is joined first because it appends to threads; only after that can the
    // list be walked. The listener is closed last, since that thread polls it. A reply still
    // sleeping out its delayMs keeps the join waiting for the rest of it.
    if (acceptThread.joinable())
        acceptThread.join();
    for (std::thread& thread : threads)
        thread.join();
    if (listener >= 0)
        ::close(listener);
}

// The path is the key without any query string, as Serve looks it up. A second call for the same
// path replaces the first reply.
void ScriptedHttpServer::SetReply(const std::string& path, const SReply& reply)
{
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = reply;
}

void ScriptedHttpServer::SetDefaultReply(const SReply& reply)
{
    std::lock_guard<std::mutex> lock(mutex);
    defaultReply = reply;
}

// Hands out a copy made under the lock, as connection threads may append while the test looks at
// it.
std::vector<ScriptedHttpServer::SReceived> ScriptedHttpServer::Received()
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

// Counts from the server's start, not from the call: with two requests already recorded, waiting
// for 3 needs just one more. False when the time runs out first.
bool ScriptedHttpServer::WaitForRequests(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received.size() >= count; });
}

// A high-water mark: it does not fall when connections end.
int ScriptedHttpServer::MaxConcurrentConnections()
{
    std::lock_guard<std::mutex> lock(mutex);
    return maxConnections;
}

void ScriptedHttpServer::ReleaseHeld()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The flag stays set, so held replies chosen later go out without waiting too.
        heldReleased = true;
    }
    released.notify_all();
}

// extraHeaders goes in verbatim, so each of its lines must carry its own "\r\n". Content-Length is
// computed from the body, 2 for "[]".
std::string ScriptedHttpServer::Answer(int code, const std::string& contentType, const std::string& body,
                                       const std::string& extraHeaders)
{
    std::string answer = "HTTP/1.1 " + std::to_string(code) + " Status\r\n";
    if (!contentType.empty())
        answer += "Content-Type: " + contentType + "\r\n";
    answer += extraHeaders;
    answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return answer + body;
}

ScriptedHttpServer::SReply ScriptedHttpServer::Reply(const std::string& raw, int delayMs)
{
    SReply reply;
    reply.raw = raw;
    reply.delayMs = delayMs;
    return reply;
}

// Splits the body into chunks of chunkBytes, which must be above 0 or the loop would not advance.
// "hello" by 2 gives chunks of 2, 2 and 1 bytes. With finished false the closing zero chunk is
// left out, so the client sees a body that was cut off.
std::string ScriptedHttpServer::ChunkedAnswer(const std::string& body, size_t chunkBytes, bool finished)
{
    std::string answer = "HTTP/1.1 200 Status\r\nContent-Type: application/octet-stream\r\n"
                         "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    char size[32];
    for (size_t start = 0; start < body.size(); start += chunkBytes)
    {
        const std::string chunk = body.substr(start, chunkBytes);
        // Chunk sizes are hexadecimal on the wire: 16 bytes are announced as "10".
        std::snprintf(size, sizeof(size), "%zx\r\n", chunk.size());
        answer += size + chunk + "\r\n";
    }
    return finished ? answer + "0\r\n\r\n" : answer;
}

int ScriptedHttpServer::ClosedPort()
{
    // Bound, never listening, and kept for the process's life: a connection is refused, and no
    // other process (test binaries run side by side) can be handed the port meanwhile, as it could
    // once it was closed again.
    static const int port = []
    {
        const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (holder < 0 || ::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        {
            if (holder >= 0)
                ::close(holder);
            // 0 stands for failure, and being the result of the static's initialisation it is what
            // later calls get as well.
            return 0;
        }
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

// False means timeout, stop or a failed poll alike. True also covers a peer that closed, which the
// following recv reports as 0.
bool ScriptedHttpServer::WaitReadable(int connection, int timeoutMs)
{
    // In short steps, so that a stopping server is noticed.
    for (int waited = 0; waited < timeoutMs && !stopping; waited += 20)
    {
        pollfd entry = {connection, POLLIN, 0};
        const int ready = ::poll(&entry, 1, 20);
        if (ready > 0)
            return true;
        if (ready < 0)
            return false;
    }
    return false;
}

void ScriptedHttpServer::AcceptLoop()
{
    while (!stopping)
    {
        if (!WaitReadable(listener, 100))
            continue;
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            // Counted before the thread starts, so the maximum includes connections whose request
            // has not been read yet.
            std::lock_guard<std::mutex> lock(mutex);
            ++openConnections;
            if (openConnections > maxConnections)
                maxConnections = openConnections;
        }
        threads.emplace_back(&ScriptedHttpServer::Serve, this, connection);
    }
}

bool ScriptedHttpServer::ReadRequest(int connection, SReceived& request)
{
    std::string data;
    char buffer[65536];
    size_t headerEnd;
    // The whole buffer is searched again after each read, so a blank line split across two reads
    // is still found.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
    {
        if (!WaitReadable(connection, IO_TIMEOUT_MS))
            return false;
        const ssize_t read = ::recv(connection, buffer, sizeof(buffer), 0);
        if (read <= 0)
            return false;
        data.append(buffer, static_cast<size_t>(read));
    }
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "POST /rpc HTTP/1.1" the spaces are at 4 and 9, so the target is the 4 characters from
    // position 5.
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos)
    {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        request.headerLines.push_back(
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start));
    }
    // Of several Content-Length headers the last counts. With none, the body is just what arrived
    // together with the header.
    const std::vector<std::string> lengths = request.Values("Content-Length");
    const size_t length = lengths.empty() ? 0 : std::strtoul(lengths.back().c_str(), nullptr, 10);
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length)
    {
        if (!WaitReadable(connection, IO_TIMEOUT_MS))
            return false;
        const ssize_t read = ::recv(connection, buffer, sizeof(buffer), 0);
        if (read <= 0)
            return false;
        request.body.append(buffer, static_cast<size_t>(read));
    }
    return true;
}

// Owns the connection and closes it on every path. A request that cannot be read in full is
// neither recorded nor answered.
void ScriptedHttpServer::Serve(int connection)
{
    SReceived request;
    if (ReadRequest(connection, request))
    {
        SReply reply;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // "/rpc?x=1" is looked up as "/rpc", while the recorded target keeps its query.
            const std::string path = request.target.substr(0, request.target.find('?'));
            const auto found = replies.find(path);
            reply = found != replies.end() ? found->second : defaultReply;
            // The mere presence of a Content-Encoding header selects the other answer; its value
            // is not looked at.
            if (!reply.rawToGzip.empty() && !request.Values("Content-Encoding").empty())
                reply.raw = reply.rawToGzip;
            // Recorded under the same lock that chose the reply, so a test that sees this request
            // and then calls SetReply affects later ones only.
            received.push_back(request);
        }
        arrived.notify_all();
        if (reply.held)
        {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [&] { return heldReleased || stopping; });
        }
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        if (reply.hang || reply.holdOpen)
        {
            if (reply.holdOpen)
                SendAll(connection, reply.raw);
            // Until the client gives up (the socket turns readable at its end) or the server stops;
            // an answer held open does not end on a quiet spell either.
            char byte;
            for (;;)
            {
                if (WaitReadable(connection, IO_TIMEOUT_MS))
                {
                    // Bytes the client still sends are thrown away; 0 or an error means it has
                    // left.
                    if (::recv(connection, &byte, 1, MSG_DONTWAIT) > 0)
                        continue;
                    break;
                }
                // A plain hang ends after one quiet timeout, an answer held open only with the
                // client or the server.
                if (stopping || !reply.holdOpen)
                    break;
            }
        }
        else if (!reply.close)
        {
            // Counted out before the answer leaves: once the client has it, its worker may connect
            // again before this thread gets to close.
            EndConnection();
            SendAll(connection, reply.raw);
            ::shutdown(connection, SHUT_RDWR);
            ::close(connection);
            // Returns here because the shared ending below would count the connection out a second
            // time.
            return;
        }
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
    EndConnection();
}

void ScriptedHttpServer::EndConnection()
{
    std::lock_guard<std::mutex> lock(mutex);
    --openConnections;
}
