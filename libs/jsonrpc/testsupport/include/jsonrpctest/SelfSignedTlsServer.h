#pragma once
// A loopback TLS server with a certificate made at start: signed by itself, which a client that
// verifies its peer must refuse, or issued for a host name by a private CA made with it, whose
// certificate is written to a file for the client to trust. Counts the handshakes that
// succeeded and answers each request with an empty JSON array. It waits for a slow client as long
// as it lives: never on a clock, which a loaded machine overruns.

#include <atomic>
#include <string>
#include <thread>

class SelfSignedTlsServer
{
public:
    SelfSignedTlsServer();
    // Issued by a private CA for the host name (an IP address or a DNS name, as the subject's
    // alternative name); the CA's certificate goes to caFile as PEM.
    SelfSignedTlsServer(const std::string& caFile, const std::string& hostName);
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    // 0 when the server could not start.
    int Port() const { return port; }
    int CompletedHandshakes() const { return handshakes; }
    int Connections() const { return connections; }

private:
    void Start();
    void Run();
    bool WaitToGoOn(void* session, int connection, int result) const;
    bool ReadRequest(void* session, int connection) const;

    void* context;
    int listener;
    int port;
    std::atomic<bool> stopping;
    std::atomic<int> handshakes;
    std::atomic<int> connections;
    std::thread thread;
};
