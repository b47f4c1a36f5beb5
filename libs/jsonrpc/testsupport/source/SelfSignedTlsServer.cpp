/*
 * Runs a TLS server on a loopback port with a certificate made at construction, either self-signed
 * or issued by a new CA whose certificate is written to a file for the client to load. A single
 * thread takes one client after another through handshake, request and answer. The answer is an
 * empty JSON array or, with a relay port, whatever the plain server on that port replies. Sockets
 * of clients are non-blocking: each TLS call that cannot finish goes through WaitToGoOn, which
 * also notices the stop flag. The destructor sets that flag and joins the thread before it frees
 * what the thread uses.
 */
#include "jsonrpctest/SelfSignedTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The result has no issuer and no signature yet; the caller adds both, after any extensions, and
// frees it.
X509* NewCertificate(EVP_PKEY* key, long serial, const char* commonName)
{
    X509* certificate = X509_new();
    if (certificate == nullptr)
        return nullptr;
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour before now to an hour after, so a server kept longer than that presents
    // an expired certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

// The context supplies what the value text refers to: "hash" is computed from the certificate's
// own key, "keyid" is taken from the issuer, which must therefore have its key identifier already.
bool AddExtension(X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    const bool added = extension != nullptr && X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added;
    // freeing null does nothing.
    X509_EXTENSION_free(extension);
    return added;
}

// The context takes its own references, so callers still free the certificate and the key. Null
// when either is refused.
SSL_CTX* ContextWith(X509* certificate, EVP_PKEY* key)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // The certificate goes in first, so that OpenSSL checks the key against it.
    if (context != nullptr &&
        (SSL_CTX_use_certificate(context, certificate) != 1 || SSL_CTX_use_PrivateKey(context, key) != 1))
    {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

// Issuer and subject are the same name and the certificate is signed with its own key, so a client
// that checks against its usual CAs refuses it. Null when a step fails; the free functions accept
// the nulls left over.
SSL_CTX* MakeSelfSignedContext()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = key != nullptr ? NewCertificate(key, 1, "127.0.0.1") : nullptr;
    SSL_CTX* context = nullptr;
    if (certificate != nullptr && X509_set_issuer_name(certificate, X509_get_subject_name(certificate)) == 1 &&
        X509_sign(certificate, key, EVP_sha256()) > 0)
        context = ContextWith(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

// A CA, and a server certificate it issues for the host name; the CA's certificate is written to
// caFile.
SSL_CTX* MakeIssuedContext(const std::string& caFile, const std::string& hostName)
{
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* ca = caKey != nullptr ? NewCertificate(caKey, 1, "Grell test CA") : nullptr;
    X509* certificate = key != nullptr ? NewCertificate(key, 2, hostName.c_str()) : nullptr;
    in_addr address;
    const std::string alternative = (::inet_pton(AF_INET, hostName.c_str(), &address) == 1 ? "IP:" : "DNS:") + hostName;
    // The order matters. A signature covers the extensions, so they are added before signing, and
    // the CA gets its key identifier before the server certificate refers to it. The first step
    // that fails skips the rest.
    bool made = ca != nullptr && certificate != nullptr && X509_set_issuer_name(ca, X509_get_subject_name(ca)) == 1 &&
                AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE") &&
                AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                AddExtension(ca, ca, NID_subject_key_identifier, "hash") && X509_sign(ca, caKey, EVP_sha256()) > 0 &&
                X509_set_issuer_name(certificate, X509_get_subject_name(ca)) == 1 &&
                AddExtension(certificate, ca, NID_basic_constraints, "critical,CA:FALSE") &&
                AddExtension(certificate, ca, NID_subject_alt_name, alternative.c_str()) &&
                AddExtension(certificate, ca, NID_authority_key_identifier, "keyid") &&
                X509_sign(certificate, caKey, EVP_sha256()) > 0;
    if (made)
    {
        FILE* file = std::fopen(caFile.c_str(), "w");
        made = file != nullptr && PEM_write_X509(file, ca) == 1;
        // Buffered bytes may fail to reach the disk only at closing, so that result counts too. It
        // is tested first so that the file is closed even after a failed write.
        if (file != nullptr)
            made = std::fclose(file) == 0 && made;
    }
    SSL_CTX* context = made ? ContextWith(certificate, key) : nullptr;
    X509_free(certificate);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    return context;
}
// How often a wait for the client looks whether the server stops.
const int STOP_CHECK_MS = 50;
} // namespace

SelfSignedTlsServer::SelfSignedTlsServer()
    : context(nullptr), listener(-1), port(0), relayPort(0), stopping(false), handshakes(0), connections(0)
{
    context = MakeSelfSignedContext();
    Start();
}

// A relay port of 0 selects the fixed empty array as the answer.
SelfSignedTlsServer::SelfSignedTlsServer(const std::string& caFile, const std::string& hostName)
    : SelfSignedTlsServer(caFile, hostName, 0)
{
}

SelfSignedTlsServer::SelfSignedTlsServer(const std::string& caFile, const std::string& hostName, int relayPort)
    : context(nullptr), listener(-1), port(0), relayPort(relayPort), stopping(false), handshakes(0), connections(0)
{
    context = MakeIssuedContext(caFile, hostName);
    Start();
}

// On any failure, a missing context included, the port stays 0 and no thread runs; the destructor
// still releases what was made.
void SelfSignedTlsServer::Start()
{
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (context == nullptr || listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    port = ntohs(address.sin_port);
    thread = std::thread(&SelfSignedTlsServer::Run, this);
}

SelfSignedTlsServer::~SelfSignedTlsServer()
{
    // Run uses both the listener and the context, so they go only after the join. Its waits look
    // at the flag every STOP_CHECK_MS.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (listener >= 0)
        ::close(listener);
    SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

// Waits until the session can go on after an operation that returned result: the client has
// sent more, or can take more. False when the session failed, or the server stops. There is no
// deadline: a loaded machine may take seconds to load a client's certificates, and a client
// that refuses the peer ends the session itself.
bool SelfSignedTlsServer::WaitToGoOn(void* session, int connection, int result) const
{
    // SSL_get_error also looks at the thread's error queue, which is why the callers clear it
    // before each operation; an old entry would make a mere wait look like a failure.
    const int error = SSL_get_error(static_cast<SSL*>(session), result);
    // The direction comes from the error, not from the operation, as a TLS read may need to write
    // first and the other way round.
    const short events = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0)
        return false;
    while (!stopping)
    {
        pollfd entry = {connection, events, 0};
        const int ready = ::poll(&entry, 1, STOP_CHECK_MS);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

// Reads the request's header and its body: a connection closed with bytes unread would reset the
// answer on its way. False when the client left first (it refused the peer after the handshake):
// writing to it then would raise SIGPIPE.
bool SelfSignedTlsServer::ReadRequest(void* session, int connection, std::string& request) const
{
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    for (;;)
    {
        if (headerEnd == std::string::npos)
        {
            headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos)
            {
                // The name is matched in this exact case, and 15 is its length with the colon. The
                // position must lie before headerEnd, so the same text in a body is ignored. With
                // the header ending at 60 and a length of 20, wanted is 60 + 4 + 20 = 84.
                const size_t field = request.find("Content-Length:");
                wanted = headerEnd + 4 +
                         (field != std::string::npos && field < headerEnd
                              ? std::strtoul(request.c_str() + field + 15, nullptr, 10)
                              : 0);
            }
        }
        if (headerEnd != std::string::npos && request.size() >= wanted)
            return true;
        ERR_clear_error();
        const int read = SSL_read(static_cast<SSL*>(session), buffer, sizeof(buffer));
        if (read > 0)
            request.append(buffer, static_cast<size_t>(read));
        else if (!WaitToGoOn(session, connection, read))
            return false;
    }
}

bool SelfSignedTlsServer::WriteAll(void* session, int connection, const std::string& bytes) const
{
    // Advances only after a successful write, so a retry passes the same pointer and length. 20000
    // bytes go out as 16384 and then 3616.
    size_t written = 0;
    while (written < bytes.size())
    {
        // A write that has to wait is repeated with the same bytes, as TLS asks.
        const int length = static_cast<int>(std::min<size_t>(bytes.size() - written, 16384));
        ERR_clear_error();
        const int result = SSL_write(static_cast<SSL*>(session), bytes.data() + written, length);
        if (result > 0)
            written += static_cast<size_t>(result);
        else if (!WaitToGoOn(session, connection, result))
            return false;
    }
    return true;
}

// Passes the request on unchanged over plain TCP and collects the answer until the server closes.
// An empty result means that the server could not be reached or sent nothing; the client then sees
// its session end without an answer.
std::string SelfSignedTlsServer::Relay(const std::string& request) const
{
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0)
        return std::string();
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(relayPort));
    std::string answer;
    if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(server, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()))
    {
        // The server closes the connection after its answer.
        char buffer[4096];
        while (!stopping)
        {
            pollfd entry = {server, POLLIN, 0};
            const int ready = ::poll(&entry, 1, STOP_CHECK_MS);
            if (ready < 0 && errno != EINTR)
                break;
            // Neither a quiet interval nor an interrupted poll ends the answer; the loop just
            // looks at the stop flag again.
            if (ready <= 0)
                continue;
            const ssize_t read = ::recv(server, buffer, sizeof(buffer), 0);
            if (read <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(read));
        }
    }
    ::close(server);
    return answer;
}

void SelfSignedTlsServer::Run()
{
    // A client that refuses the peer after the handshake leaves before anything is written back:
    // a write then fails with EPIPE on this thread instead of ending the test process.
    sigset_t pipe;
    // The mask applies to this thread alone, so the rest of the test process keeps its own SIGPIPE
    // handling.
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stopping)
    {
        pollfd entry = {listener, POLLIN, 0};
        if (::poll(&entry, 1, STOP_CHECK_MS) <= 0)
            continue;
        // Non-blocking, so that a silent client makes the TLS calls return and the stop flag is
        // seen. Clients arriving meanwhile wait in the listen queue.
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            continue;
        // Counted before the handshake, and handshakes only after it succeeds, so the two differ
        // by the clients whose handshake failed or is still going on.
        ++connections;
        SSL* session = SSL_new(static_cast<SSL_CTX*>(context));
        SSL_set_fd(session, connection);
        int result = 0;
        do
        {
            ERR_clear_error();
            result = SSL_accept(session);
        } while (result != 1 && WaitToGoOn(session, connection, result));
        if (result == 1)
        {
            ++handshakes;
            static const std::string emptyArray =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n[]";
            std::string request;
            // The relay is asked only once the whole request is in. The closing notice is sent
            // only after a full write, as OpenSSL forbids SSL_shutdown after a fatal error.
            if (ReadRequest(session, connection, request) &&
                WriteAll(session, connection, relayPort != 0 ? Relay(request) : emptyArray))
                SSL_shutdown(session);
        }
        // SSL_free leaves a descriptor set with SSL_set_fd open, so the connection is closed
        // separately.
        SSL_free(session);
        ::close(connection);
    }
}
