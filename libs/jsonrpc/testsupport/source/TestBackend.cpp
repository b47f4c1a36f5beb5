/*
 * Runs a Python backend as a child process and steers it from a test. The constructor starts the
 * script with pipes on its standard input and output and learns the port from the first line it
 * prints. After that each control call is an HTTP exchange of its own with a "/_control/" path on
 * that port. The input pipe ties the child's life to this object: closing it is the sign to leave.
 */
#include "jsonrpctest/TestBackend.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace
{
// Only a backend that would never answer reaches these: Python's start-up and a control
// exchange may take seconds on a busy machine.
const int START_TIMEOUT_MS = 60000;
// Applies to each single send or receive, not to the exchange as a whole.
const int EXCHANGE_TIMEOUT_SECONDS = 60;
} // namespace

// Failure leaves the port at 0. A lifetime of 0 or less sets byHand, which drops the lifetime
// argument and the destructor's grace period.
TestBackend::TestBackend(int lifetimeSeconds, EServer server)
    : process(-1), input(-1), port(0), byHand(lifetimeSeconds <= 0)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 below
    // lose the flag and stay open. If the child inherited the write end of its own input, it would
    // never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0)
        return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0)
    {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    const std::string lifetime = std::to_string(lifetimeSeconds);
    const char* script = server == SERVER_PLAIN_JSON_RPC ? GRELL_PLAIN_RPC_SCRIPT : GRELL_BACKEND_SCRIPT;
    // By hand, the null in the fifth place ends the list early, so the lifetime after it is not
    // passed. The lifetime string is a named variable because the list only points into it.
    const char* const arguments[] = {GRELL_PYTHON,     script, "--port", "0", byHand ? nullptr : "--lifetime",
                                     lifetime.c_str(), nullptr};
    if (posix_spawn(&process, GRELL_PYTHON, &actions, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        process = -1;
    // The child's ends are closed on this side next. With its output end still open here, the read
    // below would not notice a child that died.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input = toChild[1];

    // The first line is "PORT <n>".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    // The line may come in pieces, so reading goes on until a newline, the end of the output or
    // the deadline.
    while (process > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        pollfd entry = {fromChild[0], POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t read = ::read(fromChild[0], buffer, sizeof(buffer));
        if (read <= 0)
            break;
        line.append(buffer, static_cast<size_t>(read));
    }
    ::close(fromChild[0]);
    // "PORT 8123\n" is parsed from position 5, and atoi stops at the newline, giving 8123.
    if (line.compare(0, 5, "PORT ") == 0)
        port = std::atoi(line.c_str() + 5);
}

TestBackend::~TestBackend()
{
    // The backend leaves when its input ends; if it does not within a few seconds it is killed.
    CloseInput();
    if (process <= 0)
        return;
    for (int waited = 0; waited < 5000 && !byHand; waited += 20)
    {
        // Returns 0 while the child still runs and its id once it has ended, which also clears
        // away the zombie.
        if (::waitpid(process, nullptr, WNOHANG) == process)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
}

void TestBackend::CloseInput()
{
    if (input >= 0)
        ::close(input);
    // Makes a second call harmless: the number may belong to another file by then.
    input = -1;
}

// Sends one request on a new connection and returns the body of the answer. ok is true only for
// status 200; with any other status the body is still returned, and the status line goes to
// stderr.
std::string TestBackend::Exchange(int port, const std::string& method, const std::string& target,
                                  const std::string& body, bool& ok)
{
    ok = false;
    // A failed exchange says where it failed: a test that reads an empty answer cannot tell.
    const auto fail = [&](const char* stage, int error)
    {
        std::fprintf(stderr, "TestBackend: %s %s to port %d: %s%s%s\n", method.c_str(), target.c_str(), port, stage,
                     error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
        return std::string();
    };
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return fail("no socket", errno);
    timeval timeout = {EXCHANGE_TIMEOUT_SECONDS, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        // Saved first, as close may overwrite errno.
        const int error = errno;
        ::close(connection);
        return fail("not connected", error);
    }
    // HTTP/1.0 without keep-alive has the server close after its answer, and that close is what
    // ends the reading loop below.
    const std::string request = method + " " + target + " HTTP/1.0\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // A socket with a timeout is not restarted after the test was stopped and resumed (a paused
    // machine, a debugger): such an interruption is retried, not taken for a cut answer.
    size_t sent = 0;
    while (sent < request.size())
    {
        const ssize_t written = ::send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            const int error = errno;
            ::close(connection);
            return fail("not sent", error);
        }
        sent += static_cast<size_t>(written);
    }
    std::string answer;
    char buffer[4096];
    ssize_t read;
    while ((read = ::recv(connection, buffer, sizeof(buffer), 0)) != 0)
    {
        if (read > 0)
            answer.append(buffer, static_cast<size_t>(read));
        else if (errno != EINTR)
            break;
    }
    const int error = read < 0 ? errno : 0;
    ::close(connection);
    if (read < 0)
        return fail("answer cut", error);
    const size_t bodyStart = answer.find("\r\n\r\n");
    if (bodyStart == std::string::npos)
        return fail(answer.empty() ? "no answer" : "answer without a body", 0);
    // The first 12 characters hold the version and the status code; the reason text after them is
    // not compared.
    ok = answer.compare(0, 12, "HTTP/1.0 200") == 0 || answer.compare(0, 12, "HTTP/1.1 200") == 0;
    if (!ok)
        fail(answer.substr(0, answer.find("\r\n")).c_str(), 0);
    return answer.substr(bodyStart + 4);
}

// The fault text is sent as the request body unchanged, so it must already be in the form the
// backend reads.
bool TestBackend::QueueFault(const std::string& fault)
{
    bool ok = false;
    Exchange(port, "POST", "/_control/fault", fault, ok);
    return ok;
}

bool TestBackend::Reset()
{
    bool ok = false;
    Exchange(port, "POST", "/_control/reset", "{}", ok);
    return ok;
}

std::string TestBackend::BatchLog()
{
    bool ok = false;
    const std::string log = Exchange(port, "GET", "/_control/log", "", ok);
    // An error body is dropped, so a failed exchange and an empty log look the same to the caller.
    return ok ? log : std::string();
}

bool TestBackend::QueueAnswer(const std::string& method, const std::string& element)
{
    bool ok = false;
    // Both parts are pasted in without escaping: element must be a complete JSON value, and method
    // must hold no quotes or backslashes. "sum" and "[1]" give {"method":"sum","element":[1]}.
    Exchange(port, "POST", "/_control/answer", "{\"method\":\"" + method + "\",\"element\":" + element + "}", ok);
    return ok;
}

std::string TestBackend::Calls(const std::string& method)
{
    bool ok = false;
    const std::string calls =
        Exchange(port, "GET", method.empty() ? "/_control/calls" : "/_control/calls?method=" + method, "", ok);
    return ok ? calls : std::string();
}
