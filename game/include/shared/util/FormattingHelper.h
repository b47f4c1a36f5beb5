#pragma once
// Plain number and clock texts for the views: no thousands separators, no locale.

class FormattingHelper
{
public:
    // value as "%i", cut to bufferSize - 1 characters and always terminated; nothing for a
    // buffer of no size.
    static void ConvertNumberToCharBuffer(char* buffer, int bufferSize, int value);
    // "MM:SS" below an hour, "HH:MM:SS" from an hour on; the seconds count as unsigned. The
    // caller gives room for the text (at least 16 bytes cover any value).
    static void ConvertToHHMMSS(char* buffer, int seconds);
};
