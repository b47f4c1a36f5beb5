/*
 * Turns a scene XML document into objects, materials and meshes registered in a CSceneResources.
 * Load opens a file and Parse walks its root; from there LoadSceneObjects and LoadSceneObject
 * recurse through nested objects, and LoadImport goes back into Load for other files. Within an
 * object, materials are read before meshes, and registered object tags run last. The recursion
 * shares two members: filesBeingLoaded, a stack of open documents that stops import cycles, and
 * objectDepth, which limits nesting across imports as well. Both must be back at their old value
 * when a call returns.
 */
#include "core/sceneloading/CSceneLoader.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/base/CLog.h"
#include "core/io/CLocatedPath.h"
#include "core/math/CVector2i.h"
#include "core/math/CVector3f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CSkeletonData.h"
#include "core/mesh/MeshUtil.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CStringIdSet.h"
#include "core/sceneloading/CAtlasSpriteFactory.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CPanelFactory.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSpriteTemplateDefinition.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/CStaticString.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

#include <cfloat>

namespace
{
// A missing attribute or an unknown word falls through to inherit.
CSceneObject::EVisibility ParseVisibility(const Xml::CXmlAttribute& attribute)
{
    if (attribute.CompareValue("dynamic"))
        return CSceneObject::VISIBILITY_DYNAMIC;
    if (attribute.CompareValue("always"))
        return CSceneObject::VISIBILITY_ALWAYS;
    if (attribute.CompareValue("never"))
        return CSceneObject::VISIBILITY_NEVER;
    return CSceneObject::VISIBILITY_INHERIT;
}

CStringId IdOf(const char* text) { return CStringId::FromValue(CStringId::CalculateFNV(text)); }
} // namespace

// A null model cache is allowed for: LoadModel then makes a mesh without data or animations. With
// null atlases, model texture coordinates stay as they are in the model.
CSceneLoader::CSceneLoader(CTextureManager* textures, CShaders* shaders, IFileLocator* locator, CModelCache* models,
                           CAtlases* atlases)
    : textures(textures)
    , shaders(shaders)
    , locator(locator)
    , models(models)
    , atlases(atlases)
    , objectDepth(0)
    , depthReported(false)
{
}

void CSceneLoader::Load(CSceneResources& resources, const char* path, CSceneObject* parent)
{
    if (path == nullptr || path[0] == '\0')
    {
        CLog::Error("Scene loader: no file name to load");
        return;
    }
    // Checked before the file is opened, so a scene that imports itself costs no second read. The
    // comparison is by hash of the path text, so it catches a cycle when the path is spelled like
    // the document name that Parse pushed.
    if (IsBeingLoaded(IdOf(path)))
    {
        CLog::Error("Scene %s is imported while it is being loaded (an import cycle); the import is refused", path);
        return;
    }
    const Xml::CXmlFile file(path);
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Scene %s is missing or empty", path);
        return;
    }
    Parse(resources, root, parent);
}

void CSceneLoader::Parse(CSceneResources& resources, const Xml::CXmlNode& root, CSceneObject* parent)
{
    if (root.IsNull() || root.GetNumChildren() == 0)
        return;
    const char* documentName = root.GetDocumentName();
    if (!root.CompareName("Scene"))
    {
        CLog::Error("Scene %s: the root element is not \"Scene\"; nothing loaded", documentName);
        return;
    }
    const CStringId file = documentName[0] != '\0' ? IdOf(documentName) : CStringId();
    // Repeated here because Parse can also receive a root that did not come through the check in
    // Load. A document without a name has a null id and skips the test, since there is nothing to
    // compare.
    if (!file.IsNull() && IsBeingLoaded(file))
    {
        CLog::Error("Scene %s is parsed while it is being loaded (an import cycle); refused", documentName);
        return;
    }
    // Only the outermost call resets the flag. Imports and nested parses keep it, so a deep scene
    // reports its depth once per load and not once per object.
    if (filesBeingLoaded.GetSize() == 0 && objectDepth == 0)
        depthReported = false;
    // Pushed even when the id is null, so that the removal at the end always takes off this call's
    // own entry.
    filesBeingLoaded.PushBack(file);
    // Sections are read in document order. Scene materials that objects name as "parentMaterial"
    // therefore have to stand before the "SceneObjects" section that uses them.
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[static_cast<unsigned int>(i)];
        if (child.CompareName("SceneObjects"))
            LoadSceneObjects(resources, child, parent);
        else if (child.CompareName("Materials"))
            LoadMaterials(resources, child, nullptr);
    }
    // There is no return between the push and this line; an early exit added to the loop would
    // leave the file marked as loading and refuse later loads of it.
    filesBeingLoaded.RemoveElement(filesBeingLoaded.GetSize() - 1);
}

