/*
 * Loads panel tags and checks the meshes they produce: a start section, a repeated middle and an
 * end section, laid out along x or y with one quad per part. The number of repeats comes from the
 * given size when there is one, otherwise from NumParts, and the pivot then shifts the whole
 * strip. Strip writes the usual test panel, the load helpers put it on the fixture's object, and
 * Parts and Bounds read the result.
 */
#include "AssetKitFixture.h"
#include "app/assetkit/LeftRightPanelLoader.h"
#include "app/assetkit/TopBottomPanelLoader.h"
#include "core/render/CMaterial.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class PanelLoading : public ::testing::Test, public AssetKitFixture
{
protected:
    void SetUp() override
    {
        AddPicture("end20.png", 20, 32);
        AddPicture("mid10.png", 10, 32);
        // Has the same size as mid10.png, so swapping it in changes the texture coordinates but
        // not the layout.
        AddPicture("turned.png", 10, 32, true);
    }

    // Each call replaces the mesh on the same object, so a test can load several panels in a row
    // and read each one before the next.
    bool LoadLeftRight(const std::string& xml)
    {
        XmlText text(xml);
        LeftRightPanelLoader loader(&systems);
        return loader.Load(resources, text.Root(), &object);
    }

    bool LoadTopBottom(const std::string& xml)
    {
        XmlText text(xml);
        TopBottomPanelLoader loader(&systems);
        return loader.Load(resources, text.Root(), &object);
    }

    // Without a Size child the natural width is 20 + 4 × 10 + 20 = 80. The extra children go after
    // the three sections.
    static std::string Strip(const std::string& children, const char* middle = "mid10.png")
    {
        return "<LeftRightPanel><Left><Part filename=\"end20.png\"/></Left><Middle NumParts=\"4\"><Part filename=\"" +
               std::string(middle) + "\"/></Middle><Right><Part filename=\"end20.png\"/></Right>" + children +
               "</LeftRightPanel>";
    }

    // Every part is a quad of four vertices of its own, so the quotient counts ends and repeats
    // together.
    int Parts() const { return object.GetMesh()->GetData()->GetVertexCount() / 4; }
};
} // namespace

TEST_F(PanelLoading, SizeAndCountGiveTheMiddleRepeatsAndExtent)
{
    struct SCase
    {
        const char* children;
        int parts;
        float minX;
        float maxX;
    };
    // A size is an upper bound for the repeats, not a width to stretch to: 75 gives 3 middles and
    // 2 ends, 70 wide. For a width of 30, (30 - 40) / 10 is negative and is raised to 0, so the
    // two ends remain at 40. The anchored case moves by half of the natural 80, and the pivot of 5
    // moves the strip from 0..80 to -5..75.
    const SCase cases[] = {
        // (75 - 40) / 10 = 3.5 repeats, truncated.
        {"<Size width=\"75\"/>", 5, 0.0f, 70.0f},
        // No size: "NumParts" 4, natural width 80, centred.
        {"<Pivot anchor=\"center\"/>", 6, -40.0f, 40.0f},
        // A pivot without an anchor anchors at the top left.
        {"<Pivot x=\"5\"/>", 6, -5.0f, 75.0f},
        // Narrower than the fixed sections: no repeats rather than a negative count.
        {"<Size width=\"30\"/>", 2, 0.0f, 40.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.children);
        LogCapture log;
        EXPECT_TRUE(LoadLeftRight(Strip(c.children)));
        EXPECT_EQ(Parts(), c.parts);
        EXPECT_FLOAT_EQ(Bounds(object).minX, c.minX);
        EXPECT_FLOAT_EQ(Bounds(object).maxX, c.maxX);
        EXPECT_EQ(object.GetMesh()->GetData()->GetIndexCount(), 6 * c.parts);
    }
}

