#pragma once
// Blending as one byte: bits 0-2 the source factor, bits 3-5 the destination factor (indices
// into the GL state cache's factor table), bit 6 blending on. Bit 7 is spare.

class CBlendState
{
public:
    enum EFactor
    {
        FACTOR_ZERO = 0,
        FACTOR_ONE = 1,
        FACTOR_SRC_COLOR = 2,
        FACTOR_ONE_MINUS_SRC_COLOR = 3,
        FACTOR_SRC_ALPHA = 4,
        FACTOR_ONE_MINUS_SRC_ALPHA = 5,
        FACTOR_DST_ALPHA = 6,
        FACTOR_ONE_MINUS_DST_ALPHA = 7,
    };

    static const unsigned char STATE_BITS = 0x7F;

    CBlendState() : bits(0) {}
    explicit CBlendState(unsigned char bits) : bits(bits) {}
    CBlendState(int source, int destination, bool enabled)
        : bits(static_cast<unsigned char>((source & 7) | (destination & 7) << 3 | (enabled ? 0x40 : 0)))
    {
    }

    int GetSource() const { return bits & 7; }
    int GetDestination() const { return bits >> 3 & 7; }
    bool IsEnabled() const { return (bits & 0x40) != 0; }
    void SetEnabled(bool enabled) { bits = static_cast<unsigned char>(enabled ? bits | 0x40 : bits & ~0x40); }
    void SetFactors(int source, int destination)
    {
        bits = static_cast<unsigned char>((bits & ~0x3F) | (source & 7) | (destination & 7) << 3);
    }

    unsigned char bits;
};
