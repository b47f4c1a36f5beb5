/*
 * Writes numbers and durations as text into buffers owned by the caller.
 */
#include "shared/util/FormattingHelper.h"

#include <cstdio>
#include <cstring>

void FormattingHelper::ConvertNumberToCharBuffer(char* buffer, int bufferSize, int value)
{
    if (buffer == nullptr || bufferSize <= 0)
        return;
    char text[512];
    std::snprintf(text, sizeof(text), "%i", value);
    // strncpy adds no terminator when the text fills the space, so the last byte is set by hand. A
    // buffer of 3 turns 1234 into "12".
    std::strncpy(buffer, text, static_cast<size_t>(bufferSize - 1));
    buffer[bufferSize - 1] = '\0';
}

// The hours appear only from 3600 seconds on: 3599 gives "59:59" and 3661 gives "01:01:01". The
// buffer must have room for 16 bytes.
void FormattingHelper::ConvertToHHMMSS(char* buffer, int seconds)
{
    const unsigned int total = static_cast<unsigned int>(seconds);
    const unsigned int withinHour = total % 3600;
    // 16 bytes hold the largest unsigned value as hours with its minutes and seconds.
    if (total < 3600)
        std::snprintf(buffer, 16, "%02u:%02u", withinHour / 60, withinHour % 60);
    else
        std::snprintf(buffer, 16, "%02u:%02u:%02u", total / 3600, withinHour / 60, withinHour % 60);
}
