/*
 * Loads a contour tag whose files are written to a temporary folder and checks the child objects
 * that result. One file is readable and one is missing, so success and failure are seen in the
 * same load.
 */
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/XmlText.h"

#include <gtest/gtest.h>

#include <string>

TEST(TutorialMeshContours, EachContourFileBecomesAChildWithItsPointsAndNoIndices)
{
    TempFolder folder;
    const std::string three = folder.Write("a.txt", "0, 0\n10,0\n5, 8");
    CSceneResources resources;
    CSceneObject holder(nullptr, -1, 0);
    XmlText text("<TutorialMeshContours><TutorialPieceContour filename=\"" + three +
                 "\"/><Other/><TutorialPieceContour filename=\"" + folder.Path() +
                 "missing.txt\"/></TutorialMeshContours>");
    TutorialMeshContoursLoader loader;
    // The last file is missing: its child has no mesh and the result is false.
    EXPECT_FALSE(loader.Load(resources, text.Root(), &holder));
    ASSERT_NE(holder.GetMesh(), nullptr);
    EXPECT_EQ(holder.GetMesh()->GetData()->GetVertexCount(), 0);
    // The Other element adds no child, so three elements give two children.
    ASSERT_EQ(holder.GetNumChildren(), 2);
    const CMeshData* data = holder.GetChild(0)->GetMesh()->GetData().Get();
    EXPECT_EQ(data->GetVertexCount(), 3);
    EXPECT_EQ(data->GetIndexCount(), 0);
    const float* points = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // Positions hold two floats per point, so the third point, "5, 8", sits at indices 4 and 5.
    EXPECT_FLOAT_EQ(points[4], 5.0f);
    EXPECT_FLOAT_EQ(points[5], 8.0f);
    EXPECT_EQ(holder.GetChild(1)->GetMesh(), nullptr);
}
