#pragma once
// A loopback TLS server with a certificate made at start: signed by itself, which a client that
// verifies its peer must refuse, or issued for a host name by a private CA made with it, whose
// certificate is written to a file for the client to trust. Counts the handshakes that
// succeeded and answers each request with an empty JSON array, or passes it to a plain HTTP
// server and hands back its answer: a TLS-only front of that server, which a client speaking
// plain HTTP gets nothing from. It waits for a slow client as long as it lives: never on a
// clock, which a loaded machine overruns.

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
    // The same, passing each request whole to the plain HTTP server on that loopback port, one
    // connection at a time, and its whole answer back.
    SelfSignedTlsServer(const std::string& caFile, const std::string& hostName, int relayPort);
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
    bool ReadRequest(void* session, int connection, std::string& request) const;
    bool WriteAll(void* session, int connection, const std::string& bytes) const;
    // The relayed server's whole answer to the request; empty when it gave none.
    std::string Relay(const std::string& request) const;

    void* context;
    int listener;
    int port;
    // 0: answers the empty array itself.
    int relayPort;
    std::atomic<bool> stopping;
    std::atomic<int> handshakes;
    std::atomic<int> connections;
    std::thread thread;
};
