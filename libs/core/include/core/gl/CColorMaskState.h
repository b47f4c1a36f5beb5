/*
 * Holds one write flag per colour channel as a plain value; equality compares all four, so one
 * differing channel makes two states unequal.
 */
#pragma once
// Which colour channels drawing writes.

class CColorMaskState
{
public:
    CColorMaskState() : red(true), green(true), blue(true), alpha(true) {}
    CColorMaskState(bool red, bool green, bool blue, bool alpha) : red(red), green(green), blue(blue), alpha(alpha) {}

    bool operator==(const CColorMaskState& other) const
    {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }

    bool red;
    bool green;
    bool blue;
    bool alpha;
};
