#pragma once
// Collects log messages while it lives, so tests can assert that a rejected input was logged.

#include "core/base/CLog.h"

#include <string>
#include <vector>

class LogCapture
{
public:
    explicit LogCapture(CLog::ELevel level = CLog::LEVEL_WARNING);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Messages() const { return messages; }
    // Messages at error level only.
    int ErrorCount() const { return errors; }
    bool Contains(const char* fragment) const;

private:
    static void Receive(void* user, CLog::ELevel level, const char* message);

    std::vector<std::string> messages;
    int errors = 0;
    CLog::ELevel previousLevel;
};
