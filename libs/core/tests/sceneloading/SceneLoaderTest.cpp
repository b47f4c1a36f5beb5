/*
 * Feeds scene XML to a CSceneLoader and checks the objects, materials, meshes and animations that
 * end up in a CSceneResources. Parse takes a document already in memory, Load a file, and LoadMesh
 * and LoadSprite are called directly where their results matter. The fixture ties the loader to a
 * texture manager, a model cache, atlases and a locator over a temporary folder, into which the
 * tests write the pictures, models and scenes they name. The loops over faulty or cyclic files
 * give each case its own resources and log, so that their counts do not add up.
 */
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/gl/COglContext.h"
#include "core/image/CPngWriter.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/math/CAABB.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CModelCache.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/qvString.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/ModelFileWriter.h"
#include "coretest/TempFolder.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the objects its tag is loaded for, with what they had by then.
class RecordingTagLoader : public ISceneObjectLoader
{
public:
    // The log is borrowed, so the vector must outlive the calls to Load; result is what Load will
    // answer.
    explicit RecordingTagLoader(std::vector<std::string>* log, const char* label, bool result = true)
        : log(log), label(label), result(result)
    {
    }
    bool Load(CSceneResources&, const Xml::CXmlNode& element, CSceneObject* object) override
    {
        // An entry reads like "tag:1 placed children=1": the label, the element's id or -1 without
        // one, then what the object had at that moment. The tests compare whole entries, so the
        // order of these parts matters.
        std::string entry = std::string(label) + ":" + std::to_string(element.GetAttributeInt("id", -1));
        if (object != nullptr)
        {
            entry += object->GetMesh() != nullptr ? " mesh" : "";
            entry += object->GetTransformation().changed ? " placed" : "";
            entry += " children=" + std::to_string(object->GetNumChildren());
        }
        log->push_back(entry);
        return result;
    }

private:
    std::vector<std::string>* log;
    const char* label;
    bool result;
};

// Hands every name back unchanged, so that keys and located paths agree as in the bundle.
class SameNameLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* path) override
    {
        qvStrCpy(path, name);
        return true;
    }
};

// Everything runs against recorded GL: textures decode and take their nominal size.
class SceneLoading : public ::testing::Test
{
protected:
    void SetUp() override { locator.AddPath(folder.Path().c_str()); }

    // The document is gone when this returns, so the checks that follow see just what the loader
    // kept in the resources.
    void Parse(const std::string& xml, CSceneObject* parent = nullptr)
    {
        XmlText document(xml, "scene.xml");
        loader.Parse(resources, document.Root(), parent);
    }

    // A scene of one object with the given children.
    void ParseObject(const std::string& children, const char* name = "object")
    {
        // The name goes into the attribute as it is, without escaping, so it must not hold quotes,
        // "<" or "&".
        Parse(std::string("<Scene><SceneObjects><SceneObject name=\"") + name + "\">" + children +
              "</SceneObject></SceneObjects></Scene>");
    }

    CSceneObject* Object(const char* name) { return resources.GetSceneObject(CStringId(name)); }

    void WritePicture(const char* name, int width, int height)
    {
        // An opaque white picture of four bytes per pixel. The width is widened first, so the
        // whole product is computed in size_t.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0xFF);
        folder.Write(name, "");
        // The name is joined straight to the folder's path, which therefore has to end in a
        // separator.
        ASSERT_TRUE(CPngWriter::Write((folder.Path() + name).c_str(), width, height, pixels.data()));
    }

    // Leaves out z. The object must already have a mesh with data, since both are read without a
    // check.
    static CAABB Box(const CSceneObject* object)
    {
        const CAABB3D& box = object->GetMesh()->GetData()->GetBoundingBox();
        return CAABB(box.minX, box.minY, box.maxX, box.maxY);
    }

    // The order of these members matters. The recorder comes before the context and the textures,
    // and whatever the loader is given by address comes before the loader. The resources are last
    // and so are destroyed first, while the textures and models they may use still exist.
    GLCallRecorder recorder;
    COglContext context{OPENGL_ES_2_0};
    CTextureManager textures{&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false};
    CModelCache models;
    CAtlases atlases;
    TempFolder folder;
    CMultiPathFileLocator locator;
    // The null stands in the place of the shaders; none of the scenes here names one.
    CSceneLoader loader{&textures, nullptr, &locator, &models, &atlases};
    CSceneResources resources;
};

} // namespace

