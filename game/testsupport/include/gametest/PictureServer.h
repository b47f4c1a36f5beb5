#pragma once
// Starts the loopback picture server (tests/data/portraits/portrait_server.py) for one test, in
// plain HTTP or, with a certificate, TLS. It ends with this object or with the test process (its
// input ends), or on its own after its lifetime, which only a hung test reaches.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class PictureServer
{
public:
    // root: the folder served under /pictures/; cert and key: PEM files for TLS, or empty.
    PictureServer(const std::string& python, const std::string& script, const std::string& root,
                  const std::string& cert = std::string(), const std::string& key = std::string(),
                  int lifetimeSeconds = 600)
    {
        int toChild[2];
        int fromChild[2];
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
        std::vector<const char*> arguments = {python.c_str(), script.c_str(), "--root",
                                              root.c_str(),   "--lifetime",   lifetime.c_str()};
        if (!cert.empty())
        {
            arguments.insert(arguments.end(), {"--cert", cert.c_str(), "--key", key.c_str()});
        }
        arguments.push_back(nullptr);
        if (posix_spawn(&process, python.c_str(), &actions, nullptr, const_cast<char* const*>(arguments.data()),
                        environ) != 0)
            process = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];

        // The first line is "PORT <n>". Python's start-up may take seconds on a busy machine;
        // only a server that never starts reaches the bound.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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
        if (line.compare(0, 5, "PORT ") == 0)
            port = std::atoi(line.c_str() + 5);
    }

    ~PictureServer()
    {
        // The server leaves when its input ends; if it does not within a few seconds it is killed.
        if (input >= 0)
            ::close(input);
        if (process <= 0)
            return;
        for (int waited = 0; waited < 5000; waited += 20)
        {
            if (::waitpid(process, nullptr, WNOHANG) == process)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(process, SIGKILL);
        ::waitpid(process, nullptr, 0);
    }

    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    // 0 when the server did not start.
    int Port() const { return port; }

private:
    pid_t process = -1;
    int input = -1;
    int port = 0;
};
