#pragma once
// Face culling as one byte: bits 0-1 the face (0 front, 1 back, 2 both), bit 2 culling on.
// Bits 3-7 are spare.

class CCullState
{
public:
    enum EFace
    {
        FACE_FRONT = 0,
        FACE_BACK = 1,
        FACE_FRONT_AND_BACK = 2,
    };

    static const unsigned char STATE_BITS = 0x07;

    CCullState() : bits(0) {}
    explicit CCullState(unsigned char bits) : bits(bits) {}
    CCullState(int face, bool enabled) : bits(static_cast<unsigned char>((face & 3) | (enabled ? 4 : 0))) {}

    int GetFace() const { return bits & 3; }
    bool IsEnabled() const { return (bits & 4) != 0; }
    void SetFace(int face) { bits = static_cast<unsigned char>((bits & ~3) | (face & 3)); }
    void SetEnabled(bool enabled) { bits = static_cast<unsigned char>(enabled ? bits | 4 : bits & ~4); }

    unsigned char bits;
};