TEST_F(SceneLoading, ObjectsTakeTheirAttributesPlacementAndChildren)
{
    Parse("<Scene>"
          "<Materials><Material name=\"shared\"><Color r=\"255\" a=\"255\"/></Material></Materials>"
          "<SceneObjects>"
          "<SceneObject name=\"top\" class=\"  big  red big hud \" layerFlags=\"4\" visibility=\"always\">"
          "<SceneObjects><SceneObject name=\"child\" parentBoneId=\"2\" visibility=\"sometimes\"/></SceneObjects>"
          "<Transformation><Translation x=\"5\" y=\"6\"/></Transformation>"
          "</SceneObject>"
          "<Nonsense/>"
          "</SceneObjects>"
          "<Other/>"
          "</Scene>");
    // Two objects are expected although the scene also holds "Nonsense" and "Other": unknown
    // elements are passed over and do not stop the load.
    ASSERT_EQ(resources.GetSceneObjects().GetSize(), 2);
    CSceneObject* top = Object("top");
    CSceneObject* child = Object("child");
    // These are ASSERTs because the lines below read through both pointers; an EXPECT would let
    // the test run on into a null one.
    ASSERT_NE(top, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(top->GetParent(), nullptr);
    EXPECT_EQ(child->GetParent(), top);
    EXPECT_EQ(child->GetParentBoneIndex(), 2);
    // Each distinct class once, in order of first appearance.
    const CStringIdSet& classes = top->GetClasses();
    // Extra spaces, at the ends too, give no empty class: "  big  red big hud " splits into big,
    // red, big and hud, and the second big is dropped.
    ASSERT_EQ(classes.GetSize(), 3);
    EXPECT_EQ(classes[0], CStringId("big"));
    EXPECT_EQ(classes[1], CStringId("red"));
    EXPECT_EQ(classes[2], CStringId("hud"));
    EXPECT_EQ(top->GetLayerFlags(), 4);
    // Without the attribute the flags are -1, which has every bit set.
    EXPECT_EQ(child->GetLayerFlags(), -1);
    EXPECT_EQ(top->GetVisibility(), CSceneObject::VISIBILITY_ALWAYS);
    // "sometimes" is not one of the known words, so the visibility falls back to inherit.
    EXPECT_EQ(child->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    // The placement written after the children still applies.
    EXPECT_TRUE(top->GetTransformation().changed);
    EXPECT_EQ(top->GetTransformation().translation, Math::CVector3f(5, 6, 0));
    // A scene-level material is registered for inheritance and attached to nothing.
    ASSERT_NE(resources.GetMaterial(CStringId("shared")), nullptr);
    // Channels are written as 0 to 255 and kept as 0 to 1, so r and a become 1. The absent g and b
    // read as 0.
    EXPECT_EQ(resources.GetMaterial(CStringId("shared"))->color, CColorf(1, 0, 0, 1));
    EXPECT_EQ(top->GetNumMaterials(), 0);

    // The two lists run in parallel. The last word shows that case counts: "Always" with a capital
    // is unknown and gives inherit.
    const char* words[] = {"inherit", "dynamic", "always", "never", "Always"};
    const CSceneObject::EVisibility expected[] = {CSceneObject::VISIBILITY_INHERIT, CSceneObject::VISIBILITY_DYNAMIC,
                                                  CSceneObject::VISIBILITY_ALWAYS, CSceneObject::VISIBILITY_NEVER,
                                                  CSceneObject::VISIBILITY_INHERIT};
    for (int i = 0; i < 5; ++i)
    {
        // The word doubles as the object's name, so that each round finds its own object in the
        // resources, which still hold those of the earlier rounds.
        Parse(std::string("<Scene><SceneObjects><SceneObject name=\"") + words[i] + "\" visibility=\"" + words[i] +
              "\"/></SceneObjects></Scene>");
        EXPECT_EQ(Object(words[i])->GetVisibility(), expected[i]) << words[i];
    }
}

TEST_F(SceneLoading, AParentlessSceneLeavesItsTopObjectsAsRootsOfTheResources)
{
    // Declared outside the block so that it outlives the resources. The end of the block then
    // shows what their destruction does to a parent that is still alive.
    CSceneObject parent(nullptr, -1, 0);
    {
        CSceneResources own;
        XmlText document("<Scene><SceneObjects><SceneObject name=\"a\"/><SceneObject name=\"b\"/></SceneObjects>"
                         "</Scene>");
        loader.Parse(own, document.Root(), nullptr);
        ASSERT_EQ(own.GetSceneObjects().GetSize(), 2);
        EXPECT_EQ(own.GetSceneObject(CStringId("a"))->GetParent(), nullptr);
        // Parsing the same document again makes two more objects named "a" and "b" and attaches
        // these to the parent. The first two stay roots, so the parent has two children and not
        // four.
        loader.Parse(own, document.Root(), &parent);
        EXPECT_EQ(parent.GetNumChildren(), 2);
    }
    // The resources took their objects with them, out of the parent too.
    EXPECT_EQ(parent.GetNumChildren(), 0);
}

// A parentMaterial is looked up among the materials registered so far. "base" is there when the
// sprite's object is read, while "late" stands in a second Materials element after the objects.
TEST_F(SceneLoading, MaterialsAreReadFirstAndInheritOnlyFromEarlierOnes)
{
    WritePicture("pic.png", 128, 64);
    Parse("<Scene><Materials>"
          "<Material name=\"base\"><Color r=\"255\" a=\"255\"/><Blend enabled=\"true\"/></Material>"
          "</Materials><SceneObjects>"
          "<SceneObject name=\"sprite\">"
          "<Mesh><Sprite/></Mesh>"
          "<Materials><Material parentMaterial=\"base\"><Textures><Texture filename=\"pic.png\"/></Textures>"
          "</Material></Materials>"
          "</SceneObject>"
          "<SceneObject name=\"early\"><Materials><Material parentMaterial=\"late\"/></Materials></SceneObject>"
          "<SceneObject name=\"many\"><Materials>"
          "<Material/><Material/><Material/><Material/><Material name=\"fifth\"/>"
          "</Materials></SceneObject>"
          "</SceneObjects><Materials><Material name=\"late\"><Color g=\"255\" a=\"255\"/></Material></Materials>"
          "</Scene>");

    CSceneObject* sprite = Object("sprite");
    ASSERT_EQ(sprite->GetNumMaterials(), 1);
    const CMaterial* material = sprite->GetMaterial(0);
    EXPECT_EQ(material->color, CColorf(1, 0, 0, 1));
    EXPECT_TRUE(material->blend.IsEnabled());
    // Colour and blending come over from "base" but its name does not: the inheriting material
    // gave none, so its name stays null.
    EXPECT_TRUE(material->name.IsNull());
    // The sprite reader found the material's 128 x 64 texture though it was written later.
    ASSERT_NE(sprite->GetMesh(), nullptr);
    // The Sprite element gives neither a file nor a size, so the box can only have come from the
    // texture of the object's material.
    ExpectBox(Box(sprite), CAABB(0, 0, 128, 64));

    // "late" was read after the object: the material starts from the defaults.
    EXPECT_EQ(Object("early")->GetMaterial(0)->color, CMaterial().color);
    // A fifth material is registered but not attached.
    EXPECT_EQ(Object("many")->GetNumMaterials(), 4);
    EXPECT_NE(resources.GetMaterial(CStringId("fifth")), nullptr);
}

// Handlers are registered by element name, in one list for elements of the object itself and
// another for elements inside "Mesh". Both kinds write to one log, whose order shows when they
// run.
TEST_F(SceneLoading, ObjectTagsSeeTheCompleteObjectAndRegisteredMeshTagsComeFirst)
{
    std::vector<std::string> log;
    RecordingTagLoader objectTag(&log, "tag");
    // Answers false, so that the direct LoadMesh call at the end can show that this result is
    // handed on unchanged.
    RecordingTagLoader spriteTag(&log, "sprite", false);
    RecordingTagLoader secondSpriteTag(&log, "second");
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Behaviour"), &objectTag));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Sprite"), &spriteTag));
    // Registered for the same name after spriteTag. The first match is taken, so no "second" entry
    // may turn up in the log.
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Sprite"), &secondSpriteTag));

    Parse("<Scene><SceneObjects><SceneObject name=\"outer\">"
          "<Behaviour id=\"1\"/>"
          "<Mesh><Sprite id=\"2\"/></Mesh>"
          "<SceneObjects><SceneObject name=\"inner\"><Behaviour id=\"3\"/><Panel/></SceneObject></SceneObjects>"
          "<Transformation><Translation x=\"1\"/></Transformation>"
          "<Behaviour id=\"4\"/>"
          "</SceneObject></SceneObjects></Scene>");
    // The mesh tag runs in the second pass; the inner object is complete before the outer
    // object's tags run, and those see its placement and children whatever the element order.
    EXPECT_EQ(log, (std::vector<std::string>{"sprite:2 children=0", "tag:3 children=0", "tag:1 placed children=1",
                                             "tag:4 placed children=1"}));
    // The registered "Sprite" replaced the built-in reader: no mesh was made.
    EXPECT_EQ(resources.GetMeshes().GetSize(), 0);

    // The handlers' results: a mesh tag's result stands as it is; an unknown element is false.
    XmlText mesh("<Mesh><Sprite/></Mesh>");
    EXPECT_FALSE(loader.LoadMesh(resources, mesh.Root(), Object("outer")));
    XmlText unknown("<Mesh><Cube/></Mesh>");
    EXPECT_FALSE(loader.LoadMesh(resources, unknown.Root(), Object("outer")));
}

