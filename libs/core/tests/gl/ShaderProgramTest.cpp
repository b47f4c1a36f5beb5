/*
 * Checks the CShaders registry on a real GL context, from the XML list to drawn pixels. The
 * fixtures point a file locator at a folder and build a context and a registry over it.
 * CShadersLoader then fills the registry, and tests look programs up by name to inspect their
 * shaders, attributes and uniforms or to draw with them. Two fixtures load their list during
 * setup, while tests on the base fixture call Open themselves, so that they can capture the log or
 * add programs by hand.
 */
#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderManager.h"
#include "core/gl/CShaderProgramBinding.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/gl/CVertexAttribute.h"
#include "core/image/CImage.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/texture/CTextureResource.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ProgramDrawing.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A registry over one folder of shader files, as the application sets it up over "res/".
class ShaderPrograms : public GLTest
{
protected:
    // Call once per test and before Program, which uses the registry made here. TearDown deletes
    // the one pair held in the fields.
    void Open(const std::string& folder)
    {
        // The slash is added here, so callers pass the folder without one.
        locator.AddPath((folder + "/").c_str());
        context = new COglContext(OPENGL_ES_2_0);
        shaders = new CShaders(context, &locator);
    }

    void TearDown() override
    {
        // The registry goes before the context it was built on. The locator it was given is a
        // member and outlives both.
        delete shaders;
        delete context;
    }

    // Gives null for a name without a program. Tests keep the pointer across replacing, releasing
    // and reloading, since the object stays the same.
    CDefaultShaderProgram* Program(const char* name) { return shaders->GetShaderProgram(CStringId(name)); }

    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CShaders* shaders = nullptr;
};

class TestPrograms : public ShaderPrograms
{
protected:
    void SetUp() override
    {
        ShaderPrograms::SetUp();
        Open(TestDataPath("shaders"));
        // The list names broken and missing shader files on purpose, so errors are expected here.
        // Load still returns true: a shader that fails does not fail the list.
        LogCapture quiet(CLog::LEVEL_ERROR);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, TestDataPath("shaders/shaders.xml").c_str()));
    }
};

struct SAttribute
{
    const char* name;
    const char* input;
    int location;
    int size;
    float x;
};

// Copies the attributes in the program's own order, which the tests compare by index. The names
// are pointers, not copies of the text.
std::vector<SAttribute> Attributes(const CDefaultShaderProgram& program)
{
    std::vector<SAttribute> result;
    for (const CVertexAttribute* attribute : program.GetAttributes())
        result.push_back({attribute->name.Get(), "", attribute->location, attribute->defaultValue.size,
                          attribute->defaultValue.value.x});
    return result;
}

const SColour ORANGE = {1.0f, 0.5f, 0.0f, 1.0f};
} // namespace

TEST_F(TestPrograms, ProgramsSharingAShaderFileCompileItOnce)
{
    // Every program here names flat.vsh; the fragment files are flat, flat_crlf, broken and
    // nowhere.
    EXPECT_EQ(shaders->GetShaderManager().GetNumShaderFiles(), 5);
    // Six programs come from five files: one vertex file and four fragment files.
    EXPECT_EQ(shaders->GetShaderManager().GetNumShaderPrograms(), 6);
    // Equal pointers show that the two programs hold the same shader handle, not two compiled
    // copies.
    EXPECT_EQ(Program("Flat")->GetProgram().GetVertexShader(), Program("Defaults")->GetProgram().GetVertexShader());
    EXPECT_EQ(Program("NotAShader"), nullptr);
    EXPECT_EQ(Program("Unknown"), nullptr);
}

