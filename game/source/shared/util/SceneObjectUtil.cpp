/*
 * Small helpers that find, show, label and give pictures to scene objects. Text goes through the
 * object's CSceneObjectText, and objects without one are left alone by LocalizeFromKey and
 * PrintText. Fonts, localization and sprite templates come from the core systems passed in with
 * each call, so no state is kept here.
 */
#include "shared/util/SceneObjectUtil.h"

#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

// Null for a null root, a result that SetShown accepts, so the two can be chained without a test
// between them.
CSceneObject* SceneObjectUtil::FindChild(CSceneObject* root, const char* name)
{
    return root != nullptr ? root->Find(CStringId(name)) : nullptr;
}

void SceneObjectUtil::SetShown(CSceneObject* object, bool shown)
{
    // A shown object inherits its visibility, so it still stays hidden under a hidden parent.
    if (object != nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

void SceneObjectUtil::LocalizeFromKey(CSceneObject& object, const char* key, ICoreSystems& coreSystems)
{
    CSceneObjectText* text = object.GetComponent<CSceneObjectText>();
    if (text == nullptr)
        return;
    // The key is stored on the component first, because the Print call that follows is given no
    // key of its own.
    text->SetKey(key);
    CSceneObjectTextUtil::Print(coreSystems.GetFonts(), coreSystems.GetLocalizationSystem(), &object,
                                CLocalizationParameters());
}

void SceneObjectUtil::SetTextOrEmptyIfNillValue(CSceneObject& object, const char* format, int value,
                                                ICoreSystems& coreSystems)
{
    // Zero clears the text instead of printing "0", so a label with nothing to count stays blank.
    if (value != 0)
        SetText(object, format, value, coreSystems);
    else
        PrintText(object, "", coreSystems);
}

void SceneObjectUtil::PrintText(CSceneObject& object, const char* text, ICoreSystems& coreSystems)
{
    if (object.GetComponent<CSceneObjectText>() == nullptr)
        return;
    // Kept as its source, so that what it shows can be told.
    CSceneObjectTextUtil::Print(coreSystems.GetFonts(), &object, CStringId(), text, text);
}

void SceneObjectUtil::SetIcon(CSceneObject& object, const char* name, ICoreSystems& coreSystems,
                              CSceneResources& resources)
{
    SpriteTemplates* templates = coreSystems.GetSpriteTemplates();
    if (templates == nullptr)
        return;
    char file[ICON_BUFFER_SIZE];
    // A name of "heart" loads "tex/heart.png". snprintf cuts a path that doesn't fit
    // ICON_BUFFER_SIZE.
    std::snprintf(file, sizeof(file), "tex/%s.png", name != nullptr ? name : "");
    const CSpriteTemplate sprite = templates->Create(file, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    const CAABB& box = sprite.GetData().box;
    // The pivot is the middle of the sprite's box, so the icon is centred on the object: a box
    // from 0 to 64 gives 32.
    const Math::CVector2f pivot((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(object, sprite, resources, Math::CVector2f(1, 1),
                                                                   pivot, true, SpriteMeshUtil::BLEND_ON);
}