TEST_F(SceneLoading, ImportsLoadUnderTheSameParentAndCyclesAreRefused)
{
    // The second Import has no file name and must not disturb the good one before it.
    folder.Write("main.xml", "<Scene><SceneObjects><SceneObject name=\"main\"><SceneObjects>"
                             "<Import filename=\"part.xml\"/><Import/>"
                             "</SceneObjects></SceneObject></SceneObjects></Scene>");
    folder.Write("part.xml", "<Scene><SceneObjects><SceneObject name=\"part\"/></SceneObjects></Scene>");
    folder.Write("a.xml", "<Scene><SceneObjects><SceneObject name=\"a\"/><Import filename=\"b.xml\"/>"
                          "</SceneObjects></Scene>");
    folder.Write("b.xml", "<Scene><SceneObjects><SceneObject name=\"b\"/><Import filename=\"a.xml\"/>"
                          "</SceneObjects></Scene>");
    folder.Write("self.xml", "<Scene><SceneObjects><SceneObject name=\"self\"/><Import filename=\"self.xml\"/>"
                             "</SceneObjects></Scene>");

    loader.Load(resources, (folder.Path() + "main.xml").c_str(), nullptr);
    ASSERT_NE(Object("part"), nullptr);
    EXPECT_EQ(Object("part")->GetParent(), Object("main"));

    struct SCase
    {
        const char* file;
        int objects;
    };
    // a.xml is opened by its full path but imported back by b.xml as just "a.xml". The loader has
    // to see one file in both, or object "a" would be made a second time and the count would pass
    // 2. self.xml does the same in one step, with a count of 1.
    const SCase cycles[] = {{"a.xml", 2}, {"self.xml", 1}};
    for (const SCase& c : cycles)
    {
        SCOPED_TRACE(c.file);
        // The fixture's resources already hold "main" and "part", which would spoil the count.
        CSceneResources own;
        LogCapture log;
        loader.Load(own, (folder.Path() + c.file).c_str(), nullptr);
        // Every file is loaded once, and the load ends.
        EXPECT_EQ(own.GetSceneObjects().GetSize(), c.objects);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(c.file));
        EXPECT_TRUE(log.Contains("import cycle"));
    }

    // The same file may be imported twice side by side: only a chain back to itself is a cycle.
    folder.Write("twice.xml", "<Scene><SceneObjects><Import filename=\"part.xml\"/><Import filename=\"part.xml\"/>"
                              "</SceneObjects></Scene>");
    CSceneResources twice;
    loader.Load(twice, (folder.Path() + "twice.xml").c_str(), nullptr);
    // Both imports add an object named "part", so two objects of one name are kept side by side.
    EXPECT_EQ(twice.GetSceneObjects().GetSize(), 2);
}

