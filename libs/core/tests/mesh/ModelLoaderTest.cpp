/*
 * Checks the model and animation loader by building small files in memory, loading them and
 * comparing what comes back, then does the same through files on disk and the model cache.
 * Triangle and SkinnedTriangle describe the input, ModelFileWriter turns it into bytes, and
 * ReadModel and ReadAnimation hand those bytes to the loader and take ownership of the result. The
 * malformed cases patch or cut one good file at fixed byte offsets, so a change to the skinned
 * triangle moves those offsets too. The ModelFiles fixture adds a temporary folder for the tests
 * that load by path.
 */
#include "core/animation/CBoneAnimationData.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CModelLoader.h"
#include "core/mesh/CSkeletonData.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/ModelFileWriter.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
typedef std::vector<unsigned char> CBytes;

std::unique_ptr<CMeshData> ReadModel(const CBytes& bytes)
{
    return std::unique_ptr<CMeshData>(
        CModelLoader::LoadQVModelFromBuffer(bytes.data(), static_cast<unsigned int>(bytes.size())));
}

std::unique_ptr<CBoneAnimationData> ReadAnimation(const CBytes& bytes)
{
    return std::unique_ptr<CBoneAnimationData>(
        CModelLoader::LoadQVAnimationFromBuffer(bytes.data(), static_cast<unsigned int>(bytes.size())));
}

// Reads vertex v as three floats in a row, so it fits only buffers with three components: v = 2
// gives floats 6, 7 and 8. The named buffer has to exist.
CVector3f GetVec3(const CMeshData& data, const CStringId& name, int v)
{
    const float* f = data.GetVertexBuffer(name)->GetFloats();
    return CVector3f(f[3 * v], f[3 * v + 1], f[3 * v + 2]);
}

// A triangle moved by (10, 0, 0), with normals along +z.
ModelFileWriter::SModel Triangle()
{
    ModelFileWriter::SModel model;
    model.matrix = TranslationMatrix(10, 0, 0);
    model.indices = {0, 1, 2};
    model.vertices.resize(3);
    const float corners[3][2] = {{0, 0}, {1, 0}, {0, 2}};
    for (int v = 0; v < 3; ++v)
    {
        model.vertices[v].position[0] = corners[v][0];
        model.vertices[v].position[1] = corners[v][1];
        model.vertices[v].uv[0] = 0.5f * static_cast<float>(v);
        model.vertices[v].uv[1] = 0.25f;
    }
    return model;
}

// The triangle on two bones, bone 1 a child of bone 0.
ModelFileWriter::SModel SkinnedTriangle()
{
    ModelFileWriter::SModel model = Triangle();
    model.matrix.Identity();
    ModelFileWriter::SBone root;
    // Four characters are packed into the id from the low byte up: R 0x52, O 0x4F, O 0x4F and T
    // 0x54 give 0x544F4F52.
    root.name = "ROOT";
    root.bindPose = TranslationMatrix(0, 1, 0);
    root.inverseBind = TranslationMatrix(0, -1, 0);
    ModelFileWriter::SBone child;
    child.name = "forearm";
    child.parent = 0;
    child.bindPose = TranslationMatrix(1, 0, 0);
    // Inverse of the child's place in the model: its parent's (0, 1, 0) plus its own (1, 0, 0)
    // gives (1, 1, 0), negated here.
    child.inverseBind = TranslationMatrix(-1, -1, 0);
    model.bones = {root, child};
    model.vertices[2].bones[0] = 1;
    model.vertices[2].bones[2] = 200; // a third influence is ignored
    // The third weight is set while the second stays 0, so one influence per vertex is still
    // enough.
    model.vertices[2].weights[2] = 0.5f;
    return model;
}

class ModelFiles : public ::testing::Test
{
protected:
    // Writes in binary mode, so no byte is translated on the way to disk. An empty vector still
    // creates the file, with length 0, and skips fwrite because data() may then be null.
    std::string Write(const char* name, const CBytes& bytes)
    {
        const std::string path = folder.Path() + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    // The engine's container: the inflated size in decimal, a colon, a zlib stream.
    std::string WriteCompressed(const char* name, const CBytes& bytes)
    {
        // compressBound gives the worst-case size. compress then overwrites packedSize with the
        // size really used, and only that many bytes go into the file.
        uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
        CBytes packed(packedSize);
        compress(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size()));
        const std::string header = std::to_string(bytes.size()) + ":";
        CBytes file(header.begin(), header.end());
        file.insert(file.end(), packed.begin(), packed.begin() + static_cast<long>(packedSize));
        return Write(name, file);
    }