TEST_F(TestPrograms, AttributesComeFromTheFileOrTheStandardBinding)
{
    struct SCase
    {
        const char* program;
        std::vector<std::pair<std::string, int>> attributes;
    };
    // Flat shows the standard set of six. The others list their own attributes, and locations
    // follow the listed order: a_color is 2 in the standard set but 0 in Defaults, where it comes
    // first.
    const SCase cases[] = {
        {"Flat",
         {{"a_position", 0},
          {"a_normal", 1},
          {"a_color", 2},
          {"a_texCoord", 3},
          {"a_boneWeights", 4},
          {"a_boneIndices", 5}}},
        {"OneAttribute", {{"a_position", 0}}},
        {"Defaults", {{"a_color", 0}, {"a_position", 1}}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.program);
        std::vector<std::pair<std::string, int>> actual;
        for (const SAttribute& attribute : Attributes(*Program(test.program)))
            actual.push_back({attribute.name, attribute.location});
        EXPECT_EQ(actual, test.attributes);
    }
    // A "DefaultValue" gives size and value; without one the size is 1 and the value 0.
    const std::vector<SAttribute> defaults = Attributes(*Program("Defaults"));
    // Index 0 is a_color and index 1 is a_position, as in the Defaults row above.
    EXPECT_EQ(defaults[0].size, 4);
    EXPECT_FLOAT_EQ(defaults[0].x, 0.25f);
    EXPECT_EQ(defaults[1].size, 1);
    EXPECT_FLOAT_EQ(defaults[1].x, 0.0f);
    EXPECT_EQ(Program("Defaults")->GetAttributes()[0]->input, CStringId("Colors"));
    // The standard colour defaults to opaque white.
    const CVertexAttribute* colour = Program("Flat")->GetAttributes()[2];
    EXPECT_EQ(colour->defaultValue.value, Math::CVector4f(1, 1, 1, 1));
    EXPECT_EQ(colour->defaultValue.size, 4);
}

TEST_F(TestPrograms, LinkedProgramsKnowTheirUniforms)
{
    const CDefaultShaderProgram* flat = Program("Flat");
    ASSERT_TRUE(flat->IsLinked());
    // GL gives -1 for a uniform that the linked program does not have.
    EXPECT_NE(flat->GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX), -1);
    EXPECT_NE(flat->GetUniformLocation(CDefaultShaderProgram::UNIFORM_COLOR4), -1);
    // Absent uniforms stay -1; without bone matrices the renderer skins on the processor.
    EXPECT_EQ(flat->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES), -1);
    EXPECT_EQ(flat->GetUniformLocation(CDefaultShaderProgram::UNIFORM_TEXTURE), -1);
    EXPECT_EQ(flat->GetLightUniformLocation(0, CDefaultShaderProgram::LIGHT_DIFFUSE), -1);
}

TEST_F(TestPrograms, WindowsLineEndsCompileAsPlainOnes)
{
    ASSERT_TRUE(Program("FlatCrlf")->IsLinked());
    DrawProgramQuad(*Program("Flat"), 0, ORANGE);
    // The whole frame is kept before the second program draws over it.
    const std::vector<uint8_t> plain = gl.ReadPixels();
    DrawProgramQuad(*Program("FlatCrlf"), 0, ORANGE);
    EXPECT_EQ(gl.ReadPixels(), plain);
    // Two blank frames would also be equal, so one pixel is checked for the actual colour: 0.5 *
    // 255 rounds to 128.
    EXPECT_TRUE(PixelNear(gl.Pixel(32, 32), {255, 128, 0, 255}));
}

TEST_F(ShaderPrograms, BrokenOrMissingShadersLeaveTheProgramUnlinkedAndSaySo)
{
    Open(TestDataPath("shaders"));
    // Capturing starts before the load, because compiling and its errors happen there. This is why
    // the test uses the base fixture, which has not loaded anything yet.
    LogCapture log(CLog::LEVEL_ERROR);
    CShadersLoader::Load(*shaders, TestDataPath("shaders/shaders.xml").c_str());
    // A program whose shaders fail is still registered, so finding it by name does not mean it can
    // draw. IsLinked tells the two apart.
    ASSERT_NE(Program("Broken"), nullptr);
    EXPECT_FALSE(Program("Broken")->IsLinked());
    EXPECT_FALSE(Program("Missing")->IsLinked());
    // The message has to name the file at fault.
    EXPECT_TRUE(log.Contains("broken.fsh"));
    EXPECT_TRUE(log.Contains("nowhere.fsh"));
}