TEST_F(SceneLoading, FaultyScenesLoadWhatTheyCanAndNameTheFile)
{
    struct SCase
    {
        const char* name;
        const char* text;
        // How many objects must remain in the resources after the fault: what was read before it
        // is kept.
        int objects;
        const char* message;
    };
    // Kept in a variable of its own because the table below holds just a pointer to its
    // characters, which must stay valid through the loop.
    const std::string deep = []
    {
        std::string text = "<Scene><SceneObjects>";
        // Goes ten levels past the limit and closes every level again, so the text is well formed
        // and the depth is its single fault.
        for (int i = 0; i < CSceneLoader::MAX_OBJECT_DEPTH + 10; ++i)
            text += "<SceneObject><SceneObjects>";
        for (int i = 0; i < CSceneLoader::MAX_OBJECT_DEPTH + 10; ++i)
            text += "</SceneObjects></SceneObject>";
        return text + "</SceneObjects></Scene>";
    }();
    // "left open" keeps the object read before the text ends. "too deep" keeps one object for each
    // allowed level, so exactly MAX_OBJECT_DEPTH of them, and drops the ten below. With another
    // root nothing inside is read.
    const SCase cases[] = {
        {"another root", "<Level><SceneObjects><SceneObject/></SceneObjects></Level>", 0, "not \"Scene\""},
        {"empty file", "", 0, "missing or empty"},
        {"left open", "<Scene><SceneObjects><SceneObject name=\"kept\"/>", 0, "left open"},
        {"too deep", deep.c_str(), CSceneLoader::MAX_OBJECT_DEPTH, "deeper than"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("faulty.xml", c.text);
        CSceneResources own;
        LogCapture log;
        loader.Load(own, path.c_str(), nullptr);
        EXPECT_EQ(own.GetSceneObjects().GetSize(), c.objects);
        // The file layer may add its own line; each names the file.
        EXPECT_GE(log.Messages().size(), 1u);
        EXPECT_LE(log.Messages().size(), 2u);
        for (const std::string& message : log.Messages())
            EXPECT_NE(message.find("faulty.xml"), std::string::npos) << message;
        EXPECT_TRUE(log.Contains(c.message));
    }

    // An empty scene is not a fault.
    LogCapture log;
    Parse("<Scene/>");
    EXPECT_TRUE(log.Messages().empty());
}

// The picture's 40 by 20 units form the quad unless "Size" gives both a width and a height; a
// width alone changes nothing. The pivot is then taken off the corners, and the scale multiplies
// what is left.
TEST_F(SceneLoading, SpritesArePlacedByAnchorPivotScaleAndSize)
{
    WritePicture("box.png", 40, 20);
    struct SCase
    {
        const char* children;
        const char* attributes;
        CAABB expected;
    };
    // With pivot (10, 5) and scale 2 the corners become (0 - 10) * 2 = -20, (0 - 5) * 2 = -10, (40
    // - 10) * 2 = 60 and (20 - 5) * 2 = 30. An anchor and numbers add up: "right" stands for (40,
    // 10), and x = 5 makes it (45, 10), so the box runs from -45 to -5 across and from -10 to 10
    // down.
    const SCase cases[] = {
        {"", "", CAABB(0, 0, 40, 20)},
        {"<Pivot anchor=\"center\"/>", "", CAABB(-20, -10, 20, 10)},
        {"<Pivot anchor=\"bottomRight\"/>", "", CAABB(-40, -20, 0, 0)},
        {"<Pivot anchor=\"top\"/>", "", CAABB(-20, 0, 20, 20)},
        // Words are compared exactly.
        {"<Pivot anchor=\"Center\"/>", "", CAABB(0, 0, 40, 20)},
        {"<Pivot x=\"10\" y=\"5\" z=\"99\"/><Scale xy=\"2\"/>", "", CAABB(-20, -10, 60, 30)},
        {"<Pivot x=\"5\" anchor=\"right\"/>", "", CAABB(-45, -10, -5, 10)},
        {"", "rotate=\"true\"", CAABB(0, 0, 20, 40)},
        {"<Size width=\"100\"/>", "", CAABB(0, 0, 40, 20)},
        {"<Size width=\"100\" height=\"50\"/>", "", CAABB(0, 0, 100, 50)},
        {"<Rectangle maxX=\"20\" maxY=\"10\"/>", "", CAABB(0, 0, 20, 10)},
        {"<Unknown/>", "", CAABB(0, 0, 40, 20)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.children) + c.attributes);
        // A new object for each case, without mesh or materials, so the box that is checked comes
        // from this case's sprite.
        CSceneObject object(nullptr, -1, 0);
        XmlText sprite(std::string("<Sprite filename=\"box.png\" ") + c.attributes + ">" + c.children + "</Sprite>");
        // An unknown child turns the result to false, yet the sprite is still made: the checks of
        // the mesh and its box below hold for that case as well.
        EXPECT_EQ(loader.LoadSprite(resources, sprite.Root(), &object), std::string(c.children) != "<Unknown/>");
        ASSERT_NE(object.GetMesh(), nullptr);
        ExpectBox(Box(&object), c.expected);
    }
}