    TempFolder folder;
};
} // namespace

TEST(ModelLoader, RigidModelReadsBackMovedByItsMatrix)
{
    std::unique_ptr<CMeshData> data = ReadModel(ModelFileWriter::Model(Triangle()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetMode(), CMeshData::RENDER_MODE_TRIANGLES);
    EXPECT_EQ(data->GetVertexCount(), 3);
    EXPECT_EQ(data->GetIndexCount(), 3);
    EXPECT_EQ(data->GetIndices()[2], 2);
    EXPECT_EQ(data->GetSkeletonData(), nullptr);
    // Corner 2 is (0, 2, 0) in the file and lands at (10, 2, 0), so the matrix is applied while
    // loading.
    ExpectVectorNear(GetVec3(*data, CMeshData::mPositionsBufferName, 2), CVector3f(10, 2, 0));
    // Two floats per vertex, so entries 4 and 5 are the pair of vertex 2: 0.5 x 2 and the constant
    // 0.25.
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats()[4], 1.0f);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats()[5], 0.25f);
    EXPECT_EQ(data->GetBoundingBox(), CAABB3D(CVector3f(10, 0, 0), CVector3f(11, 2, 0)));
    // Normals take the matrix with its translation, then unit length: (10, 0, 1) normalised.
    ExpectVectorNear(GetVec3(*data, CMeshData::mNormalsBufferName, 0),
                     CVector3f(10.0f / 10.0498756f, 0, 1.0f / 10.0498756f));
}

TEST(ModelLoader, WithoutNormalsTheFollowingSectionsStayAligned)
{
    // The switch is static and outlives the test, so it is put back right after loading and before
    // the assertions: a failing ASSERT_NE returns at once and would leave normals off for the
    // tests that follow.
    CModelLoader::SetAllowModelNormals(false);
    std::unique_ptr<CMeshData> data = ReadModel(ModelFileWriter::Model(Triangle()));
    CModelLoader::SetAllowModelNormals(true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mNormalsBufferName), nullptr);
    // The file still holds the normals, which the loader has to step over. Entry 2 is the u of
    // vertex 1; it reads 0.5 only if the texture coordinates start at the right byte.
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats()[2], 0.5f);
}

TEST(ModelLoader, SkinnedModelKeepsItsRestPoseAndBones)
{
    std::unique_ptr<CMeshData> data = ReadModel(ModelFileWriter::Model(SkinnedTriangle()));
    ASSERT_NE(data, nullptr);
    // With bones, the vertices are stored under the bind names and the plain position and normal
    // buffers are absent.
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mNormalsBufferName), nullptr);
    ExpectVectorNear(GetVec3(*data, CMeshData::mBindPositionsBufferName, 1), CVector3f(1, 0, 0));
    EXPECT_NE(data->GetVertexBuffer(CMeshData::mBindNormalsBufferName), nullptr);
    EXPECT_EQ(data->GetBoundingBox(), CAABB3D(CVector3f(0, 0, 0), CVector3f(1, 2, 0)));

    const CSkeletonData* skeleton = data->GetSkeletonData();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetBoneCount(), 2);
    // Every second weight is 0: one bone per vertex and no weights.
    EXPECT_EQ(skeleton->GetBoneWeights(), nullptr);
    ASSERT_EQ(skeleton->GetBoneIndices()->GetComponents(), 1);
    EXPECT_EQ(skeleton->GetBoneIndices()->GetBytes()[2], 1);
    // A four-byte name is the id itself; longer names are dropped.
    EXPECT_EQ(skeleton->GetBoneName(0).GetId(), 0x544F4F52u);
    EXPECT_TRUE(skeleton->GetBoneName(1).IsNull());
    EXPECT_EQ(skeleton->GetParent(1), 0);
    ExpectMatrixNear(skeleton->GetInverseBind()[1], TranslationMatrix(-1, -1, 0), 0.0f);
}

