#pragma once
// One rule set of a scene object's layout: the size, placement, rotation and visibility it
// asks for, as shares of the size available to the object. The flags say which parts it
// gives, so that rule sets of several names combine, the first one winning.

#include "core/containers/CVector.h"

class CSceneObjectLayoutRules
{
public:
    enum EFlags : unsigned short
    {
        FLAG_WIDTH = 1 << 0,
        FLAG_HEIGHT = 1 << 1,
        FLAG_UNIFORM_SCALE = 1 << 2,
        FLAG_X = 1 << 3,
        FLAG_Y = 1 << 4,
        FLAG_ROTATION_X = 1 << 5,
        FLAG_ROTATION_Y = 1 << 6,
        FLAG_ROTATION_Z = 1 << 7,
        FLAG_VISIBLE = 1 << 8,
        FLAG_VISIBLE_GIVEN = 1 << 9,
        FLAGS_ROTATION = FLAG_ROTATION_X | FLAG_ROTATION_Y | FLAG_ROTATION_Z,
        // Uniform scale, visible, nothing given.
        DEFAULT_FLAGS = FLAG_UNIFORM_SCALE | FLAG_VISIBLE,
    };

    CSceneObjectLayoutRules();

    // Becomes the combination of rules, the first having the highest priority: each part is
    // taken from the first rule set that gives it (sizes and maxima: that has them above 0),
    // uniform scale from the first rule set.
    void GetCombinedRules(const CVector<const CSceneObjectLayoutRules*>& rules);

    bool Has(unsigned short flag) const { return (flags & flag) != 0; }
    void Set(unsigned short flag, bool on)
    {
        flags = static_cast<unsigned short>(on ? (flags | flag) : (flags & ~flag));
    }

    float designWidth;
    float designHeight;
    float widthShare;
    float heightShare;
    // 0: no bound.
    float maxWidth;
    float maxHeight;
    float xShare;
    float yShare;
    // Radians.
    float rotationX;
    float rotationY;
    float rotationZ;
    unsigned short flags;
};