TEST_F(PanelLoading, PartsAreLaidInOrderWithTheirOwnIndices)
{
    // A width of 50 leaves (50 - 40) / 10 = 1 middle, so the three parts start at 0, 20 and 30.
    EXPECT_TRUE(LoadLeftRight(Strip("<Size width=\"50\"/>")));
    ASSERT_EQ(Parts(), 3);
    const CStringId positions = CMeshData::mPositionsBufferName;
    // Left, middle, right: each part's first vertex at its pen position.
    EXPECT_FLOAT_EQ(Vertex(object, positions, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(Vertex(object, positions, 4).x, 20.0f);
    EXPECT_FLOAT_EQ(Vertex(object, positions, 8).x, 30.0f);
    // Vertex 11 is the last one of the right part and lies on its right edge, 30 + 20.
    EXPECT_FLOAT_EQ(Vertex(object, positions, 11).x, 50.0f);
    EXPECT_FLOAT_EQ(Vertex(object, positions, 1).y, 32.0f);
    const unsigned short* indices = object.GetMesh()->GetData()->GetIndices();
    // The pattern of a quad is 0, 1, 2, 2, 1, 3. The second part starts at vertex 4, so its six
    // indices are that pattern plus 4; without the offset it would draw the first part again.
    const unsigned short expected[] = {4, 5, 6, 6, 5, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(indices[6 + i], expected[i]);
}

TEST_F(PanelLoading, HeightOnlySizeAnchorsAgainstTheUnsetWidth)
{
    const std::string xml = "<TopBottomPanel><Top><Part filename=\"end20.png\"/></Top><Middle><Part "
                            "filename=\"mid10.png\"/></Middle><Bottom><Part filename=\"end20.png\"/></Bottom>"
                            "<Size height=\"128\"/><Pivot anchor=\"center\"/></TopBottomPanel>";
    EXPECT_TRUE(LoadTopBottom(xml));
    // (128 - 64) / 32 = 2 repeats; the width stays -1, so x moves by -0.5.
    EXPECT_EQ(Parts(), 4);
    // Half of the unset width is -0.5, and taking it away moves the left edge from 0 to 0.5. The
    // height is set, so y moves by a proper half, 64.
    EXPECT_FLOAT_EQ(Bounds(object).minX, 0.5f);
    EXPECT_FLOAT_EQ(Bounds(object).minY, -64.0f);
    EXPECT_FLOAT_EQ(Bounds(object).maxY, 64.0f);
}

TEST_F(PanelLoading, RotatedPartTakesTheTurnedTextureOrder)
{
    EXPECT_TRUE(LoadLeftRight(Strip("<Size width=\"50\"/>", "turned.png")));
    const CStringId uvs = CMeshData::mUvsBufferName;
    // The middle is the second part, so its corners are vertices 4 to 7. Vertices 4 and 5 lie on
    // its left edge; u changes along that edge and v does not, because the picture lies on its
    // side in the atlas.
    const Math::CVector2f a = Vertex(object, uvs, 4);
    const Math::CVector2f b = Vertex(object, uvs, 5);
    const Math::CVector2f d = Vertex(object, uvs, 7);
    // (uMax, vMin), (uMin, vMin), ..., (uMin, vMax).
    EXPECT_GT(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(d.x, b.x);
    EXPECT_GT(d.y, b.y);
}

TEST_F(PanelLoading, UnknownChildIsReportedButTheMeshIsBuilt)
{
    // The misspelt tag is not taken for a Middle: its 9 is ignored and the 4 from Strip still
    // gives 4 + 2 parts.
    EXPECT_FALSE(LoadLeftRight(Strip("<Midle NumParts=\"9\"/>")));
    EXPECT_EQ(Parts(), 6);
}

TEST_F(PanelLoading, ExistingMaterialIsKeptAndANewOneIsBlended)
{
    // The resources hold the material while the object only refers to it, and finding the same
    // pointer after the load shows that no other took its place.
    CMaterial* own = resources.AddMaterial(new CMaterial());
    object.AddMaterial(own);
    EXPECT_TRUE(LoadLeftRight(Strip("")));
    ASSERT_EQ(object.GetNumMaterials(), 1);
    EXPECT_EQ(object.GetMaterial(0), own);

    // The fixture's object already has a material, so the case without one needs a new object.
    CSceneObject bare(nullptr, -1, 0);
    XmlText text(Strip(""));
    LeftRightPanelLoader loader(&systems);
    EXPECT_TRUE(loader.Load(resources, text.Root(), &bare));
    EXPECT_EQ(bare.GetNumMaterials(), 1);
}

TEST_F(PanelLoading, DegenerateInputGivesNoMiddleRepeats)
{
    LogCapture log;
    // Middle parts without extent while a size is given: no division by zero.
    EXPECT_TRUE(LoadLeftRight("<LeftRightPanel><Left><Part filename=\"end20.png\"/></Left><Middle/>"
                              "<Size width=\"100\"/></LeftRightPanel>"));
    // The left part alone remains: a middle without pictures has no extent to divide the remaining
    // 80 by.
    EXPECT_EQ(Parts(), 1);
    // No start section: the material keeps what it had, nothing is read out of range.
    EXPECT_TRUE(LoadLeftRight("<LeftRightPanel><Middle><Part filename=\"mid10.png\"/></Middle></LeftRightPanel>"));
    // With neither a size nor NumParts the middle is laid once.
    EXPECT_EQ(Parts(), 1);
    // The count is still the one material that the first load left on the object.
    EXPECT_EQ(object.GetNumMaterials(), 1);
}
