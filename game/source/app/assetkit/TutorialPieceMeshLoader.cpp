/*
 * Reads a tutorial piece from a text file and turns it into an indexed triangle mesh. Lines before
 * the "Faces" marker each hold a vertex as x, y, u and v, and lines after it each hold three
 * vertex indices. Both are collected in lists first, because the mesh buffers are sized when the
 * mesh data is created, and are then copied into the position, uv and index buffers.
 */
#include "app/assetkit/TutorialPieceMeshLoader.h"

#include "app/assetkit/TutorialFileReader.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "xml/CXmlNode.h"

#include <vector>

bool TutorialPieceMeshLoader::Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr)
        return false;
    CString filename;
    node.GetAttribute("filename", filename, "");
    return CreateTutorialPieceMesh(resources, *object, filename);
}

bool TutorialPieceMeshLoader::CreateTutorialPieceMesh(CSceneResources& resources, CSceneObject& object,
                                                      const CString& filename)
{
    const std::vector<std::string> lines = TutorialFileReader::ReadLines(filename.Get());
    std::vector<TutorialVertex> vertices;
    std::vector<TutorialFace> faces;
    bool inFaces = false;
    int skipped = 0;
    for (const std::string& line : lines)
    {
        // The marker must match the whole line. There is no way back to vertices after it, so the
        // vertex count is final by the time the first face is checked.
        if (!inFaces && line == "Faces")
        {
            inFaces = true;
            continue;
        }
        if (!inFaces)
        {
            float v[4];
            if (TutorialFileReader::ParseFloats(line, v, 4))
                vertices.push_back(TutorialVertex{v[0], v[1], v[2], v[3]});
            else
                ++skipped;
            continue;
        }
        float f[3];
        // The range test comes before the cast to int, so only a value already known to lie within
        // the vertex count is converted. With four vertices "0 1 3" is kept, while "0 1 4" and "0
        // 1 2.5" are skipped.
        bool valid = TutorialFileReader::ParseFloats(line, f, 3);
        // A face naming a vertex past the count would index beyond the vertex buffer.
        for (int i = 0; valid && i < 3; ++i)
            valid = f[i] >= 0.0f && f[i] < static_cast<float>(vertices.size()) && f[i] == static_cast<int>(f[i]);
        if (valid)
            faces.push_back(TutorialFace{static_cast<unsigned short>(f[0]), static_cast<unsigned short>(f[1]),
                                         static_cast<unsigned short>(f[2])});
        else
            ++skipped;
    }
    if (skipped > 0)
        CLog::Warning("Tutorial mesh %s: %d malformed lines skipped", filename.Get(), skipped);
    // 16-bit indices reach no further.
    if (vertices.size() > 65536)
    {
        // Exactly 65536 vertices still pass, as their last index is 65535. Beyond that both lists
        // are emptied together, so no face is left without its vertices and the object receives an
        // empty mesh.
        CLog::Error("Tutorial mesh %s: %zu vertices exceed 16-bit indices; refused", filename.Get(), vertices.size());
        vertices.clear();
        faces.clear();
    }

    SP<CMeshData> data(new CMeshData(static_cast<int>(vertices.size()), static_cast<int>(faces.size()) * 3, true,
                                     CMeshData::RENDER_MODE_TRIANGLES, false, false, 2));
    CVertexBuffer* positionBuffer = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvBuffer = data->GetVertexBuffer(CMeshData::mUvsBufferName);
    if (!vertices.empty() && positionBuffer != nullptr && uvBuffer != nullptr)
    {
        float* positions = positionBuffer->GetFloats();
        float* uvs = uvBuffer->GetFloats();
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            // Both buffers are filled as two floats per vertex with no gap, so vertex 3 occupies
            // elements 6 and 7.
            positions[2 * i] = vertices[i].x;
            positions[2 * i + 1] = vertices[i].y;
            // The exporter's v runs upwards.
            uvs[2 * i] = vertices[i].u;
            // A v of 0.25 in the file is stored as 0.75, while u is copied unchanged.
            uvs[2 * i + 1] = 1.0f - vertices[i].v;
        }
    }
    unsigned short* indices = data->GetIndices();
    for (size_t j = 0; j < faces.size(); ++j)
    {
        indices[3 * j] = faces[j].a;
        indices[3 * j + 1] = faces[j].b;
        indices[3 * j + 2] = faces[j].c;
    }
    data->UpdateBoundingBox();
    object.SetMesh(resources.AddMesh(new CMesh(data, false, false)));
    // The result tells only whether the file gave any lines. The mesh is set in either case, so a
    // false return still leaves the object with an empty one.
    return !lines.empty();
}
