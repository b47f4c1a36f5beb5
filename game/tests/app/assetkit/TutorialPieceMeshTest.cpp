/*
 * Feeds small text files to the tutorial piece loader and checks the mesh it sets on an object.
 * The parameterized cases vary only in formatting and bad lines, so one set of expected
 * coordinates serves them all. A separate test covers a file that cannot be opened.
 */
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SMeshCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
    int vertices;
    int indices;
};

class TutorialPieceMesh : public ::testing::TestWithParam<SMeshCase>
{
protected:
    TempFolder folder;
    CSceneResources resources;
    CSceneObject object{nullptr, -1, 0};
};

// In the last case "bad" takes no vertex number, so face 0,1,2 still names the three good lines.
// Face 0,1,3 is dropped because three vertices end at index 2.
const SMeshCase CASES[] = {
    {"Plain", "0,0,0,0\n10,0,1,0\n0,10,0,1\nFaces\n0,1,2\n", 3, 3},
    {"BlanksAfterCommas", "0, 0, 0, 0\n10, 0, 1, 0\n0, 10, 0, 1\nFaces\n0, 1, 2\n", 3, 3},
    {"NoFinalLineFeed", "0,0,0,0\n10,0,1,0\n0,10,0,1\nFaces\n0,1,2", 3, 3},
    // Malformed lines and a face past the vertex count are dropped.
    {"MalformedSkipped", "0,0,0,0\nbad\n10,0,1,0\n0,10,0,1\nFaces\n0,1,2\n0,1,3\n0,1\n", 3, 3},
};
} // namespace

TEST_P(TutorialPieceMesh, ReadsVerticesWithFlippedVAndFaces)
{
    const SMeshCase& c = GetParam();
    const std::string path = folder.Write("piece.txt", c.text);
    LogCapture log;
    EXPECT_TRUE(TutorialPieceMeshLoader::CreateTutorialPieceMesh(resources, object, CString(path.c_str())));
    const CMeshData* data = object.GetMesh()->GetData().Get();
    ASSERT_EQ(data->GetVertexCount(), c.vertices);
    ASSERT_EQ(data->GetIndexCount(), c.indices);
    const float* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    // Each v becomes 1 - v: the file's pairs (0,0), (1,0), (0,1) turn into (0,1), (1,1), (0,0).
    const float expected[] = {0, 1, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(uvs[i], expected[i]);
    const float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // With two floats per vertex, index 2 is the x of the second vertex and index 5 the y of the
    // third.
    EXPECT_FLOAT_EQ(positions[2], 10.0f);
    EXPECT_FLOAT_EQ(positions[5], 10.0f);
    EXPECT_EQ(data->GetIndices()[2], 2);
}

INSTANTIATE_TEST_SUITE_P(Files, TutorialPieceMesh, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SMeshCase>& info) { return info.param.name; });

TEST(TutorialPieceMeshFile, MissingFileGivesAnEmptyMeshAndFalse)
{
    CSceneResources resources;
    CSceneObject object(nullptr, -1, 0);
    EXPECT_FALSE(TutorialPieceMeshLoader::CreateTutorialPieceMesh(resources, object, CString("/nonexistent/p.txt")));
    ASSERT_NE(object.GetMesh(), nullptr);
    EXPECT_EQ(object.GetMesh()->GetData()->GetVertexCount(), 0);
}
