/*
 * Gathers log messages while the object lives by making itself the log's sink, and counts the
 * errors among them.
 */
#include "coretest/LogCapture.h"

LogCapture::LogCapture(CLog::ELevel level) : previousLevel(CLog::GetLevel())
{
    CLog::SetLevel(level);
    CLog::SetSink(&LogCapture::Receive, this);
}

LogCapture::~LogCapture()
{
    // The sink holds a pointer to this object, so it must be gone before the object is. Only the
    // level is restored, not an earlier sink.
    CLog::SetSink(nullptr, nullptr);
    CLog::SetLevel(previousLevel);
}

bool LogCapture::Contains(const char* fragment) const
{
    for (const std::string& message : messages)
    {
        if (message.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::Receive(void* user, CLog::ELevel level, const char* message)
{
    LogCapture* self = static_cast<LogCapture*>(user);
    self->messages.push_back(message);
    if (level == CLog::LEVEL_ERROR)
        ++self->errors;
}
