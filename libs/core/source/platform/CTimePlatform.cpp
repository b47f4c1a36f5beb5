/*
 * Gives the time elapsed since Init and the wall-clock time, both read from a replaceable source.
 * Until Init runs the start is 0, so elapsed time is the source's own reading.
 */
#include "core/platform/CTimePlatform.h"

#include <chrono>

namespace
{
// Elapsed time uses the steady clock because the system clock can be set back.
class CSystemSource : public CTimePlatform::ISource
{
public:
    double GetMonotonicSecs() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    double GetSecsSince1970() override
    {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

CSystemSource systemSource;
CTimePlatform::ISource* currentSource = &systemSource;
double startSecs = 0.0;

// A source that steps back before the recorded start reads as no time at all.
double Elapsed()
{
    double elapsed = currentSource->GetMonotonicSecs() - startSecs;
    return elapsed > 0.0 ? elapsed : 0.0;
}
} // namespace

// Keeps the old start, so call Init afterwards when the new source counts from another origin. The
// source is not owned and must live while it is set.
void CTimePlatform::SetSource(ISource* source) { currentSource = source != nullptr ? source : &systemSource; }

void CTimePlatform::Init() { startSecs = currentSource->GetMonotonicSecs(); }

uint64_t CTimePlatform::GetMs() { return static_cast<uint64_t>(Elapsed() * 1000.0); }

double CTimePlatform::GetSecs() { return Elapsed(); }

int64_t CTimePlatform::GetSecsSince1970() { return static_cast<int64_t>(currentSource->GetSecsSince1970()); }