TEST_F(SceneLoading, SpritesWithoutAFileUseTheirMaterialsTextureAndSetItsFilters)
{
    WritePicture("wide.png", 128, 64);
    ParseObject("<Materials><Material><Textures><Texture filename=\"wide.png\"/></Textures></Material></Materials>"
                "<Mesh><Sprite rotate=\"true\" wrap=\"repeat\"><Flip u=\"true\"/></Sprite></Mesh>",
                "turned");
    CSceneObject* turned = Object("turned");
    // Rotated without a size: the quad is the rectangle's height by its width.
    ExpectBox(Box(turned), CAABB(0, 0, 64, 128));
    const CMaterial* material = turned->GetMaterial(0);
    ASSERT_EQ(material->textures.GetSize(), 1);
    EXPECT_EQ(material->textures[0].filters.bits, 0x09);
    // Flipped in u: s0 is the high end.
    const float* uvs = turned->GetMesh()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    // The second corner of a turned quad takes (s0, t0), so index 2 is s0. Without the flip it
    // would be the low end.
    EXPECT_GT(uvs[2], 0.9f);

    // An object without materials gets a blended one holding the sprite's texture.
    ParseObject("<Mesh><Sprite filename=\"wide.png\" magFilter=\"nearest\"/></Mesh>", "bare");
    CSceneObject* bare = Object("bare");
    ASSERT_EQ(bare->GetNumMaterials(), 1);
    const CMaterial* made = bare->GetMaterial(0);
    EXPECT_TRUE(made->blend.IsEnabled());
    ASSERT_EQ(made->textures.GetSize(), 1);
    EXPECT_EQ(made->textures[0].texture->GetWidth(), 128u);
    EXPECT_EQ(made->textures[0].filters.bits, 0x31);
    EXPECT_TRUE(made->textures[0].name.IsNull());
}

