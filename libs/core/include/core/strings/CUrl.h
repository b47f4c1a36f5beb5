#pragma once
// Helpers for URLs the backend client builds.

class CUrl
{
public:
    // Percent-encodes text for a query value: letters, digits and "-_.~" stay, every other
    // byte becomes '%' and two upper-case hex digits. Returns the bytes written, or size when
    // the output had to be cut (fewer than three bytes left before some input byte); the
    // output is always terminated when size is not 0. 3 * length + 1 bytes always suffice.
    static int EncodeUrlParameter(const char* text, char* buffer, unsigned int size);
};
