#include "core/base/CLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
const int LEVEL_UNSET = -2;

int currentLevel = LEVEL_UNSET;
CLog::FSink currentSink = nullptr;
void* currentSinkUser = nullptr;

CLog::ELevel LevelFromEnvironment()
{
    const char* value = std::getenv("GRELL_LOG");
    if (value == nullptr)
        return CLog::LEVEL_INFO;
    struct SName
    {
        const char* name;
        CLog::ELevel level;
    };
    static const SName names[] = {
        {"none", CLog::LEVEL_NONE}, {"error", CLog::LEVEL_ERROR}, {"warning", CLog::LEVEL_WARNING},
        {"info", CLog::LEVEL_INFO}, {"debug", CLog::LEVEL_DEBUG},
    };
    for (const SName& entry : names)
    {
        if (std::strcmp(entry.name, value) == 0)
            return entry.level;
    }
    return CLog::LEVEL_INFO;
}

const char* Prefix(CLog::ELevel level)
{
    switch (level)
    {
    case CLog::LEVEL_ERROR:
        return "error";
    case CLog::LEVEL_WARNING:
        return "warning";
    case CLog::LEVEL_INFO:
        return "info";
    case CLog::LEVEL_DEBUG:
        return "debug";
    default:
        return "";
    }
}

void Write(CLog::ELevel level, const char* format, va_list args)
{
    if (!CLog::IsEnabled(level))
        return;
    char buffer[2048];
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        buffer[0] = '\0';
    // Worker threads (pictures decoded ahead, transfers) log too: sinks get one line at a time.
    static std::mutex writing;
    const std::lock_guard<std::mutex> lock(writing);
    if (currentSink != nullptr)
        currentSink(currentSinkUser, level, buffer);
    else
        std::fprintf(stderr, "[%s] %s\n", Prefix(level), buffer);
}
} // namespace

void CLog::SetLevel(ELevel level) { currentLevel = level; }

CLog::ELevel CLog::GetLevel()
{
    if (currentLevel == LEVEL_UNSET)
        currentLevel = LevelFromEnvironment();
    return static_cast<ELevel>(currentLevel);
}

bool CLog::IsEnabled(ELevel level) { return level != LEVEL_NONE && level <= GetLevel(); }

void CLog::SetSink(FSink sink, void* user)
{
    currentSink = sink;
    currentSinkUser = user;
}

#define GRELL_LOG_FORWARD(level)                                                                                       \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    Write(level, format, args);                                                                                        \
    va_end(args)

void CLog::Error(const char* format, ...) { GRELL_LOG_FORWARD(LEVEL_ERROR); }
void CLog::Warning(const char* format, ...) { GRELL_LOG_FORWARD(LEVEL_WARNING); }
void CLog::Info(const char* format, ...) { GRELL_LOG_FORWARD(LEVEL_INFO); }
void CLog::Debug(const char* format, ...) { GRELL_LOG_FORWARD(LEVEL_DEBUG); }