bool CSceneLoader::LoadSceneObjects(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent)
{
    bool result = true;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        // Objects and imports alike are attached to the parent given, so the top-level objects of
        // an imported file become siblings of the objects around the import.
        if (child.CompareName("SceneObject"))
            result = LoadSceneObject(resources, child, parent) || result;
        else if (child.CompareName("Import"))
            result = LoadImport(resources, child, parent) || result;
        else
            result = false;
    }
    return result;
}

bool CSceneLoader::LoadSceneObject(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent)
{
    // Top-level objects are at depth 0, so depths 0 to MAX_OBJECT_DEPTH - 1 are loaded. A refused
    // object is never created, and its whole subtree goes with it.
    if (objectDepth >= MAX_OBJECT_DEPTH)
    {
        if (!depthReported)
            CLog::Error("Scene %s: objects nested deeper than %d levels are not loaded", element.GetDocumentName(),
                        MAX_OBJECT_DEPTH);
        depthReported = true;
        return false;
    }

    // Created under its parent at once, so that the children read below find their place.
    CSceneObject* object =
        resources.AddSceneObject(new CSceneObject(parent, element.GetAttributeInt("parentBoneId", -1), 0));
    object->SetName(element.GetAttributeStringId("name", CStringId()));
    ParseClass(object->GetClasses(), element.FindAttribute("class"));
    // The default of -1 has every bit set, so an object without the attribute is on all layers.
    object->SetLayerFlags(element.GetAttributeInt("layerFlags", -1));
    object->SetVisibility(ParseVisibility(element.FindAttribute("visibility")));

    // Materials first, wherever they stand, so that every mesh reader finds them.
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        if (child.CompareName("Materials"))
            LoadMaterials(resources, child, object);
    }

    // Raised only around the loop that can recurse into nested "SceneObjects". Each path through
    // the loop reaches the decrement, which keeps the count balanced.
    ++objectDepth;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        if (child.CompareName("Mesh"))
            LoadMesh(resources, child, object);
        else if (child.CompareName("Transformation"))
            CXmlObjectsParser::ParseTransformation(child, object->GetTransformation());
        else if (child.CompareName("SceneObjects"))
            LoadSceneObjects(resources, child, object);
    }
    --objectDepth;

    // Object tags last: they see the object complete with mesh, placement and children.
    bool result = true;
    if (objectTagLoaders.GetSize() > 0)
    {
        for (int i = 0; i < element.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
            // A child without a registered loader is passed over silently, and that includes the
            // built-in elements handled above.
            if (ISceneObjectLoader* loader = FindTagLoader(objectTagLoaders, child.GetNameStringId()))
                result = loader->Load(resources, child, object);
        }
    }
    return result;
}

bool CSceneLoader::LoadImport(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent)
{
    CStaticString<512> fileName;
    if (!element.FindAttribute("filename").GetValue(fileName, ""))
        return false;
    // The name is resolved through the locator first, and the resulting path is what Load compares
    // against the open files. An import that cannot be located returns false without a log entry
    // here.
    const CLocatedPath path(locator, fileName.Get());
    if (path.IsEmpty())
        return false;
    Load(resources, path.Get(), parent);
    return true;
}

