#pragma once
// How one text is laid out and coloured: shared by the fonts, the text components and the HUD
// messages. The defaults are those of a new text component.

#include "core/math/CColorf.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector3f.h"
#include "core/strings/CStringId.h"

enum ETextVerticalAlignment
{
    TEXT_VERTICAL_ALIGNMENT_TOP = 0,
    TEXT_VERTICAL_ALIGNMENT_CENTER = 1,
    TEXT_VERTICAL_ALIGNMENT_BOTTOM = 2,
    // Centred on the drawn glyphs' box rather than on the line height.
    TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER = 3,
};

struct SFontTextProperties
{
    enum EAlignment
    {
        ALIGNMENT_LEFT = 0,
        ALIGNMENT_CENTER = 1,
        ALIGNMENT_RIGHT = 2,
    };

    enum EOverflowBehaviour
    {
        OVERFLOW_NONE = 0,
        // The size shrinks until the text stays within maxHeight.
        OVERFLOW_FIT = 1,
    };

    CStringId font;
    int alignment = ALIGNMENT_LEFT;
    int verticalAlignment = TEXT_VERTICAL_ALIGNMENT_TOP;
    // Bitmap fonts scale their glyph metrics by it; Unicode and system fonts take it as pixels.
    Math::CVector2f size = Math::CVector2f(20.0f, 20.0f);
    Math::CVector2f pivot = Math::CVector2f(0.0f, 0.0f);
    Math::CVector3f shadowOffset = Math::CVector3f(2.0f, 2.0f, 0.0f);
    // -1: no limit.
    int maxWidth = -1;
    int maxHeight = -1;
    CColorf color = CColorf::White;
    CColorf shadowColor = CColorf::Black;
    CColorf gradientColor = CColorf::White;
    CColorf outlineColor = CColorf::White;
    bool useColors = true;
    bool shadow = false;
    bool gradient = false;
    bool outline = false;
    int overflowBehaviour = OVERFLOW_NONE;
};
