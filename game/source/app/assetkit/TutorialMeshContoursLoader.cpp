/*
 * Gives a tutorial object an empty mesh of its own and adds one further scene object for each
 * TutorialPieceContour child of the XML node. Each contour's text file is read line by line into a
 * flat list of floats, which becomes the vertex positions of that object's mesh.
 */
#include "app/assetkit/TutorialMeshContoursLoader.h"

#include "app/assetkit/TutorialFileReader.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "xml/CXmlNode.h"

#include <vector>

bool TutorialMeshContoursLoader::Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr)
        return false;
    // The object itself carries no geometry; the visible points live in the contour objects made
    // in the loop below.
    SP<CMeshData> empty(new CMeshData(0, 0, CMeshData::RENDER_MODE_TRIANGLES));
    object->SetMesh(resources.AddMesh(new CMesh(empty, false, false)));
    bool result = true;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (!child.CompareName("TutorialPieceContour"))
            continue;
        CString filename;
        child.GetAttribute("filename", filename, "");
        CSceneObject* contour = resources.AddSceneObject(new CSceneObject(object, -1, 0));
        result = LoadTutorialPieceContour(filename, resources, *contour);
    }
    return result;
}

bool TutorialMeshContoursLoader::LoadTutorialPieceContour(const CString& filename, CSceneResources& resources,
                                                          CSceneObject& object)
{
    const std::vector<std::string> lines = TutorialFileReader::ReadLines(filename.Get());
    if (lines.empty())
        return false;
    std::vector<float> points;
    int skipped = 0;
    for (const std::string& line : lines)
    {
        float p[2];
        // Only a line that parses adds to the list, and it adds two floats at once, so the list
        // always holds whole points: three good lines and one bad one give six floats and a count
        // of 3.
        if (TutorialFileReader::ParseFloats(line, p, 2))
            points.insert(points.end(), p, p + 2);
        else
            ++skipped;
    }
    if (skipped > 0)
        CLog::Warning("Tutorial contour %s: %d malformed lines skipped", filename.Get(), skipped);
    const int count = static_cast<int>(points.size() / 2);
    SP<CMeshData> data(new CMeshData(count, 0, false, CMeshData::RENDER_MODE_TRIANGLES, false, false, 2));
    CVertexBuffer* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    // A file whose lines are all malformed gives a count of 0. Nothing is copied then, but the
    // object still gets a mesh and the call succeeds.
    if (count > 0 && positions != nullptr)
    {
        float* out = positions->GetFloats();
        for (size_t i = 0; i < points.size(); ++i)
            out[i] = points[i];
    }
    data->UpdateBoundingBox();
    object.SetMesh(resources.AddMesh(new CMesh(data, false, false)));
    return true;
}