// With a null object the materials are only registered in the resources, where later materials can
// inherit from them by name; with an object they are attached to it as well.
bool CSceneLoader::LoadMaterials(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    bool result = true;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        if (!child.CompareName("Material"))
        {
            result = false;
            continue;
        }
        // Registered before its contents are read; the element is then parsed into the registered
        // material through the same pointer.
        CMaterial* material = resources.AddMaterial(new CMaterial());
        const CStringId parentName = child.GetAttributeStringId("parentMaterial", CStringId());
        if (!parentName.IsNull())
        {
            // Only materials loaded before this one can be inherited from.
            if (const CMaterial* base = resources.GetMaterial(parentName))
            {
                *material = *base;
                // The copy carried the parent's name along. It is cleared so that the new material
                // does not go by that name when looked up.
                material->name = CStringId();
            }
        }
        // A fifth material of an object stays registered but is not attached.
        if (object != nullptr)
            object->AddMaterial(material);
        // Parsed after the copy, so that values given in this element go on top of the inherited
        // ones. If the parent is not found, parsing starts from a default material.
        result = CXmlObjectsParser::ParseMaterial(child, *material, textures, shaders, locator) || result;
    }
    return result;
}

bool CSceneLoader::LoadMesh(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    bool result = true;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        // Registered tags come first, so a system may replace a built-in reader.
        if (ISceneObjectLoader* loader = FindTagLoader(meshTagLoaders, child.GetNameStringId()))
            result = loader->Load(resources, child, object);
        else if (child.CompareName("Sprite"))
            result = LoadSprite(resources, child, object) || result;
        else if (child.CompareName("Model"))
            result = LoadModel(resources, child, object) || result;
        else if (child.CompareName("Panel"))
            result = LoadPanel(resources, child, object) || result;
        else
            result = false;
    }
    return result;
}

// Returns the anchor as fractions of the quad's width and height, with y growing from top to
// bottom: "bottomRight" is (1, 1) and "center" is (0.5, 0.5). A missing or unknown word gives (0,
// 0), the same as "topLeft".
Math::CVector2f CSceneLoader::ParseAnchor(const Xml::CXmlAttribute& attribute)
{
    struct SAnchor
    {
        const char* word;
        float x;
        float y;
    };
    static const SAnchor anchors[] = {
        {"topLeft", 0.0f, 0.0f},    {"top", 0.5f, 0.0f},    {"topRight", 1.0f, 0.0f},
        {"left", 0.0f, 0.5f},       {"center", 0.5f, 0.5f}, {"right", 1.0f, 0.5f},
        {"bottomLeft", 0.0f, 1.0f}, {"bottom", 0.5f, 1.0f}, {"bottomRight", 1.0f, 1.0f},
    };
    for (const SAnchor& anchor : anchors)
    {
        if (attribute.CompareValue(anchor.word))
            return Math::CVector2f(anchor.x, anchor.y);
    }
    return Math::CVector2f(0.0f, 0.0f);
}

void CSceneLoader::ParseClass(CStringIdSet& set, const Xml::CXmlAttribute& attribute)
{
    unsigned int length = 0;
    const char* text = attribute.GetValue(length);
    if (text != nullptr)
        ParseClass(set, text, length);
}

// Splits the text at spaces and inserts the hash of each word. The length sets the end, so the
// text needs no terminator; other whitespace such as a tab stays part of a word.
void CSceneLoader::ParseClass(CStringIdSet& set, const char* text, unsigned int length)
{
    if (text == nullptr)
        return;
    unsigned int start = 0;
    // Runs one step past the last character so that the final word is closed as well. For "a  bc"
    // with length 5, the words end at i = 1 and i = 5, and the second space finds i equal to start
    // and adds nothing.
    for (unsigned int i = 0; i <= length; ++i)
    {
        if (i < length && text[i] != ' ')
            continue;
        if (i > start)
            set.Insert(CStringId::FromValue(CStringId::CalculateFNV(text + start, i - start)));
        start = i + 1;
    }
}

bool CSceneLoader::LoadSprite(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    return LoadSpriteOrPanel(resources, element, object, false);
}

bool CSceneLoader::LoadPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    return LoadSpriteOrPanel(resources, element, object, true);
}

