#pragma once
// A loopback HTTP server for transport tests: answers each request with the reply scripted for
// its path (raw bytes, after a delay, once the test releases it, never, or by closing) and
// records what it received. Every wait is bounded; the destructor stops and joins all its
// threads.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedHttpServer
{
public:
    struct SReply
    {
        // Written as it stands: status line, header lines, blank line, body.
        std::string raw;
        // Written instead of raw to a request whose body came gzip-encoded; empty: raw.
        std::string rawToGzip;
        int delayMs = 0;
        // Answered only once ReleaseHeld was called (or the server stops): the test decides when,
        // so that an order of answers holds however busy the machine.
        bool held = false;
        // No answer; the connection stays open until the client leaves or the server stops.
        bool hang = false;
        // Closed without an answer.
        bool close = false;
        // The raw bytes are sent, then the connection stays open until the client leaves or the
        // server stops: an answer that never ends.
        bool holdOpen = false;
    };

    struct SReceived
    {
        std::string method;
        // As sent, query included.
        std::string target;
        // The header lines in order, as "Name: value" text.
        std::vector<std::string> headerLines;
        std::string body;

        // The values of every line with this name (compared without case), in order.
        std::vector<std::string> Values(const char* name) const;
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int Port() const { return port; }
    // The reply for a path (the target without its query); others get the default reply.
    void SetReply(const std::string& path, const SReply& reply);
    void SetDefaultReply(const SReply& reply);

    std::vector<SReceived> Received();
    // True once count requests arrived, false after timeoutMs.
    bool WaitForRequests(size_t count, int timeoutMs);
    // The most connections that were open at one time.
    int MaxConcurrentConnections();
    // Lets every held reply go, those waiting and those still to come.
    void ReleaseHeld();

    // A whole answer with Content-Length and "Connection: close"; extraHeaders are whole lines
    // ending in "\r\n".
    static std::string Answer(int code, const std::string& contentType, const std::string& body,
                              const std::string& extraHeaders = std::string());
    static SReply Reply(const std::string& raw, int delayMs = 0);
    // A 200 answer in chunks of at most chunkBytes, without Content-Length; without its last
    // chunk when unfinished.
    static std::string ChunkedAnswer(const std::string& body, size_t chunkBytes, bool finished = true);
    // A loopback port that nothing listens on, the same one for the whole process; 0 when none
    // could be had.
    static int ClosedPort();

private:
    void AcceptLoop();
    void Serve(int connection);
    void EndConnection();
    bool ReadRequest(int connection, SReceived& request);
    bool WaitReadable(int connection, int timeoutMs);

    int listener;
    int port;
    std::atomic<bool> stopping;
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable released;
    bool heldReleased;
    std::map<std::string, SReply> replies;
    SReply defaultReply;
    std::vector<SReceived> received;
    int openConnections;
    int maxConnections;
    std::vector<std::thread> threads;
    std::thread acceptThread;
};
