#pragma once
// The one logging facility of the system: levelled, printf-style messages to stderr.
// The level comes from GRELL_LOG (error, warning, info, debug, none) unless set in code;
// tests start silent and may capture messages through a sink.

class CLog
{
public:
    enum ELevel
    {
        LEVEL_NONE = -1,
        LEVEL_ERROR = 0,
        LEVEL_WARNING = 1,
        LEVEL_INFO = 2,
        LEVEL_DEBUG = 3,
    };

    // Receives every message that passes the level, already formatted, without a newline.
    typedef void (*FSink)(void* user, ELevel level, const char* message);

    static void SetLevel(ELevel level);
    static ELevel GetLevel();
    static bool IsEnabled(ELevel level);

    // A null sink restores writing to stderr.
    static void SetSink(FSink sink, void* user);

    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
