/*
 * Keeps rule sets by object name and places a tree of scene objects with them. ApplyLayouts merges
 * the sets that match an object, turns shares of the available size into scale and position, and
 * recurses into the children with a size in the object's own units. Before rules first change an
 * object, its scale and x and y translation are cached by name, so that a later pass without a
 * matching set can put them back. Rotation and visibility are not part of that cache. Objects with
 * the same name share both rules and cache entry.
 */
#include "core/layout/CSceneObjectLayouts.h"

#include "core/animation/CSceneObjectAnimations.h"
#include "core/layout/CSceneObjectLayout.h"
#include "core/layout/CSceneObjectLayoutRules.h"
#include "core/math/CAABB.h"
#include "core/math/CQuaternion.h"
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"

#include <cmath>

namespace
{
// Where layouts write: an animated object's base pose, which its tracks are blended onto
// every frame, else the object's own placement.
CTransformation& PlacementOf(CSceneObject* object)
{
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
        return animations->GetBaseTransformation();
    return object->GetTransformation();
}

// An overflowed product is dropped here and the old coordinate stays, as infinity or NaN would
// spoil the whole transformation.
void SetIfFinite(float& target, float value)
{
    if (std::isfinite(value))
        target = value;
}

// The scale a share asks for against a reference length; false when the reference gives none
// (a zero or missing design length would divide by zero).
bool ScaleFor(float computed, float reference, float& scale)
{
    // Written as a negation so that a NaN reference is refused too.
    if (!(reference > 0.0f))
        return false;
    // A tiny positive reference can still overflow the quotient. On false, scale may hold that bad
    // value and must not be used.
    scale = computed / reference;
    return std::isfinite(scale);
}

// A direction counts only if its share is given and its reference length is usable. With computed
// 400 x 300 and reference 200 x 100 the scales are 2 and 3: uniform scaling writes 2 to both,
// otherwise each direction gets its own.
void ApplyScale(const CSceneObjectLayoutRules& rules, const Math::CVector2f& computed, const Math::CVector2f& reference,
                CTransformation& placement)
{
    const bool width = rules.Has(CSceneObjectLayoutRules::FLAG_WIDTH);
    const bool height = rules.Has(CSceneObjectLayoutRules::FLAG_HEIGHT);
    float sx = 0.0f;
    float sy = 0.0f;
    const bool xValid = width && ScaleFor(computed.x, reference.x, sx);
    const bool yValid = height && ScaleFor(computed.y, reference.y, sy);
    // A direction whose reference length is zero keeps its scale.
    if (rules.Has(CSceneObjectLayoutRules::FLAG_UNIFORM_SCALE))
    {
        if (width && height)
        {
            // The smaller scale keeps the object inside both lengths. If only one direction is
            // valid, its scale is the one used.
            const float s = xValid && yValid ? (sx < sy ? sx : sy) : (xValid ? sx : sy);
            if (xValid)
                placement.scale.x = s;
            if (yValid)
                placement.scale.y = s;
        }
        else if (xValid)
        {
            // With one share given, the other direction follows it, which keeps the proportions.
            placement.scale.x = sx;
            placement.scale.y = sx;
        }
        else if (yValid)
        {
            placement.scale.x = sy;
            placement.scale.y = sy;
        }
    }
    else
    {
        if (xValid)
            placement.scale.x = sx;
        if (yValid)
            placement.scale.y = sy;
    }
}
} // namespace

CSceneObjectLayouts::CSceneObjectLayouts() : layouts(25, true), cachedObjects(25, true) {}

// Both maps own the objects they point to, so pointers handed out by the getters end with this
// object.
CSceneObjectLayouts::~CSceneObjectLayouts()
{
    for (int i = 0; i < cachedObjects.GetSize(); ++i)
        delete cachedObjects.GetEntry(i).value;
    for (int i = 0; i < layouts.GetSize(); ++i)
        delete layouts.GetEntry(i).value;
}

CSceneObjectLayout* CSceneObjectLayouts::CreateSceneObjectLayout(const CStringId& objectName)
{
    // A reference into the map, so the new layout is stored by the assignment. A known name gets
    // its existing layout back, which lets several calls add to the same one.
    CSceneObjectLayout*& layout = layouts[objectName];
    if (layout == nullptr)
        layout = new CSceneObjectLayout();
    return layout;
}

const CSceneObjectLayout* CSceneObjectLayouts::GetSceneObjectLayout(const CStringId& objectName) const
{
    CSceneObjectLayout* const* layout = layouts.Get(objectName);
    return layout != nullptr ? *layout : nullptr;
}

const CSceneObjectLayouts::SCachedObject* CSceneObjectLayouts::GetCachedObject(const CStringId& objectName) const
{
    SCachedObject* const* cached = cachedObjects.Get(objectName);
    return cached != nullptr ? *cached : nullptr;
}

// The order of ruleNames is the priority, first name strongest. Without a match it returns false
// and leaves out as it was.
bool CSceneObjectLayouts::GetCombinedRules(CSceneObjectLayoutRules& out, CSceneObject* object,
                                           const CVector<CStringId>& ruleNames) const
{
    const CSceneObjectLayout* layout = object != nullptr ? GetSceneObjectLayout(object->GetName()) : nullptr;
    if (layout == nullptr)
        return false;
    CVector<const CSceneObjectLayoutRules*> found;
    for (const CStringId& name : ruleNames)
    {
        if (const CSceneObjectLayoutRules* rules = layout->GetRules(name))
            found.PushBack(rules);
    }
    if (found.GetSize() == 0)
        return false;
    out.GetCombinedRules(found);
    return true;
}

