/*
 * Builds scene objects that show text, in two ways. One overload attaches a component that holds
 * the properties, font and source text, and prints it at once if the font can be found. The other
 * prepares an object with an empty mesh and a given or default material and prints nothing. Both
 * start from the same helper, so the mesh and material belong to the CSceneResources passed in.
 */
#include "app/TextFactory.h"

#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/CSceneResources.h"
#include "core/text/CFonts.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/SFontTextProperties.h"

namespace
{
// An object with one default material and a mesh without data, both owned by resources.
CSceneObject* CreateEmptyTextObject(CSceneResources& resources)
{
    CSceneObject* object = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    object->SetMesh(resources.AddMesh(new CMesh(SP<CMeshData>(), false, false)));
    return object;
}
} // namespace

CSceneObject* TextFactory::Create(CSceneResources* resources, CFonts* fonts, const CStringId& font,
                                  const SFontTextProperties& properties, const char* text)
{
    if (resources == nullptr || fonts == nullptr)
        return nullptr;
    CSceneObject* object = CreateEmptyTextObject(*resources);
    CMaterialUtil::SetBlend(object->GetMaterial(0), true);
    CSceneObjectText* component = new CSceneObjectText();
    // The component prints (and reprints after a context loss) with the font asked for.
    SFontTextProperties stored = properties;
    stored.font = font;
    component->SetProperties(stored);
    component->SetSourceText(text);
    object->SetComponent(component);
    // Properties and text are stored before this lookup, so with a missing font the object still
    // comes back, unprinted but with its text kept.
    if (fonts->GetFont(font) != nullptr)
        component->Print(fonts, object, CStringId(), text, text);
    return object;
}

CSceneObject* TextFactory::Create(CSceneResources* resources, CMaterial* material)
{
    if (resources == nullptr)
        return nullptr;
    CSceneObject* object = CreateEmptyTextObject(*resources);
    // The given material is assigned over the object's own one, so the object does not hold the
    // caller's pointer.
    if (material != nullptr)
        *object->GetMaterial(0) = *material;
    else
        CMaterialUtil::SetBlend(object->GetMaterial(0), true);
    return object;
}