// Reads the settings from the child elements, finds the picture, places its box around the origin
// and only then builds the mesh, because the factories take their positions from that box. The
// flag chooses the mesh builder and whether "Insets" is accepted.
bool CSceneLoader::LoadSpriteOrPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object,
                                     bool panel)
{
    if (object == nullptr)
        return false;
    bool result = true;
    bool hasRectangle = false;
    CAABB rectangle(0, 0, 1, 1);
    Math::CVector3f pivot(0.0f, 0.0f, 0.0f);
    Math::CVector2f scale(1.0f, 1.0f);
    // Negative values mark the size as not given.
    Math::CVector2f size(-1.0f, -1.0f);
    bool flipU = false;
    bool flipV = false;
    Xml::CXmlAttribute anchor;
    // Without an "Insets" element the border is 10 units wide and the right and bottom
    // distances point outwards.
    CAABB insets(10, 10, -10, -10);
    const bool rotate = element.GetAttributeBool("rotate", false);
    const bool vertexColors = element.GetAttributeBool("vertexColors", false);
    const bool normals = !panel && element.GetAttributeBool("normals", false);

    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[static_cast<unsigned int>(i)];
        if (child.CompareName("Rectangle"))
        {
            hasRectangle = true;
            rectangle = CAABB(child.GetAttributeFloat("minX", 0.0f), child.GetAttributeFloat("minY", 0.0f),
                              child.GetAttributeFloat("maxX", 0.0f), child.GetAttributeFloat("maxY", 0.0f));
        }
        else if (child.CompareName("Pivot"))
        {
            CXmlObjectsParser::ParseVector3f(child, pivot);
            anchor = child.FindAttribute("anchor");
        }
        else if (child.CompareName("Scale"))
        {
            CXmlObjectsParser::ParseVector2f(child, scale);
        }
        else if (child.CompareName("Size"))
        {
            size = Math::CVector2f(child.GetAttributeFloat("width", -1.0f), child.GetAttributeFloat("height", -1.0f));
        }
        else if (child.CompareName("Flip"))
        {
            flipU = child.GetAttributeBool("u", false);
            flipV = child.GetAttributeBool("v", false);
        }
        else if (panel && child.CompareName("Insets"))
        {
            insets = CAABB(child.GetAttributeFloat("left", 0.0f), child.GetAttributeFloat("top", 0.0f),
                           child.GetAttributeFloat("right", 0.0f), child.GetAttributeFloat("bottom", 0.0f));
        }
        else
        {
            result = false;
        }
    }
    const ETexureFlip flip = static_cast<ETexureFlip>((flipU ? TEXTURE_FLIP_U : 0) | (flipV ? TEXTURE_FLIP_V : 0));
    // Both sides must be positive for the size to count. A "Size" with a width of 64 and no height
    // leaves the height at -1, and the picture's own size is used.
    const bool hasSize = size.x > 0.0f && size.y > 0.0f;

    // The texture found below has to be stored in some material, so an object without one gets a
    // new material with blending switched on. From here on material 0 exists.
    if (object->GetNumMaterials() == 0)
    {
        CMaterial* material = resources.AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        object->AddMaterial(material);
    }
    CMaterial* material = object->GetMaterial(0);

    CTextureFilters filters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
    CXmlObjectsParser::ParseTextureProperties(element, filters);

    CSpriteTemplate sprite;
    CStaticString<512> fileName;
    if (element.FindAttribute("filename").GetValue(fileName, ""))
    {
        // Null pointers tell the factory that the rectangle or the size was not given, which keeps
        // the placeholder values above from being taken as real ones.
        sprite =
            CAtlasSpriteFactory::Create(atlases, textures, locator, fileName.Get(), hasRectangle ? &rectangle : nullptr,
                                        hasSize ? &size : nullptr, flip, rotate);
    }
    else
    {
        // The picture is the texture the object's material has already.
        SP<CTexture> texture;
        if (material->textures.GetSize() > 0)
            texture = material->textures[0].texture;
        // Without a texture the picture counts as 1 x 1, which also keeps the texture size handed
        // to the definition from being zero.
        const Math::CVector2i textureSize =
            texture ? Math::CVector2i(static_cast<int>(texture->GetWidth()), static_cast<int>(texture->GetHeight()))
                    : Math::CVector2i(1, 1);
        if (!hasRectangle)
            rectangle = CAABB(0, 0, static_cast<float>(textureSize.x), static_cast<float>(textureSize.y));
        if (!hasSize)
        {
            const float width = rectangle.maxX - rectangle.minX;
            const float height = rectangle.maxY - rectangle.minY;
            // A rotated picture stands on its side, so its extents change places: a rectangle of
            // 64 x 32 is drawn 32 wide and 64 high.
            size = rotate ? Math::CVector2f(height, width) : Math::CVector2f(width, height);
        }
        const CSpriteTemplateDefinition definition =
            CSpriteTemplateDefinition::Create("", textureSize, rectangle, CAABB(0, 0, size.x, size.y), flip, rotate);
        sprite = CSpriteTemplate::Create(texture, definition);
    }

    // The object's origin sits at the anchor point of the quad, moved by the pivot; the quad is
    // scaled about it.
    const Math::CVector2f a = ParseAnchor(anchor);
    // The reference points into the sprite, so the assignment below changes the box that the mesh
    // is built from. For a box from (0, 0) to (100, 50) with anchor "center", no pivot and scale
    // 2, the origin is (50, 25) and the result runs from (-100, -50) to (100, 50).
    CAABB& q = sprite.GetData().box;
    const float pivotX = pivot.x + (q.maxX - q.minX) * a.x;
    const float pivotY = pivot.y + (q.maxY - q.minY) * a.y;
    q = CAABB((q.minX - pivotX) * scale.x, (q.minY - pivotY) * scale.y, (q.maxX - pivotX) * scale.x,
              (q.maxY - pivotY) * scale.y);

    CMesh* mesh = panel ? CPanelFactory::CreatePanel(sprite, insets, vertexColors)
                        : CSpriteFactory::CreateSprite(sprite, vertexColors, normals);
    object->SetMesh(resources.AddMesh(mesh));

    // A sprite without a texture leaves the material untouched, and the filters read from the
    // element are then not used.
    if (sprite.GetTexture())
    {
        if (material->textures.GetSize() == 0)
        {
            CMaterialTexture entry;
            entry.texture = sprite.GetTexture();
            entry.filters = CTextureFilters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
            material->textures.PushBack(entry);
        }
        else
        {
            // Only the first texture slot is replaced; further textures of the material stay in
            // place.
            material->textures[0].texture = sprite.GetTexture();
        }
        material->textures[0].filters = filters;
    }
    return result;
}

