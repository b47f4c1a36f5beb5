/*
 * Shows a page by starting a configured program with the address as its one argument, and tries a
 * fallback address if that fails. Open returns at once, while a detached thread waits for the
 * child and starts the fallback on a bad exit. Configure has to come first, as the program and the
 * bundle folder are read from shared settings.
 */
#include "vedozorari/web/CPageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace
{
CPageOpener::SSettings settings;

bool IsFileNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

pid_t Start(const std::string& program, const std::string& target)
{
    // Nothing but the program and the one argument: no shell ever sees the address.
    const char* const arguments[] = {program.c_str(), target.c_str(), nullptr};
    pid_t child = -1;
    // posix_spawnp returns an error number instead of setting errno. On some systems a program
    // that cannot be run shows up later, as a child that exits with 127.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return -1;
    return child;
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

int Reap(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return -1;
    }
    return status;
}
} // namespace

void CPageOpener::Configure(const SSettings& newSettings) { settings = newSettings; }

const CPageOpener::SSettings& CPageOpener::GetSettings() { return settings; }

std::string CPageOpener::OfflinePagePath(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '.')
        return std::string();
    for (const char* c = name; *c != '\0'; ++c)
    {
        if (!IsFileNameCharacter(*c))
            return std::string();
    }
    // The folder must end with its separator, as the name is appended directly.
    return settings.bundleDirectory + name;
}

bool CPageOpener::Open(const std::string& target, const std::string& fallback)
{
    const std::string program = settings.program;
    pid_t child = Start(program, target);
    if (child < 0)
    {
        if (fallback.empty())
            return false;
        child = Start(program, fallback);
        if (child < 0)
            return false;
        std::thread([child] { Reap(child); }).detach();
        return true;
    }
    // The opener tells by its exit status whether it could show the page.
    std::thread(
        [child, program, fallback]
        {
            if (Succeeded(Reap(child)) || fallback.empty())
                return;
            const pid_t second = Start(program, fallback);
            if (second >= 0)
                Reap(second);
        })
        .detach();
    // True means that a process was started, not that a page is visible.
    return true;
}
