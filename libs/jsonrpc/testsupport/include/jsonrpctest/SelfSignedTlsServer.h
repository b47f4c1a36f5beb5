#pragma once
// A loopback TLS server with a certificate it signed itself, made at start: a client that
// verifies its peer must refuse it. Counts the handshakes that succeeded.

#include <atomic>
#include <thread>

class SelfSignedTlsServer
{
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    // 0 when the server could not start.
    int Port() const { return port; }
    int CompletedHandshakes() const { return handshakes; }
    int Connections() const { return connections; }

private:
    void Run();

    void* context;
    int listener;
    int port;
    std::atomic<bool> stopping;
    std::atomic<int> handshakes;
    std::atomic<int> connections;
    std::thread thread;
};