TEST_F(ShaderPrograms, AddingAnExistingNameReplacesItsShadersInPlace)
{
    Open(TestDataPath("shaders"));
    CShaderProgramBinding binding;
    binding.AddStandardAttributes();
    LogCapture quiet(CLog::LEVEL_ERROR);
    // The first version cannot link because of its fragment shader. The pointer taken next is the
    // one that must survive the replacement.
    shaders->Add(CStringId("P"), "flat.vsh", "broken.fsh", binding);
    CDefaultShaderProgram* program = Program("P");
    EXPECT_FALSE(program->IsLinked());
    CShaderProgramBinding one;
    one.Add(new CVertexAttribute("a_position", CStringId("Positions"), CVertexAttributeValue(Math::CVector4f(), 3), 0));
    shaders->Add(CStringId("P"), "flat.vsh", "flat.fsh", one);
    // The same object now links, and its single attribute shows that the new binding replaced the
    // standard six instead of adding to them.
    EXPECT_EQ(Program("P"), program);
    EXPECT_TRUE(program->IsLinked());
    EXPECT_EQ(program->GetAttributes().GetSize(), 1);
    EXPECT_EQ(shaders->GetShaderManager().GetNumShaderPrograms(), 1);
}

TEST_F(ShaderPrograms, AFileThatIsNoShadersListLoadsNothing)
{
    Open(TestDataPath("shaders"));
    // One file exists but has another root element, and the other does not exist. Both must be
    // reported and leave the registry empty.
    const char* files[] = {"shaders/wrong_root.xml", "shaders/absent.xml"};
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        LogCapture log(CLog::LEVEL_ERROR);
        EXPECT_FALSE(CShadersLoader::Load(*shaders, TestDataPath(file).c_str()));
        EXPECT_GE(log.ErrorCount(), 1);
        EXPECT_EQ(shaders->GetShaderManager().GetNumShaderPrograms(), 0);
    }
}

TEST_F(ShaderPrograms, AttributesPastTheEighthAreIgnored)
{
    Open(TestDataPath("shaders"));
    LogCapture log(CLog::LEVEL_ERROR);
    CShadersLoader::Load(*shaders, TestDataPath("shaders/many_attributes.xml").c_str());
    const CDefaultShaderProgram* program = Program("Many");
    ASSERT_NE(program, nullptr);
    // An assertion, because the next check reads index 7 and needs eight entries.
    ASSERT_EQ(program->GetAttributes().GetSize(), CShaderProgramBinding::MAX_ATTRIBUTES);
    EXPECT_EQ(program->GetAttributes()[7]->location, 7);
    // One error for the list, and the program links with the eight attributes that were kept.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(program->IsLinked());
}

