#pragma once
// Starts the loopback test backend (tools/backend/backend.py), or the plain JSON-RPC 2.0 server
// beside it (tools/backend/plainrpc.py), for one test: on 127.0.0.1, on the port it picks and
// publishes. It ends with this object or with the test process (its input
// ends), or on its own after its lifetime, which only a hung test reaches. Faults are queued and
// the batch log read through its control paths.

#include <sys/types.h>

#include <string>

class TestBackend
{
public:
    // The backend leaves when the test is gone (its input ends); the lifetime only ends one whose
    // test hangs, so it is far beyond what a run on a loaded machine takes.
    enum EServer
    {
        SERVER_TEST_BACKEND,
        SERVER_PLAIN_JSON_RPC,
    };

    // A lifetime of 0 starts it as a player does by hand: it stays when its input ends, until
    // this object stops it.
    explicit TestBackend(int lifetimeSeconds = 3600, EServer server = SERVER_TEST_BACKEND);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    // 0 when the backend did not start.
    int Port() const { return port; }
    // Ends the backend's input, as a finished test or a detached start (</dev/null) does.
    void CloseInput();

    // Queues a fault for the next batch, as its JSON object: {"fault": "short"}.
    bool QueueFault(const std::string& fault);
    bool Reset();
    // Queues the answer element (JSON text, used as it stands) of the next call of the method.
    bool QueueAnswer(const std::string& method, const std::string& element);
    // The calls received, in order, as a compact JSON array with each call's members in the
    // order sent; only the method's calls unless the method is empty. Empty on failure.
    std::string Calls(const std::string& method = std::string());
    // The JSON array of the batches received so far; empty on failure.
    std::string BatchLog();

    // A blocking loopback HTTP/1.0 exchange with a bounded wait; the answer's body, or empty
    // with ok false.
    static std::string Exchange(int port, const std::string& method, const std::string& target, const std::string& body,
                                bool& ok);

private:
    pid_t process;
    int input;
    int port;
    bool byHand;
};
