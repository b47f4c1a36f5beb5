#pragma once
// Reads the engine's model files (one indexed triangle mesh, optionally skinned) and bone
// animation files, both raw little-endian numbers. Counts and offsets are checked against the
// data before anything is allocated: a malformed file is refused with a logged error.

class CBoneAnimationData;
class CMeshData;

class CModelLoader
{
public:
    // When false, models load without normals (their section is still skipped).
    static bool mAllowModelNormals;
    static void SetAllowModelNormals(bool allow) { mAllowModelNormals = allow; }

    // Names ending in 'z' are inflated first. Null for a missing or empty file and for a
    // malformed one; a compressed file that gives no bytes reads as an empty mesh.
    static CMeshData* LoadQVModelFromFile(const char* fileName);
    // Null only for malformed data; no bytes give an empty mesh. name is for the log.
    static CMeshData* LoadQVModelFromBuffer(const unsigned char* data, unsigned int size,
                                            const char* name = "model data");

    // Null for a missing, empty or malformed file.
    static CBoneAnimationData* LoadQVAnimationFromFile(const char* fileName);
    // Null only for malformed data.
    static CBoneAnimationData* LoadQVAnimationFromBuffer(const unsigned char* data, unsigned int size,
                                                         const char* name = "animation data");
};
