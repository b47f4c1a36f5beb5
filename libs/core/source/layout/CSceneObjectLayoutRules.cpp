/*
 * Merges a list of rule sets into one, value by value, so that each set only speaks for what it
 * gives. Shares, rotations and visibility count as given through their flags, maximum and design
 * sizes by being above zero.
 */
#include "core/layout/CSceneObjectLayoutRules.h"

CSceneObjectLayoutRules::CSceneObjectLayoutRules()
    : designWidth(0.0f)
    , designHeight(0.0f)
    , widthShare(-1.0f)
    , heightShare(-1.0f)
    , maxWidth(0.0f)
    , maxHeight(0.0f)
    , xShare(0.0f)
    , yShare(0.0f)
    , rotationX(0.0f)
    , rotationY(0.0f)
    , rotationZ(0.0f)
    , flags(DEFAULT_FLAGS)
{
}

// The entries must not be null, and this object must not be among them, since it is reset before
// they are read. With a first set giving width 0.5 and a second giving width 1 and height 1, the
// result is width 0.5 and height 1.
void CSceneObjectLayoutRules::GetCombinedRules(const CVector<const CSceneObjectLayoutRules*>& rules)
{
    *this = CSceneObjectLayoutRules();
    // From the last to the first, so that an earlier rule set overwrites a later one.
    for (int i = rules.GetSize() - 1; i >= 0; --i)
    {
        const CSceneObjectLayoutRules& r = *rules[i];
        if (r.Has(FLAG_WIDTH))
        {
            widthShare = r.widthShare;
            Set(FLAG_WIDTH, true);
        }
        if (r.Has(FLAG_HEIGHT))
        {
            heightShare = r.heightShare;
            Set(FLAG_HEIGHT, true);
        }
        if (r.Has(FLAG_X))
        {
            xShare = r.xShare;
            Set(FLAG_X, true);
        }
        if (r.Has(FLAG_Y))
        {
            yShare = r.yShare;
            Set(FLAG_Y, true);
        }
        if (r.Has(FLAG_ROTATION_X))
        {
            rotationX = r.rotationX;
            Set(FLAG_ROTATION_X, true);
        }
        if (r.Has(FLAG_ROTATION_Y))
        {
            rotationY = r.rotationY;
            Set(FLAG_ROTATION_Y, true);
        }
        if (r.Has(FLAG_ROTATION_Z))
        {
            rotationZ = r.rotationZ;
            Set(FLAG_ROTATION_Z, true);
        }
        if (r.Has(FLAG_VISIBLE_GIVEN))
        {
            // The value is copied even when false, so an earlier set can hide what a later one
            // shows.
            Set(FLAG_VISIBLE, r.Has(FLAG_VISIBLE));
            Set(FLAG_VISIBLE_GIVEN, true);
        }
        if (r.maxWidth > 0.0f)
            maxWidth = r.maxWidth;
        if (r.maxHeight > 0.0f)
            maxHeight = r.maxHeight;
        if (r.designWidth > 0.0f)
            designWidth = r.designWidth;
        if (r.designHeight > 0.0f)
            designHeight = r.designHeight;
        // No flag tells whether this one was given, so the first set in the list decides it, even
        // with a default.
        Set(FLAG_UNIFORM_SCALE, r.Has(FLAG_UNIFORM_SCALE));
    }
}
