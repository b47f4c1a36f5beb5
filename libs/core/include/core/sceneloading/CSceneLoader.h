#pragma once
// Turns scene XML into scene objects registered in a CSceneResources. It walks the document
// (scene, object lists, objects, imports, materials, meshes, placements) itself and hands each
// mesh element to a registered tag loader or to its own sprite, panel and model readers; object
// tags registered by other systems see each object once it is complete. Files are read by path
// (Load) or handed over pre-parsed (Parse), so that a screen can be created many times.

#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"

class CAtlases;
class CMesh;
class CModelCache;
class CSceneObject;
class CSceneResources;
class CShaders;
class CStringIdSet;
class CTextureManager;
class IFileLocator;
class ISceneObjectLoader;

namespace Xml
{
class CXmlAttribute;
class CXmlNode;
} // namespace Xml

class CSceneLoader
{
public:
    // Deeper nesting of objects is refused (logged): the tree and the loader both recurse.
    static const int MAX_OBJECT_DEPTH = 64;

    class CTagLoader
    {
    public:
        CTagLoader() : loader(nullptr) {}
        CTagLoader(const CStringId& tag, ISceneObjectLoader* loader) : tag(tag), loader(loader) {}

        // The id of the element name.
        CStringId tag;
        // Owned by whoever registered it.
        ISceneObjectLoader* loader;
    };

    // Every pointer is borrowed; any may be null, which turns off what needs it.
    CSceneLoader(CTextureManager* textures, CShaders* shaders, IFileLocator* locator, CModelCache* models,
                 CAtlases* atlases);
    CSceneLoader(const CSceneLoader&) = delete;
    CSceneLoader& operator=(const CSceneLoader&) = delete;

    // Reads the file and parses its root. A missing, unreadable or foreign file loads nothing
    // (logged); so does a file that is already being loaded further up an import chain.
    void Load(CSceneResources& resources, const char* path, CSceneObject* parent);
    // Loads a "Scene" root under parent (null: the top objects are roots, found by name in the
    // resources).
    void Parse(CSceneResources& resources, const Xml::CXmlNode& root, CSceneObject* parent);

    // The element handlers; each may be called on a sub-element.
    bool LoadSceneObjects(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent);
    bool LoadSceneObject(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent);
    bool LoadImport(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent);
    bool LoadMaterials(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object);
    bool LoadMesh(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object);

    // The built-in mesh readers.
    bool LoadSprite(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object);
    bool LoadPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object);
    bool LoadModel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object);
    // Moves the mesh's texture coordinates into the atlas page when the object's single
    // texture is an atlas picture; the shared model data keeps its own.
    void TransformTexCoordsToAtlas(CSceneObject* object, CMesh* mesh);

    // The relative point an anchor word names, x to the right and y downwards; (0, 0) for an
    // absent or unknown word.
    static Math::CVector2f ParseAnchor(const Xml::CXmlAttribute& attribute);
    // Adds the space-separated class names (byte 32 only) to set, each once.
    static void ParseClass(CStringIdSet& set, const Xml::CXmlAttribute& attribute);
    static void ParseClass(CStringIdSet& set, const char* text, unsigned int length);

    // Tried in order of registration; the first whose tag equals the element name wins.
    CVector<CTagLoader> meshTagLoaders;
    CVector<CTagLoader> objectTagLoaders;

private:
    bool LoadSpriteOrPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object, bool panel);
    ISceneObjectLoader* FindTagLoader(const CVector<CTagLoader>& loaders, const CStringId& tag) const;
    bool IsBeingLoaded(const CStringId& file) const;

    CTextureManager* textures;
    CShaders* shaders;
    IFileLocator* locator;
    CModelCache* models;
    CAtlases* atlases;
    // The files of the import chain being loaded now; empty between loads.
    CVector<CStringId> filesBeingLoaded;
    // Objects nested around the one being loaded now.
    int objectDepth;
    // Too deep nesting is reported once per load.
    bool depthReported;
};
