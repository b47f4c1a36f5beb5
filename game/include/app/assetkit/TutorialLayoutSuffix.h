#pragma once
// Which of the six aspect-ratio layouts a tutorial overlay uses on a screen.

namespace Math
{
class CVector2i;
}

class TutorialLayoutSuffix
{
public:
    static const int COUNT = 6;
    // "_3_2", "_4_3", "_5_3", "_16_9", "_16_10", "_128_75", in the order layouts are registered.
    static const char* const SUFFIXES[COUNT];

    // The first suffix whose ratio lies within 0.01 of longer side / shorter side, else the
    // nearest (the earlier on a tie). A screen without area gets the first.
    static const char* Choose(const Math::CVector2i& size);
};
