#pragma once
// Depth testing as one byte: bits 0-2 the compare function index, bit 3 depth write on, bit 4
// depth test on. Bits 5-7 are spare.

class CDepthState
{
public:
    enum EFunction
    {
        FUNCTION_NEVER = 0,
        FUNCTION_LESS = 1,
        FUNCTION_LEQUAL = 2,
        FUNCTION_GREATER = 3,
        FUNCTION_NOTEQUAL = 4,
        FUNCTION_EQUAL = 5,
        FUNCTION_GEQUAL = 6,
        FUNCTION_ALWAYS = 7,
    };

    static const unsigned char STATE_BITS = 0x1F;

    CDepthState() : bits(0) {}
    explicit CDepthState(unsigned char bits) : bits(bits) {}
    CDepthState(int function, bool write, bool test)
        : bits(static_cast<unsigned char>((function & 7) | (write ? 8 : 0) | (test ? 16 : 0)))
    {
    }

    int GetFunction() const { return bits & 7; }
    bool IsWriteEnabled() const { return (bits & 8) != 0; }
    bool IsTestEnabled() const { return (bits & 16) != 0; }
    void SetWriteEnabled(bool write) { bits = static_cast<unsigned char>(write ? bits | 8 : bits & ~8); }
    void SetTestEnabled(bool test) { bits = static_cast<unsigned char>(test ? bits | 16 : bits & ~16); }

    unsigned char bits;
};