TEST(ModelLoader, OneSecondWeightGivesTwoInfluencesToEveryVertex)
{
    ModelFileWriter::SModel model = SkinnedTriangle();
    // The only second weight above 0 in the mesh. It is enough to give all three vertices two
    // slots, because a buffer has one component count for the whole mesh.
    model.vertices[1].weights[0] = 0.75f;
    model.vertices[1].weights[1] = 0.25f;
    model.vertices[1].bones[1] = 1;
    std::unique_ptr<CMeshData> data = ReadModel(ModelFileWriter::Model(model));
    ASSERT_NE(data, nullptr);
    const CSkeletonData* skeleton = data->GetSkeletonData();
    ASSERT_NE(skeleton->GetBoneWeights(), nullptr);
    EXPECT_EQ(skeleton->GetBoneWeights()->GetComponents(), 2);
    EXPECT_EQ(skeleton->GetBoneIndices()->GetComponents(), 2);
    // Vertex v starts at entry 2 x v, so entry 3 is the second slot of vertex 1 and entry 4 the
    // first slot of vertex 2.
    EXPECT_EQ(skeleton->GetBoneWeights()->GetFloats()[3], 0.25f);
    EXPECT_EQ(skeleton->GetBoneIndices()->GetBytes()[3], 1);
    EXPECT_EQ(skeleton->GetBoneIndices()->GetBytes()[4], 1);
}

TEST(ModelLoader, BoneIndexKeepsItsLowByte)
{
    ModelFileWriter::SModel model = SkinnedTriangle();
    // Only the low byte, 0x01, is compared with the bone count of 2. A check made on the full
    // value of 769 would refuse the model.
    model.vertices[0].bones[0] = 0x301; // bone 1
    std::unique_ptr<CMeshData> data = ReadModel(ModelFileWriter::Model(model));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSkeletonData()->GetBoneIndices()->GetBytes()[0], 1);
}

TEST(ModelLoader, NoBytesGiveAnEmptyMesh)
{
    // An empty buffer counts as a model with nothing in it, not as a damaged one, so the caller
    // gets an object rather than null.
    std::unique_ptr<CMeshData> data(CModelLoader::LoadQVModelFromBuffer(nullptr, 0));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexCount(), 0);
    EXPECT_EQ(data->GetIndexCount(), 0);
}

TEST(ModelLoader, MalformedModelsAreRefusedAndLogged)
{
    const CBytes good = ModelFileWriter::Model(SkinnedTriangle());
    // Offsets in the skinned triangle's file.
    const size_t nameLength = 4;
    // Four bytes, the name length, five name bytes and 128 more bytes put the index count at 141.
    // Its own four bytes and three two-byte indices put the vertex count at 151.
    const size_t indexCount = 4 + 4 + 5 + 128;
    const size_t vertexCount = indexCount + 4 + 3 * 2;
    // Each vertex takes 44 bytes in the sections before the bone indices and 12 for its three
    // four-byte bone indices, 56 in all. That gives 287 for the first bone index and 323 for the
    // bone count.
    const size_t firstBoneIndex = vertexCount + 4 + 3 * 44;
    const size_t boneCount = vertexCount + 4 + 3 * 56;
    // A bone record is the name length, the name, the parent and two matrices of 64 bytes. "ROOT"
    // has 4 bytes and "forearm" 7, so the parents lie at 335 and 478.
    const size_t firstParent = boneCount + 4 + 4 + 4;
    const size_t secondParent = firstParent + 4 + 128 + 4 + 7;
    struct SCase
    {
        const char* what;
        size_t offset; // where a value is patched in, or the size to cut the file to
        uint32_t value;
        bool cut;
    };
    // A patch is four bytes wide, so the row for a bad index covers two indices at once; with 3
    // vertices, 3 is the first value out of range. 0x40000000 vertices with 12-byte positions need
    // 3 x 2^32 bytes, which is 0 in 32-bit arithmetic, so a length check done in 32 bits would let
    // them pass. As a signed number 0xFFFFFFFE is -2.
    const SCase cases[] = {
        {"name longer than the file", nameLength, 0xFFFFFFF0u, false},
        {"index count past the end", indexCount, 0x7FFFFFFFu, false},
        {"vertex count past the end", vertexCount, 0x40000000u, false},
        {"index past the vertices", indexCount + 4, 3, false},
        {"bone index past the bones", firstBoneIndex, 2, false},
        {"bone count past the end", boneCount, 0x01000000u, false},
        {"parent after its child", firstParent, 1, false},
        {"parent below -1", secondParent, 0xFFFFFFFEu, false},
        {"cut inside the positions", vertexCount + 20, 0, true},
        {"cut inside a bone record", good.size() - 10, 0, true},
    };
    for (const SCase& c : cases)
    {
        CBytes bytes = good;
        if (c.cut)
            bytes.resize(c.offset);
        else
            ModelFileWriter::PutU32(bytes, c.offset, c.value);
        // A new capture for each case, made before the read, so the count of 1 belongs to this
        // case alone.
        LogCapture log;
        EXPECT_EQ(ReadModel(bytes), nullptr) << c.what;
        EXPECT_EQ(log.ErrorCount(), 1) << c.what;
    }
}