TEST_F(TestPrograms, ReleaseAndReloadKeepTheProgramObjects)
{
    CDefaultShaderProgram* flat = Program("Flat");
    CShaderHandle* vertex = flat->GetProgram().GetVertexShader();
    DrawProgramQuad(*flat, 0, ORANGE);
    const std::vector<uint8_t> before = gl.ReadPixels();

    // The order matters: the registry lets go first, then the context drops the GL names. Coming
    // back runs the other way, as Reload compiles into names that RecreateResources has just made.
    shaders->Release();
    context->ReleaseResources();
    // The lookup still works while nothing is linked, so pointers held by callers stay valid
    // through the loss.
    EXPECT_EQ(Program("Flat"), flat);
    EXPECT_FALSE(flat->IsLinked());
    EXPECT_EQ(flat->GetProgramId(), 0u);

    context->RecreateResources();
    {
        // Reload compiles the broken and missing files again, so their errors come back too.
        LogCapture quiet(CLog::LEVEL_ERROR);
        shaders->Reload();
    }
    EXPECT_TRUE(flat->IsLinked());
    EXPECT_EQ(flat->GetProgram().GetVertexShader(), vertex);
    EXPECT_NE(vertex->GetId(), 0u);
    // Uniform locations belong to one link, so they have to be looked up again after the reload.
    EXPECT_NE(flat->GetUniformLocation(CDefaultShaderProgram::UNIFORM_COLOR4), -1);
    // Blue wipes out the earlier frame, so orange pixels can only come from the new draw.
    qglClearColor(0, 0, 1, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawProgramQuad(*flat, 0, ORANGE);
    EXPECT_EQ(gl.ReadPixels(), before);
}

// The bundle's own programs: every one in "res/shaders.xml" builds on the headless GL, and the
// ones the engine and the game ask for by name are there.
class BundledPrograms : public ShaderPrograms
{
protected:
    void SetUp() override
    {
        ShaderPrograms::SetUp();
        Open(GRELL_RES_DIR);
        ASSERT_TRUE(CShadersLoader::Load(*shaders, (std::string(GRELL_RES_DIR) + "/shaders.xml").c_str()));
    }
};

TEST_F(BundledPrograms, EveryProgramCompilesAndLinks)
{
    const CShaderManager& manager = shaders->GetShaderManager();
    // With an empty registry the loop below would check nothing and still pass.
    ASSERT_GT(manager.GetNumShaderPrograms(), 0);
    for (int i = 0; i < manager.GetNumShaderPrograms(); ++i)
    {
        const CShaderManager::CShaderProgramFile& file = manager.GetShaderProgramFile(i);
        // Names the fragment file in a failure, as the index alone would say little.
        SCOPED_TRACE(file.GetFragmentShaderFile()->GetPath());
        EXPECT_TRUE(file.GetVertexShaderFile()->GetShader() != nullptr);
        EXPECT_TRUE(file.GetProgram()->IsLinked());
        // Each bundled program must use this matrix: a uniform that is declared but unused is
        // dropped by the linker and would give -1.
        EXPECT_NE(file.GetProgram()->GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX),
                  -1);
    }
    const char* named[] = {"Color", "TextureColor", "Overdraw", "TextureColorAlphaAdd", "AlphaTextureVertexColor"};
    for (const char* name : named)
    {
        ASSERT_NE(Program(name), nullptr) << name;
        EXPECT_TRUE(Program(name)->IsLinked()) << name;
    }
}

TEST_F(BundledPrograms, ProgramsColourTheTextureAsTheirNamesSay)
{
    // Texture rows from the bottom of the framebuffer: red, green / blue, white at half alpha.
    std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    CImage image;
    image.pixels = pixels.data();
    image.width = 2;
    image.height = 2;
    CTextureResource texture(context);
    context->SetTextureImageData(texture, image, false);
    // Red and alpha are halved while green and blue stay full, so it shows which channels a
    // program takes from the colour and which from the texture.
    const SColour colour = {0.5f, 1.0f, 1.0f, 0.5f};

    struct SCase
    {
        const char* program;
        SRgba onRed;       // at the red texel (bottom left)
        SRgba onHalfWhite; // at the white texel of alpha 128 (top right)
    };
    // TextureColor multiplies: the half white texel gives (0.5, 1, 1, 0.5 * 0.5), so alpha is 64.
    // Color and Overdraw ignore the texture, which makes both columns equal.
    // AlphaTextureVertexColor takes just the alpha from the texture, so the red texel still shows
    // the plain colour.
    const SCase cases[] = {
        {"Color", {128, 255, 255, 128}, {128, 255, 255, 128}},
        {"Overdraw", {128, 255, 255, 128}, {128, 255, 255, 128}},
        {"TextureColor", {128, 0, 0, 128}, {128, 255, 255, 64}},
        // The colour's alpha is added to the texture's, one less: 1 + 0.5 - 1 and 0.5 + 0.5 - 1.
        {"TextureColorAlphaAdd", {128, 0, 0, 128}, {128, 255, 255, 0}},
        {"AlphaTextureVertexColor", {128, 255, 255, 128}, {128, 255, 255, 64}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.program);
        DrawProgramQuad(*Program(test.program), texture.GetName(), colour);
        // A tolerance of 2 leaves room for rounding of halves such as 127.5.
        EXPECT_TRUE(PixelNear(gl.Pixel(8, 56), test.onRed, 2));
        EXPECT_TRUE(PixelNear(gl.Pixel(56, 8), test.onHalfWhite, 2));
    }
}