// The insets move the inner columns and rows of the panel's vertex grid. With no "Size" the panel
// is as large as its picture, here 64 by 64.
TEST_F(SceneLoading, PanelsTakeTheirInsetsOrTheDefaultTenUnits)
{
    WritePicture("frame.png", 64, 64);
    ParseObject("<Mesh><Panel filename=\"frame.png\"><Size width=\"200\" height=\"100\"/>"
                "<Insets left=\"8\" top=\"8\" right=\"8\" bottom=\"8\"/></Panel></Mesh>",
                "framed");
    ParseObject("<Mesh><Panel filename=\"frame.png\"/></Mesh>", "plain");
    struct SCase
    {
        const char* name;
        std::vector<float> columns;
    };
    // The inner right column is the width minus the right inset: 200 - 8 = 192 for "framed", and
    // 64 - (-10) = 74 for "plain" with the default of -10.
    const SCase cases[] = {
        {"framed", {0, 8, 192, 200}},
        // Without "Insets": 10, 10, -10, -10; the far inner edges lie outside the box.
        {"plain", {0, 10, 74, 64}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSceneObject* panel = Object(c.name);
        ASSERT_NE(panel->GetMesh(), nullptr);
        EXPECT_EQ(panel->GetMesh()->GetData()->GetVertexCount(), 16);
        const float* positions = panel->GetMesh()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
        // The first four vertices are the grid's first row, two floats each, so their x values are
        // at 0, 2, 4 and 6. They are compared in vertex order and not sorted, since 74 comes
        // before 64 in "plain".
        EXPECT_EQ((std::vector<float>{positions[0], positions[2], positions[4], positions[6]}), c.columns);
    }
}

namespace
{
// One triangle with texture coordinates over the whole picture.
ModelFileWriter::SModel Triangle()
{
    ModelFileWriter::SModel model;
    model.indices = {0, 1, 2};
    model.vertices.resize(3);
    const float corners[3][2] = {{0, 0}, {2, 0}, {0, 4}};
    const float uvs[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int v = 0; v < 3; ++v)
    {
        model.vertices[v].position[0] = corners[v][0];
        model.vertices[v].position[1] = corners[v][1];
        // Gives the vertices z = 0, 1 and 2, so that the model's own box has a depth too: (0, 0,
        // 0) to (2, 4, 2).
        model.vertices[v].position[2] = static_cast<float>(v);
        model.vertices[v].uv[0] = uvs[v][0];
        model.vertices[v].uv[1] = uvs[v][1];
    }
    return model;
}

// Built from a range and not from a pointer, so the zero bytes of the binary file do not end the
// string early.
std::string Bytes(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }
} // namespace

// When an object's single material names a picture that lies in an atlas, the mesh gets its own
// texture coordinates within the atlas page and the material shows the page. The model's data is
// shared and must stay as it was.
TEST_F(SceneLoading, ModelsTakeTheirBoundsAndMoveIntoTheirAtlasPage)
{
    const std::string model = folder.Write("tri.mdl", Bytes(ModelFileWriter::Model(Triangle())));
    const std::string atlasFile =
        folder.Write("atlas/ui.xml", "<TextureAtlas imagePath=\"ui.png\" width=\"100\" height=\"100\">"
                                     "<sprite n=\"skin\" x=\"50\" y=\"25\" w=\"25\" h=\"25\"/></TextureAtlas>");
    WritePicture("atlas/ui.png", 100, 100);
    // Names as the bundle uses them: the material's located path is the atlas key.
    SameNameLocator sameName;
    ASSERT_TRUE(CAtlasLoader::LoadAtlas(&atlases, atlasFile.c_str(), sameName));
    // A second loader is needed because the fixture's own was given the folder's locator, which
    // does not leave names as they are.
    CSceneLoader bundle(&textures, nullptr, &sameName, &models, &atlases);

    // No such picture file is written. The name exists only as the key that the atlas load made
    // from its own path and the sprite "skin", so both must be spelled alike to the last byte.
    const std::string skin = folder.Path() + "atlas/skin.png";
    // Three cases in one scene: one material on an atlas picture, the same picture beside a second
    // material, and an object whose models have a missing file or no file name.
    const std::string scene = "<Scene><SceneObjects>"
                              "<SceneObject name=\"atlased\"><Materials><Material><Textures><Texture filename=\"" +
                              skin +
                              "\"/></Textures></Material></Materials>"
                              "<Mesh><Model filename=\"" +
                              model +
                              "\"><Bound minX=\"-5\"/></Model></Mesh></SceneObject>"
                              "<SceneObject name=\"two\"><Materials><Material><Textures><Texture filename=\"" +
                              skin +
                              "\"/></Textures></Material><Material/></Materials>"
                              "<Mesh><Model filename=\"" +
                              model +
                              "\"/></Mesh></SceneObject>"
                              "<SceneObject name=\"missing\"><Mesh><Model filename=\"none.mdl\"/>"
                              "<Model/></Mesh></SceneObject>"
                              "</SceneObjects></Scene>";
    XmlText document(scene);
    bundle.Parse(resources, document.Root(), nullptr);

    CSceneObject* atlased = Object("atlased");
    ASSERT_NE(atlased->GetMesh(), nullptr);
    CMesh* mesh = atlased->GetMesh();
    ASSERT_NE(mesh->GetOwnVertexBuffers(), nullptr);
    const float* uvs = mesh->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    // The sprite covers 0.5 to 0.75 of the 100 by 100 page in u and 0.25 to 0.5 in v. A corner
    // therefore moves to (0.5 + 0.25 * u, 0.25 + 0.25 * v): (1, 0) becomes (0.75, 0.25) and (0, 1)
    // becomes (0.5, 0.5).
    EXPECT_EQ((std::vector<float>(uvs, uvs + 6)), (std::vector<float>{0.5f, 0.25f, 0.75f, 0.25f, 0.5f, 0.5f}));
    // The shared data keeps its own coordinates.
    const float* shared = mesh->GetData()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    // Index 2 is the u of the second corner, still 1 as Triangle wrote it. Object "two" uses the
    // same model file and relies on this.
    EXPECT_EQ(shared[2], 1.0f);
    // The entry now shows the atlas picture.
    EXPECT_EQ(atlased->GetMaterial(0)->textures[0].texture->GetWidth(), 100u);
    // Only minX was given; the rest comes from the model's own box.
    ASSERT_NE(mesh->GetBoundingBox(), nullptr);
    EXPECT_EQ(*mesh->GetBoundingBox(), CAABB3D(Math::CVector3f(-5, 0, 0), Math::CVector3f(2, 4, 2)));

    // Two materials: the coordinates stay, though the texture is in an atlas.
    EXPECT_EQ(Object("two")->GetMesh()->GetOwnVertexBuffers(), nullptr);
    // A missing file gives a mesh without data; a model without a file name gives nothing.
    CSceneObject* missing = Object("missing");
    ASSERT_NE(missing->GetMesh(), nullptr);
    EXPECT_FALSE(missing->GetMesh()->GetData());
    // Counts the meshes of "atlased", "two" and the model whose file is missing; the Model element
    // without a file name adds none.
    EXPECT_EQ(resources.GetMeshes().GetSize(), 3);
}

// The first animation sets many attributes, the second names a file that does not exist and the
// third gives just a file and a name, so settings, skipping and defaults are seen in one list.
TEST_F(SceneLoading, SkinnedModelsGetTheirBoneAnimationsAsTheFileSays)
{
    ModelFileWriter::SModel skinned = Triangle();
    ModelFileWriter::SBone bone;
    bone.name = "root";
    bone.bindPose.Identity();
    bone.inverseBind.Identity();
    skinned.bones = {bone};
    folder.Write("skinned.mdl", Bytes(ModelFileWriter::Model(skinned)));
    // Identity matrices are enough, as the checks concern the settings of the animations and not a
    // pose.
    Math::CMatrix4f identity;
    identity.Identity();
    folder.Write("wave.anim", Bytes(ModelFileWriter::Animation(30, {{identity, identity, identity, identity}}, 4)));

    ParseObject("<Mesh><Model filename=\"skinned.mdl\"><Animations>"
                "<Animation filename=\"wave.anim\" name=\"wave\" tag=\"idle\" userdata=\"u\" loopCount=\"2\" "
                "layer=\"1\" speed=\"-3\" weight=\"0.5\" startTime=\"2\" direction=\"backwards\" play=\"true\"/>"
                "<Animation filename=\"nothing.anim\" name=\"skipped\"/>"
                "<Animation filename=\"wave.anim\" name=\"still\"/>"
                "</Animations></Model></Mesh>",
                "skinned");
    CSceneObject* object = Object("skinned");
    ASSERT_NE(object->GetMesh(), nullptr);
    ASSERT_NE(object->GetMesh()->GetSkeleton(), nullptr);
    CSceneObjectBoneAnimations* player = object->GetBoneAnimations();
    ASSERT_NE(player, nullptr);
    // "nothing.anim" was never written, so its entry is dropped and "still", third in the file, is
    // found at index 1.
    ASSERT_EQ(player->GetAnimationCount(), 2);

    const CSceneObjectBoneAnimation* wave = player->GetAnimation(0);
    EXPECT_EQ(wave->name, CStringId("wave"));
    EXPECT_EQ(wave->tag, CStringId("idle"));
    EXPECT_STREQ(wave->userData.Get(), "u");
    EXPECT_EQ(wave->animation.loopCount, 2);
    // The remaining loops start at the full loop count given in the file.
    EXPECT_EQ(wave->animation.remainingLoops, 2);
    EXPECT_EQ(wave->layer, 1);
    // A negative speed runs at 0.
    EXPECT_EQ(wave->animation.speed, 0.0f);
    EXPECT_EQ(wave->weight, 0.5f);
    EXPECT_EQ(wave->animation.direction, CAnimation::DIRECTION_BACKWARDS);
    EXPECT_EQ(wave->animation.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(wave->fade, 1.0f);
    // Playing starts from the start time the file gives, backwards too.
    EXPECT_EQ(wave->animation.time, 2.0f);

    const CSceneObjectBoneAnimation* still = player->GetAnimation(1);
    EXPECT_EQ(still->name, CStringId("still"));
    // With just a file and a name given, the defaults show: the animation is not playing, its loop
    // count is -1 and its frames are interpolated.
    EXPECT_NE(still->animation.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(still->animation.loopCount, -1);
    EXPECT_TRUE(still->interpolateFrames);
}