TEST(ModelLoader, AnimationReadsBackFramesPerBone)
{
    const uint32_t frames = 3;
    std::vector<std::vector<CMatrix4f>> bones(2);
    // The frame goes into x and the bone into y, so each matrix tells where it came from and a
    // swap of the two shows.
    for (int b = 0; b < 2; ++b)
        for (uint32_t f = 0; f < frames; ++f)
            bones[b].push_back(TranslationMatrix(static_cast<float>(f), static_cast<float>(b), 0));
    const CBytes bytes = ModelFileWriter::Animation(24, bones, frames);
    // Eight bytes of header, then for each bone a four-byte count and its 64-byte matrices: 8 + 2
    // x (192 + 4) = 400. The file goes bone by bone, while the loaded data goes frame by frame.
    EXPECT_EQ(bytes.size(), 8u + 2u * (frames * 64u + 4u));
    std::unique_ptr<CBoneAnimationData> data = ReadAnimation(bytes);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFramesPerSecond(), 24);
    EXPECT_EQ(data->GetFrameCount(), 3);
    EXPECT_EQ(data->GetBoneCount(), 2);
    // Frame 2 of bone 1 is entry 2 x 2 + 1.
    ExpectMatrixNear(data->GetMatrices()[5], TranslationMatrix(2, 1, 0), 0.0f);
    ExpectMatrixNear(data->GetFrame(1)[0], TranslationMatrix(1, 0, 0), 0.0f);
}

TEST(ModelLoader, MalformedAnimationsAreRefusedAndLogged)
{
    const std::vector<std::vector<CMatrix4f>> bones(2, std::vector<CMatrix4f>(2, TranslationMatrix(1, 2, 3)));
    const CBytes good = ModelFileWriter::Animation(30, bones, 2);
    struct SCase
    {
        const char* what;
        size_t offset;
        uint32_t value;
        bool cut;
        size_t extra; // bytes appended
    };
    // Offset 0 is the frame count and offset 8 the matrix count of the first bone, and the two
    // have to agree. 0x80000000 frames of 64 bytes come to 0 in 32-bit arithmetic. resize fills
    // with zeros, so 4 extra bytes look like one more record with no matrices, and 3 are too short
    // even for that.
    const SCase cases[] = {
        {"more matrices than frames", 8, 3, false, 0},        {"fewer matrices than frames", 8, 1, false, 0},
        {"frame count above the records", 0, 3, false, 0},    {"frame count past any size", 0, 0x80000000u, false, 0},
        {"cut inside a matrix", good.size() - 1, 0, true, 0}, {"bytes after the last record", 0, 0, false, 3},
        {"a record past the bone count", 0, 0, false, 4},
    };
    for (const SCase& c : cases)
    {
        CBytes bytes = good;
        if (c.cut)
            bytes.resize(c.offset);
        else if (c.extra > 0)
            bytes.resize(bytes.size() + c.extra);
        else
            ModelFileWriter::PutU32(bytes, c.offset, c.value);
        LogCapture log;
        EXPECT_EQ(ReadAnimation(bytes), nullptr) << c.what;
        EXPECT_EQ(log.ErrorCount(), 1) << c.what;
    }
}

TEST(ModelLoader, EmptyAnimationDataHasNoBones)
{
    std::unique_ptr<CBoneAnimationData> data(CModelLoader::LoadQVAnimationFromBuffer(nullptr, 0));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetBoneCount(), 0);
    EXPECT_EQ(data->GetFrameCount(), 0);
}