// Returns false only for a null object or a missing file name. If the model cannot be located or
// loaded, the object still gets a mesh, with null data and no bones.
bool CSceneLoader::LoadModel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object)
{
    CStaticString<256> fileName;
    if (object == nullptr || !element.FindAttribute("filename").GetValue(fileName, ""))
        return false;
    const CLocatedPath path(locator, fileName.Get());

    SP<CMeshData> data;
    if (models != nullptr && !path.IsEmpty())
        data = models->LoadModel(path.Get());
    int bones = 0;
    if (data)
    {
        // The data is shared through the cache: the sort applies to every object of the model.
        const Xml::CXmlAttribute zSort = element.FindAttribute("zSort");
        if (zSort.CompareValue("backToFront"))
            MeshUtil::SortTriangles(*data, MeshUtil::TRIANGLE_SORT_BACK_TO_FRONT);
        else if (zSort.CompareValue("frontToBack"))
            MeshUtil::SortTriangles(*data, MeshUtil::TRIANGLE_SORT_FRONT_TO_BACK);
        if (data->GetSkeletonData() != nullptr)
            bones = data->GetSkeletonData()->GetBoneCount();
    }
    // A bone count above zero implies that data is set, so the test order protects the pointer.
    // Normals are skinned only if the model has bind normals and the element does not switch it
    // off.
    const bool skinNormals = bones > 0 && data->GetVertexBuffer(CMeshData::mBindNormalsBufferName) != nullptr &&
                             element.GetAttributeBool("skinNormals", true);
    CMesh* mesh = new CMesh(data, bones > 0, skinNormals);
    // Must come after the object's materials are read, which LoadSceneObject sees to, because the
    // material's texture decides whether an atlas applies.
    TransformTexCoordsToAtlas(object, mesh);
    object->SetMesh(resources.AddMesh(mesh));

    if (bones > 0 && models != nullptr)
    {
        // Creates the player that GetBoneAnimations returns next. If there is none, the loop
        // condition ends the loop before any animation is read.
        object->CreateBoneAnimation(bones);
        CSceneObjectBoneAnimations* player = object->GetBoneAnimations();
        const Xml::CXmlNode animations = element.Find("Animations");
        for (int i = 0; player != nullptr && i < animations.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = animations[static_cast<unsigned int>(i)];
            if (!child.CompareName("Animation"))
                continue;
            CStaticString<256> animationName;
            child.FindAttribute("filename").GetValue(animationName, "");
            const CLocatedPath animationPath(locator, animationName.Get());
            SP<CBoneAnimationData> animationData;
            if (!animationPath.IsEmpty())
                animationData = models->LoadAnimation(animationPath.Get());
            // An animation that cannot be located or loaded is left out, and the remaining ones
            // are still added.
            if (!animationData)
                continue;
            CStaticString<256> userData;
            child.FindAttribute("userdata").GetValue(userData, "");
            const int index = player->AddAnimation(child.GetAttributeStringId("name", CStringId()),
                                                   child.GetAttributeStringId("tag", CStringId()), userData.Get(),
                                                   animationData, child.GetAttributeBool("interpolateFrame", true));
            CSceneObjectBoneAnimation* animation = player->GetAnimation(index);
            // Frames count from 0, so data with 30 frames has 29 as its last time.
            const float last = static_cast<float>(animationData->GetFrameCount() - 1);
            animation->animation.loopCount = child.GetAttributeInt("loopCount", -1);
            animation->animation.remainingLoops = animation->animation.loopCount;
            animation->layer = child.GetAttributeInt("layer", 0);
            const float speed = child.GetAttributeFloat("speed", 1.0f);
            // Speed cannot be negative; playing in reverse is chosen by the "direction" attribute
            // instead.
            animation->animation.speed = speed < 0.0f ? 0.0f : speed;
            animation->weight = child.GetAttributeFloat("weight", 1.0f);
            animation->animation.SetTime(child.GetAttributeFloat("startTime", 0.0f), last);
            animation->animation.direction = child.FindAttribute("direction").CompareValue("backwards")
                                                 ? CAnimation::DIRECTION_BACKWARDS
                                                 : CAnimation::DIRECTION_FORWARDS;
            if (child.GetAttributeBool("play", false))
            {
                // A fade of 1 with a fade speed of 0 starts the animation at its full value with
                // no ramp.
                animation->fade = 1.0f;
                animation->fadeSpeed = 0.0f;
                // From the start time just set: starting from 0 would drop it.
                animation->animation.Start(animation->animation.time, last);
            }
        }
    }

    // Without model data there is no box to take the missing values from: the element is
    // ignored then.
    const Xml::CXmlNode bound = element.Find("Bound");
    if (!bound.IsNull() && data)
    {
        const CAABB3D& own = data->GetBoundingBox();
        // Each side can be given on its own, with plus or minus FLT_MAX marking the ones that are
        // missing. If only minX = -5 is given for a model box from (-1, -1, -1) to (1, 1, 1), the
        // override runs from (-5, -1, -1) to (1, 1, 1).
        const float values[6] = {bound.GetAttributeFloat("minX", -FLT_MAX), bound.GetAttributeFloat("minY", -FLT_MAX),
                                 bound.GetAttributeFloat("minZ", -FLT_MAX), bound.GetAttributeFloat("maxX", FLT_MAX),
                                 bound.GetAttributeFloat("maxY", FLT_MAX),  bound.GetAttributeFloat("maxZ", FLT_MAX)};
        const float owned[6] = {own.minX, own.minY, own.minZ, own.maxX, own.maxY, own.maxZ};
        float box[6];
        for (int i = 0; i < 6; ++i)
        {
            const float unset = i < 3 ? -FLT_MAX : FLT_MAX;
            // The exact comparison of floats works because the value looked for is the very
            // default passed in above, not a computed one.
            box[i] = values[i] == unset ? owned[i] : values[i];
        }
        const CAABB3D overrideBox(Math::CVector3f(box[0], box[1], box[2]), Math::CVector3f(box[3], box[4], box[5]));
        mesh->SetOverrideBoundingBox(&overrideBox);
    }
    return true;
}

