// Any bytes as a tutorial contour file: no crash, hang or leak; the contour mesh has no
// indices and at most one point per line.
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > (1u << 20))
        return 0;
    // The loader reads whole files by path, so the input goes through one.
    static const std::string path = "/tmp/grell_fuzz_tutorial_contour_" + std::to_string(getpid()) + ".txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    CSceneResources resources;
    CSceneObject object(nullptr, -1, 0);
    TutorialMeshContoursLoader::LoadTutorialPieceContour(CString(path.c_str()), resources, object);
    if (object.GetMesh() != nullptr)
    {
        const CMeshData* mesh = object.GetMesh()->GetData().Get();
        if (mesh->GetIndexCount() != 0 || mesh->GetVertexCount() > static_cast<int>(size))
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