TEST_F(ModelFiles, ModelAndAnimationFilesReadBack)
{
    const std::string model = Write("triangle.qvm", ModelFileWriter::Model(Triangle()));
    std::unique_ptr<CMeshData> data(CModelLoader::LoadQVModelFromFile(model.c_str()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexCount(), 3);

    const std::vector<std::vector<CMatrix4f>> bones(1, std::vector<CMatrix4f>(4, TranslationMatrix(0, 0, 1)));
    const std::string animation = Write("wave.qva", ModelFileWriter::Animation(12, bones, 4));
    std::unique_ptr<CBoneAnimationData> frames(CModelLoader::LoadQVAnimationFromFile(animation.c_str()));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->GetFrameCount(), 4);
}

TEST_F(ModelFiles, NameEndingInZIsInflatedFirst)
{
    // Only the last letter counts: both "triangle.qvmz" and "wave.z" are inflated.
    const std::string model = WriteCompressed("triangle.qvmz", ModelFileWriter::Model(SkinnedTriangle()));
    std::unique_ptr<CMeshData> data(CModelLoader::LoadQVModelFromFile(model.c_str()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSkeletonData()->GetBoneCount(), 2);

    const std::vector<std::vector<CMatrix4f>> bones(3, std::vector<CMatrix4f>(2, TranslationMatrix(0, 0, 1)));
    const std::string animation = WriteCompressed("wave.z", ModelFileWriter::Animation(12, bones, 2));
    std::unique_ptr<CBoneAnimationData> frames(CModelLoader::LoadQVAnimationFromFile(animation.c_str()));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->GetBoneCount(), 3);
}

TEST_F(ModelFiles, MissingOrEmptyFiles)
{
    LogCapture log;
    const std::string missing = folder.Path() + "missing.qvm";
    EXPECT_EQ(std::unique_ptr<CMeshData>(CModelLoader::LoadQVModelFromFile(missing.c_str())), nullptr);
    const std::string empty = Write("empty.qvm", CBytes());
    // An empty file loaded by path is refused, although an empty buffer handed straight to the
    // loader gives an empty mesh.
    EXPECT_EQ(std::unique_ptr<CMeshData>(CModelLoader::LoadQVModelFromFile(empty.c_str())), nullptr);
    EXPECT_EQ(std::unique_ptr<CBoneAnimationData>(CModelLoader::LoadQVAnimationFromFile(missing.c_str())), nullptr);

    // A compressed model that gives nothing loads as an empty mesh.
    const std::string missingCompressed = folder.Path() + "missing.qvmz";
    std::unique_ptr<CMeshData> data(CModelLoader::LoadQVModelFromFile(missingCompressed.c_str()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexCount(), 0);
    EXPECT_EQ(std::unique_ptr<CBoneAnimationData>(CModelLoader::LoadQVAnimationFromFile(missingCompressed.c_str())),
              nullptr);
}

TEST_F(ModelFiles, CacheSharesEachFileAndRemembersFailures)
{
    const std::string model = Write("triangle.qvm", ModelFileWriter::Model(Triangle()));
    const std::string missing = folder.Path() + "later.qvm";
    CModelCache cache;
    SP<CMeshData> first = cache.LoadModel(model.c_str());
    SP<CMeshData> second = cache.LoadModel(model.c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());

    LogCapture log;
    EXPECT_FALSE(cache.LoadModel(missing.c_str()));
    // The file exists from here on, so the failure below comes from the cache and not from the
    // disk.
    Write("later.qvm", ModelFileWriter::Model(Triangle()));
    EXPECT_FALSE(cache.LoadModel(missing.c_str())) << "a failed load is not tried again";

    const std::vector<std::vector<CMatrix4f>> bones(1, std::vector<CMatrix4f>(2, TranslationMatrix(0, 0, 1)));
    const std::string animation = Write("wave.qva", ModelFileWriter::Animation(12, bones, 2));
    SP<CBoneAnimationData> frames = cache.LoadAnimation(animation.c_str());
    EXPECT_EQ(frames.Get(), cache.LoadAnimation(animation.c_str()).Get());

    // Released data lives on where it is still held.
    cache.Release();
    EXPECT_EQ(first->GetVertexCount(), 3);
    SP<CMeshData> reloaded = cache.LoadModel(model.c_str());
    // first is still held, so its memory can't be reused and a different address proves a new
    // load.
    EXPECT_NE(reloaded.Get(), first.Get());
    EXPECT_TRUE(cache.LoadModel(missing.c_str())) << "released failures are tried again";
}