// If the model's texture was packed into an atlas, moves the mesh's texture coordinates into the
// atlas region and swaps the texture. It applies only to an object with exactly one material
// holding exactly one texture, since otherwise it would be unclear which texture the coordinates
// belong to.
void CSceneLoader::TransformTexCoordsToAtlas(CSceneObject* object, CMesh* mesh)
{
    if (object == nullptr || mesh == nullptr || atlases == nullptr || object->GetNumMaterials() != 1)
        return;
    CMaterial* material = object->GetMaterial(0);
    if (material->textures.GetSize() != 1)
        return;
    CMaterialTexture& entry = material->textures[0];
    // The entry's name is the id of the texture's located path.
    const CSpriteTemplateDefinition* definition = atlases->GetSpriteTemplateDefinition(entry.name);
    if (definition == nullptr)
        return;

    const CMeshData* data = mesh->GetData().Get();
    const CVertexBuffer* source = data != nullptr ? data->GetVertexBuffer(CMeshData::mUvsBufferName) : nullptr;
    // The source is always the shared model data, so several objects using one model each remap
    // the original coordinates, never ones that were remapped before.
    if (source != nullptr && source->GetComponents() == 2 && source->GetFloats() != nullptr)
    {
        // The remapped coordinates go into the mesh's own buffer; the shared data keeps its own.
        CVertexBuffer* target = mesh->AddVertexBuffer(CMeshData::mUvsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                                      CVertexBuffer::CONTENT_TYPE_DATA, 2, false);
        if (target != nullptr && target->GetFloats() != nullptr)
        {
            const SSpriteTemplateData& d = definition->GetData();
            const float* in = source->GetFloats();
            float* out = target->GetFloats();
            // The smallest of the three vertex counts bounds the loop, so neither buffer is read
            // or written past its end.
            int count = data->GetVertexCount();
            if (count > source->GetVertexCount())
                count = source->GetVertexCount();
            if (count > target->GetVertexCount())
                count = target->GetVertexCount();
            for (int v = 0; v < count; ++v)
            {
                // Maps 0 to 1 linearly onto the region: with s0 = 0.25 and s1 = 0.5, an input of
                // 0.5 becomes 0.375. Inputs outside 0 to 1 land outside the region, so a repeating
                // texture does not repeat inside an atlas.
                out[2 * v] = d.s0 + in[2 * v] * (d.s1 - d.s0);
                out[2 * v + 1] = d.t0 + in[2 * v + 1] * (d.t1 - d.t0);
            }
        }
    }

    if (textures != nullptr)
    {
        const CLocatedPath path(locator, definition->GetTexturePath());
        SP<CTexture> texture = textures->LoadTexture(path.Get());
        // The entry's name is left as it was, so another model read for the same object finds the
        // same definition again.
        if (texture)
            entry.texture = texture;
    }
}

// Searches in list order and returns the first match, so of two loaders for one tag the earlier
// entry wins. A null tag matches nothing, and null is the answer for tags left to the built-in
// readers.
ISceneObjectLoader* CSceneLoader::FindTagLoader(const CVector<CTagLoader>& loaders, const CStringId& tag) const
{
    if (tag.IsNull())
        return nullptr;
    for (const CTagLoader& entry : loaders)
    {
        if (entry.tag == tag)
            return entry.loader;
    }
    return nullptr;
}

// A linear search is enough, as the list holds one entry for each document currently open, not for
// every file loaded so far.
bool CSceneLoader::IsBeingLoaded(const CStringId& file) const
{
    for (const CStringId& loading : filesBeingLoaded)
    {
        if (loading == file)
            return true;
    }
    return false;
}