void CSceneObjectLayouts::ApplyLayouts(CSceneObject* object, const Math::CVector2f& availableSize,
                                       const CVector<CStringId>& ruleNames)
{
    if (object == nullptr)
        return;
    CSceneObjectLayoutRules rules;
    const bool found = GetCombinedRules(rules, object, ruleNames);
    // A direction without a share takes the whole available length, still subject to the maximum
    // below.
    Math::CVector2f computed = availableSize;
    Math::CVector2f reference;
    Math::CVector2f childrenSize;
    bool usesDesignSize = false;

    if (found)
    {
        if (rules.Has(CSceneObjectLayoutRules::FLAG_VISIBLE_GIVEN))
        {
            const bool hidden = object->GetVisibility() == CSceneObject::VISIBILITY_NEVER;
            const bool visible = rules.Has(CSceneObjectLayoutRules::FLAG_VISIBLE);
            // Equal values mean that the wanted state differs from the current one. Otherwise
            // nothing is set, so a visible object keeps whatever visibility mode it has instead of
            // falling back to inherit.
            if (visible == hidden)
                object->SetVisibility(visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
        }
        if (rules.Has(CSceneObjectLayoutRules::FLAG_WIDTH))
            computed.x = availableSize.x * rules.widthShare;
        if (rules.Has(CSceneObjectLayoutRules::FLAG_HEIGHT))
            computed.y = availableSize.y * rules.heightShare;
        // The limit is in the units of the available size, and zero means none: 1000 available
        // with share 0.5 and maximum 300 gives 300.
        if (rules.maxWidth > 0.0f && rules.maxWidth < computed.x)
            computed.x = rules.maxWidth;
        if (rules.maxHeight > 0.0f && rules.maxHeight < computed.y)
            computed.y = rules.maxHeight;
        // One design length is enough. The other then stays zero as a reference, which ScaleFor
        // refuses.
        if (std::sqrt(rules.designWidth * rules.designWidth + rules.designHeight * rules.designHeight) > 0.0f)
        {
            // Children are laid out in design units because this object's scale maps them onto the
            // computed size. With design width 200 and computed width 400 the scale is 2, and a
            // child with half the width gets 100 units, shown as 200.
            reference = childrenSize = Math::CVector2f(rules.designWidth, rules.designHeight);
            usesDesignSize = true;
        }
    }
    if (!usesDesignSize)
    {
        // Without a design size or a usable mesh box, the reference equals the computed size, so a
        // given share results in scale 1 and the children divide up the computed size.
        reference = childrenSize = computed;
        // A mesh is measured in its own units: its box is what a share scales.
        const CMesh* mesh = object->GetMesh();
        if (mesh != nullptr && mesh->GetData())
        {
            const CAABB box(mesh->GetData()->GetBoundingBox());
            const float width = box.maxX - box.minX;
            const float height = box.maxY - box.minY;
            if (width > 0.0f && height > 0.0f)
                reference = childrenSize = Math::CVector2f(width, height);
        }
    }

    CTransformation& placement = PlacementOf(object);
    SCachedObject* const* entry = cachedObjects.Get(object->GetName());
    const SCachedObject* cached = entry != nullptr ? *entry : nullptr;
    if (found)
    {
        if (cached == nullptr)
        {
            // Must come before the first write to the placement, and only once per name: a later
            // copy would record values that a layout has already changed.
            SCachedObject* authored =
                new SCachedObject{placement.scale, placement.translation.x, placement.translation.y};
            cachedObjects.Set(object->GetName(), authored);
            cached = authored;
        }
        // The fields are written directly through the reference, so the change has to be flagged
        // by hand.
        placement.changed = true;
        ApplyScale(rules, computed, reference, placement);
        // Falls back to the cached coordinate, not the current one, so a position from an earlier
        // rule set does not linger. A share of 0.25 of 800 gives 200.
        SetIfFinite(placement.translation.x,
                    rules.Has(CSceneObjectLayoutRules::FLAG_X) ? rules.xShare * availableSize.x : cached->translationX);
        SetIfFinite(placement.translation.y,
                    rules.Has(CSceneObjectLayoutRules::FLAG_Y) ? rules.yShare * availableSize.y : cached->translationY);
        // One given axis is enough to replace the whole rotation; axes not given then count as
        // zero.
        if (rules.flags & CSceneObjectLayoutRules::FLAGS_ROTATION)
        {
            const Math::CQuaternion rotation =
                Math::CQuaternion::FromEulerAnglesXYZ(rules.rotationX, rules.rotationY, rules.rotationZ);
            if (std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                std::isfinite(rotation.z))
                placement.rotation = rotation;
        }
    }
    else if (cached != nullptr)
    {
        // Nothing matches now, but an earlier pass changed this object, so its cached placement
        // returns.
        placement.scale = cached->scale;
        placement.translation.x = cached->translationX;
        placement.translation.y = cached->translationY;
        placement.changed = true;
    }

    // Runs for objects without rules as well, so that named objects deeper in the tree are still
    // reached.
    for (int i = 0; i < object->GetNumChildren(); ++i)
        ApplyLayouts(object->GetChild(i), childrenSize, ruleNames);
}
