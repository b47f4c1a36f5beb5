/*
 * Reduces the state behind a frame's picture to a running 64-bit hash, and keeps a separate hash
 * and screen box for each drawn object so that two frames can be compared. Begin starts a frame;
 * screens and cameras have to be added before AddObjects, which sets the frame-wide hash aside and
 * walks the tree. GetChangedRegion then compares the digest with an earlier one and gives a single
 * rectangle around the differences, or false when it cannot tell. The timeDependent flag marks
 * pictures that may change while the hash stays the same.
 */
#include "core/scene/CSceneDigest.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/gl/CDefaultShaderProgram.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/MeshUtil.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/texture/CTexture.h"

#include <cmath>
#include <cstring>

namespace
{
const uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;

// The multiplication carries differences upward and the shift brings them back down. Each step can
// be undone, so two different hashes stay different after taking in the same word.
uint64_t Mix(uint64_t value, uint64_t word)
{
    value ^= word;
    value *= MULTIPLIER;
    return value ^ (value >> 29);
}

// The result is enabled whatever the inputs were. An empty box at 0, 0 would still stretch the
// union to that corner, which is why callers track emptiness in a flag of their own.
CScissorState Union(const CScissorState& a, const CScissorState& b)
{
    return CScissorState(true, a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1,
                         a.y1 > b.y1 ? a.y1 : b.y1);
}

// Addresses stand for identity, so digests can be compared only within one run of the program.
uint64_t Pointer(const void* pointer) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)); }
} // namespace

// Both known flags start false, so GetChangedRegion refuses a digest that was not begun.
CSceneDigest::CSceneDigest()
    : value(0), timeDependent(false), frameValue(0), screenCount(0), screenKnown(false), boxesKnown(false), drawn(64)
{
}

// The two flags start at opposite ends: boxesKnown holds until an object's box cannot be found,
// while screenKnown has to be earned by AddScreen.
void CSceneDigest::Begin(uint64_t seed)
{
    value = Mix(MULTIPLIER, seed);
    timeDependent = false;
    screenCount = 0;
    screenKnown = false;
    boxesKnown = true;
    drawn.Clear();
}

// Stores a view-projection with its viewport and layer mask, and leaves the hash untouched. It
// must run before AddObjects, because each object's box is worked out while the tree is walked.
void CSceneDigest::AddScreen(const Math::CMatrix4f& matrix, const SRectangle& area, int layerMask)
{
    // Boxes are projected without perspective division.
    const bool affine = matrix.m[3] == 0.0f && matrix.m[7] == 0.0f && matrix.m[11] == 0.0f && matrix.m[15] == 1.0f;
    if (screenCount == MAX_SCREENS || !affine || (screenCount > 0 && !screenKnown))
    {
        screenKnown = false;
        return;
    }
    screens[screenCount++] = SScreen{matrix, area, layerMask};
    screenKnown = true;
}

// Fields are copied into plain arrays before hashing, so no padding bytes with arbitrary contents
// can reach the hash.
void CSceneDigest::AddCamera(const CSceneCamera& camera)
{
    AddBytes(camera.projection.m, sizeof(camera.projection.m));
    const CTransformation& placement = camera.transformation;
    // The placement stands for the view matrix, which is derived from it and which a const camera
    // cannot rebuild.
    const float pose[10] = {placement.translation.x, placement.translation.y, placement.translation.z,
                            placement.scale.x,       placement.scale.y,       placement.scale.z,
                            placement.rotation.w,    placement.rotation.x,    placement.rotation.y,
                            placement.rotation.z};
    AddBytes(pose, sizeof(pose));
    AddWord(static_cast<uint32_t>(camera.layerMask));
    const CClearData& clear = camera.clearData;
    // The three flags take bits 0 to 2, the write mask starts at bit 8 and the stencil clear value
    // fills the upper half. With colour and depth clearing on, stencil clearing off and a write
    // mask of 255, the low half is 0xFF03.
    AddWord(static_cast<uint64_t>(clear.clearColor) | static_cast<uint64_t>(clear.clearDepth) << 1 |
            static_cast<uint64_t>(clear.clearStencil) << 2 | static_cast<uint64_t>(clear.stencilWriteMask) << 8 |
            static_cast<uint64_t>(static_cast<uint32_t>(clear.stencilClearValue)) << 32);
    const float colour[5] = {clear.clearColour.r, clear.clearColour.g, clear.clearColour.b, clear.clearColour.a,
                             camera.depthValue};
    AddBytes(colour, sizeof(colour));
    const int rectangles[9] = {camera.scissor.enabled ? 1 : 0,
                               camera.scissor.x0,
                               camera.scissor.y0,
                               camera.scissor.x1,
                               camera.scissor.y1,
                               camera.viewport.x,
                               camera.viewport.y,
                               camera.viewport.width,
                               camera.viewport.height};
    AddBytes(rectangles, sizeof(rectangles));
    const CStencilState& stencil = camera.stencil;
    const int stencilState[8] = {stencil.enabled ? 1 : 0,
                                 static_cast<int>(stencil.writeMask),
                                 stencil.function,
                                 stencil.reference,
                                 static_cast<int>(stencil.functionMask),
                                 stencil.stencilFail,
                                 stencil.depthFail,
                                 stencil.pass};
    AddBytes(stencilState, sizeof(stencilState));
    const CColorMaskState& mask = camera.colorMask;
    AddWord(static_cast<uint64_t>(mask.red) | static_cast<uint64_t>(mask.green) << 1 |
            static_cast<uint64_t>(mask.blue) << 2 | static_cast<uint64_t>(mask.alpha) << 3);
}

// What was hashed so far, the seed and the cameras, is kept as frameValue, because a change there
// can touch the whole picture and rules out a comparison object by object. A null root adds
// nothing.
void CSceneDigest::AddObjects(const CSceneObject* root)
{
    frameValue = value;
    if (root != nullptr)
        AddObject(*root, CSceneObject::VISIBILITY_DYNAMIC, -1);
}

// Follows the same inheritance of visibility and layer flags as CScene::BuildRenderQueue; the two
// have to stay in step, or the digest describes another picture than the one drawn.
void CSceneDigest::AddObject(const CSceneObject& object, int inheritedVisibility, int inheritedLayerFlags)
{
    const int visibility =
        object.GetVisibility() != CSceneObject::VISIBILITY_INHERIT ? object.GetVisibility() : inheritedVisibility;
    // Which objects are walked, and in what order, decides the draw order too.
    AddWord(Pointer(&object) ^ static_cast<uint64_t>(visibility) << 60);
    // A hidden subtree adds just the word of its top object, so changes below it do not alter the
    // digest.
    if (visibility == CSceneObject::VISIBILITY_NEVER)
        return;
    const int flags = object.GetLayerFlags() >= 0 ? object.GetLayerFlags() : inheritedLayerFlags;
    const CMesh* mesh = object.GetMesh();
    if (mesh != nullptr && mesh->GetData())
    {
        // The object's own digest, folded into the whole one after it.
        const uint64_t outer = value;
        const bool outerTimeDependent = timeDependent;
        // Starts from a constant instead of the outer hash, so the result does not depend on what
        // was walked before. Otherwise one moved object would make those after it look changed as
        // well.
        value = Mix(MULTIPLIER, Pointer(&object) ^ static_cast<uint64_t>(visibility) << 60);
        // Cleared so that the flag speaks for this object alone; the outer state is merged back
        // below.
        timeDependent = false;
        AddWord(static_cast<uint32_t>(flags));
        AddBytes(object.GetWorldMatrix().m, sizeof(object.GetWorldMatrix().m));
        const CAABB3D& box = object.GetWorldBoundingBox();
        const float bounds[6] = {box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ};
        AddBytes(bounds, sizeof(bounds));
        AddMesh(*mesh, object.GetBoneAnimations());
        AddWord(static_cast<uint64_t>(object.GetNumMaterials()));
        for (int i = 0; i < object.GetNumMaterials(); ++i)
            AddMaterial(object.GetMaterial(i));
        const uint64_t own = value;
        const bool changing = timeDependent;
        // The finished object hash goes back into the outer one, so the whole digest still reacts
        // to each object.
        value = Mix(outer, own);
        timeDependent = outerTimeDependent || changing;
        AddDrawn(object, flags, own, changing);
    }
    // The child count separates trees with the same objects nested differently: a root with child
    // A and grandchild B counts 1 here, a root with children A and B counts 2.
    AddWord(static_cast<uint64_t>(object.GetNumChildren()));
    for (int i = 0; i < object.GetNumChildren(); ++i)
        AddObject(*object.GetChild(i), visibility, flags);
}

// Hashes contents as well as addresses, since vertices and indices can be rewritten in place. The
// cost therefore grows with the size of the mesh.
void CSceneDigest::AddMesh(const CMesh& mesh, const CSceneObjectBoneAnimations* player)
{
    // A skinned mesh is posed while it is drawn: from its player's clocks, weights and fades when
    // it has one (a player at rest poses it the same way every frame), else from matrices kept
    // outside the scene.
    if (player != nullptr)
        AddPose(*player);
    else if (mesh.GetSkeleton() != nullptr || mesh.GetSkin() != nullptr)
        timeDependent = true;
    const CMeshData& data = *mesh.GetData();
    AddWord(Pointer(&mesh));
    AddWord(Pointer(&data));
    // The mode takes the low 8 bits, the vertex count the next 24 and the index count the upper
    // half.
    AddWord(static_cast<uint64_t>(data.GetMode()) | static_cast<uint64_t>(data.GetVertexCount()) << 8 |
            static_cast<uint64_t>(static_cast<uint32_t>(data.GetIndexCount())) << 32);
    if (data.GetIndexCount() > 0 && data.GetIndices() != nullptr)
        AddBytes(data.GetIndices(), static_cast<size_t>(data.GetIndexCount()) * sizeof(unsigned short));
    if (const CMeshData::CVertexBuffers* own = mesh.GetOwnVertexBuffers())
    {
        for (const auto& entry : own->GetEntries())
        {
            // The name is hashed with the buffer, so the same storage under another input name
            // changes the digest.
            AddWord(entry.key.GetId());
            AddBuffer(*entry.value);
        }
    }
    for (const auto& entry : data.GetVertexBuffers().GetEntries())
    {
        AddWord(entry.key.GetId());
        AddBuffer(*entry.value);
    }
    if (const CAABB3D* box = mesh.GetBoundingBox())
    {
        const float bounds[6] = {box->minX, box->minY, box->minZ, box->maxX, box->maxY, box->maxZ};
        AddBytes(bounds, sizeof(bounds));
    }
}

// Hashes what the pose is computed from rather than the bone matrices, so nothing has to be posed
// first. The number and order of the animations count too.
void CSceneDigest::AddPose(const CSceneObjectBoneAnimations& player)
{
    AddWord(static_cast<uint64_t>(player.GetAnimationCount()));
    for (int i = 0; i < player.GetAnimationCount(); ++i)
    {
        const CSceneObjectBoneAnimation& animation = *player.GetAnimation(i);
        AddWord(Pointer(animation.data.Get()) ^ static_cast<uint64_t>(animation.interpolateFrames) << 63);
        const float terms[3] = {animation.animation.time, animation.weight, animation.fade};
        AddBytes(terms, sizeof(terms));
    }
}

void CSceneDigest::AddBuffer(const CVertexBuffer& buffer)
{
    // Addresses on common 64-bit systems leave the top 16 bits free for the descriptor.
    AddWord(Pointer(buffer.GetData()) ^ static_cast<uint64_t>(buffer.GetDescriptor()) << 48);
    // Without storage, or with a type beyond float, address and descriptor are the whole
    // contribution and no contents are read.
    if (buffer.GetData() == nullptr || buffer.GetDataType() > CVertexBuffer::DATA_TYPE_FLOAT)
        return;
    // Only the vertices drawn are read, but the whole storage is cheap enough and never wrong.
    AddBytes(buffer.GetData(),
             static_cast<size_t>(buffer.GetVertexCount()) * buffer.GetComponents() * buffer.GetElementSize());
}

// The material's address is part of the hash, so swapping in an equal but separate material counts
// as a change.
void CSceneDigest::AddMaterial(const CMaterial* material)
{
    AddWord(Pointer(material));
    if (material == nullptr)
        return;
    // A program that reads the time can draw a new picture while the hashed values stay the same.
    if (material->program != nullptr &&
        material->program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_TIME) != -1)
        timeDependent = true;
    // One byte for each state, then the light flag: cull 0x01, blend 0x2C, depth 0x19 and lighting
    // on give 0x01192C01.
    AddWord(static_cast<uint64_t>(material->cull.bits) | static_cast<uint64_t>(material->blend.bits) << 8 |
            static_cast<uint64_t>(material->depth.bits) << 16 |
            static_cast<uint64_t>(material->lightState.enabled) << 24);
    AddWord(Pointer(material->program));
    const CLightState& light = material->lightState;
    const float terms[21] = {
        material->color.r, material->color.g, material->color.b, material->color.a, light.ambient.r,  light.ambient.g,
        light.ambient.b,   light.ambient.a,   light.diffuse.r,   light.diffuse.g,   light.diffuse.b,  light.diffuse.a,
        light.specular.r,  light.specular.g,  light.specular.b,  light.specular.a,  light.emissive.r, light.emissive.g,
        light.emissive.b,  light.emissive.a,  light.shininess};
    AddBytes(terms, sizeof(terms));
    for (int j = 0; j < material->textures.GetSize(); ++j)
    {
        const CMaterialTexture& texture = material->textures[j];
        AddWord(Pointer(texture.texture.Get()) ^ static_cast<uint64_t>(texture.filters.bits) << 56);
        // Name, width and height stand for the image; the texels are not read.
        if (!texture.texture.IsNull())
            AddWord(static_cast<uint64_t>(texture.texture->GetName()) ^
                    static_cast<uint64_t>(texture.texture->GetWidth()) << 32 ^
                    static_cast<uint64_t>(texture.texture->GetHeight()) << 48);
    }
}

// One object without a box is enough to give up on boxes for the frame, since the area it touches
// is unknown. The hash is not affected by that.
void CSceneDigest::AddDrawn(const CSceneObject& object, int layerFlags, uint64_t own, bool changing)
{
    if (!screenKnown || !boxesKnown)
        return;
    SDrawn entry{&object, own, changing, CScissorState()};
    if (!ScreenBox(object, layerFlags, entry.box))
    {
        boxesKnown = false;
        return;
    }
    drawn.PushBack(entry);
}

// Gives a pixel box around the object over the screens that show its layers. False means it cannot
// be bounded; true with the empty box means that no screen shows it. The object must have a mesh
// with data.
bool CSceneDigest::ScreenBox(const CSceneObject& object, int layerFlags, CScissorState& box) const
{
    CMesh* mesh = object.GetMesh();
    const CMeshData& data = *mesh->GetData();
    // Lines reach past their vertices by their width.
    if (data.GetMode() == CMeshData::RENDER_MODE_LINES ||
        (mesh->GetSkin() != nullptr && mesh->GetSkeleton() == nullptr))
        return false;
    // The vertices themselves, not a box someone set or forgot to update. A skinned mesh is
    // measured at rest and reached out by its bones below.
    const CVertexBuffer* positions = nullptr;
    // The bone matrices are applied to this box further down, so it has to be the rest shape;
    // positions already posed would be moved twice. Without bind positions the plain ones are
    // taken.
    if (mesh->GetSkeleton() != nullptr)
        positions = data.GetVertexBuffer(CMeshData::mBindPositionsBufferName);
    if (positions == nullptr)
        positions = mesh->GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (positions == nullptr || positions->GetDataType() != CVertexBuffer::DATA_TYPE_FLOAT)
        return false;
    const CAABB3D measured = MeshUtil::CalculateBoundingBox(positions, data.GetVertexCount());
    const CAABB3D* local = &measured;
    // Written as a negated test so that a NaN bound fails it too.
    if (!(local->minX <= local->maxX && local->minY <= local->maxY && local->minZ <= local->maxZ))
        return false;
    const Math::CVector3f corners[8] = {
        {local->minX, local->minY, local->minZ}, {local->maxX, local->minY, local->minZ},
        {local->minX, local->maxY, local->minZ}, {local->maxX, local->maxY, local->minZ},
        {local->minX, local->minY, local->maxZ}, {local->maxX, local->minY, local->maxZ},
        {local->minX, local->maxY, local->maxZ}, {local->maxX, local->maxY, local->maxZ}};
    // The points the mesh can reach, in its own space.
    Math::CVector3f reach[8 * 16];
    int reachCount = 0;
    CSkeleton* skeleton = mesh->GetSkeleton();
    if (skeleton != nullptr)
    {
        // A skinned vertex is a weighted mean of its bones' placements of it, so it lies within
        // the boxes that every bone makes of the mesh's rest box.
        if (CSceneObjectBoneAnimations* player = object.GetBoneAnimations())
            player->UpdateBones(mesh);
        // The matrices must be brought up to date for this object before they are read, because
        // drawing poses the mesh only later.
        mesh->UpdateBoneMatrices();
        const Math::CMatrix4f* bones = skeleton->GetBoneMatrices();
        // The reach array holds 8 corners for each of 16 bones, 128 points; a 17th bone would
        // write past its end.
        if (bones == nullptr || skeleton->GetBoneCount() > 16)
            return false;
        for (int b = 0; b < skeleton->GetBoneCount(); ++b)
            for (const Math::CVector3f& corner : corners)
                reach[reachCount++] = bones[b].TransformPoint(corner);
    }
    else
    {
        for (const Math::CVector3f& corner : corners)
            reach[reachCount++] = corner;
    }
    box = CScissorState(true, 0, 0, 0, 0);
    bool empty = true;
    for (int i = 0; i < screenCount; ++i)
    {
        const SScreen& screen = screens[i];
        // The same layer rule as in CScene: a negative side passes, otherwise a shared bit is
        // needed.
        if (!(layerFlags < 0 || screen.layerMask < 0 || (layerFlags & screen.layerMask) != 0))
            continue;
        // The object's own space goes to the world first, then through view and projection.
        Math::CMatrix4f toScreen = object.GetWorldMatrix();
        toScreen *= screen.viewProjection;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int p = 0; p < reachCount; ++p)
        {
            const Math::CVector3f at = toScreen.TransformPoint(reach[p]);
            minX = at.x < minX ? at.x : minX;
            maxX = at.x > maxX ? at.x : maxX;
            minY = at.y < minY ? at.y : minY;
            maxY = at.y > maxY ? at.y : maxY;
        }
        // With no points at all, as for a skeleton of zero bones, the starting bounds are still
        // inverted and this fails as well.
        if (!(minX <= maxX && minY <= maxY))
            return false;
        // Window pixels, a pixel wider on each side for filtering and rounding.
        const SRectangle& viewport = screen.viewport;
        const float halfWidth = 0.5f * static_cast<float>(viewport.width);
        const float halfHeight = 0.5f * static_cast<float>(viewport.height);
        // Maps -1 to 1 onto the viewport. With x = 0 and width 800, a minX of -0.5 gives 0.5 * 400
        // - 1 = 199 and a maxX of 0.5 gives 1.5 * 400 + 1 = 601.
        const float left = static_cast<float>(viewport.x) + (minX + 1.0f) * halfWidth - 1.0f;
        const float right = static_cast<float>(viewport.x) + (maxX + 1.0f) * halfWidth + 1.0f;
        const float bottom = static_cast<float>(viewport.y) + (minY + 1.0f) * halfHeight - 1.0f;
        const float top = static_cast<float>(viewport.y) + (maxY + 1.0f) * halfHeight + 1.0f;
        // Converting a float outside the range of int is undefined, so huge, infinite and NaN
        // edges must be turned away before the casts below.
        const float limit = 1e6f;
        if (!(left > -limit && bottom > -limit && right < limit && top < limit))
            return false;
        // Rounds outward on each side. A plain cast would turn -0.5 into 0 and lose a pixel that
        // floor keeps by giving -1.
        const CScissorState own(true, static_cast<int>(std::floor(left)), static_cast<int>(std::floor(bottom)),
                                static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(top)));
        box = empty ? own : Union(box, own);
        empty = false;
    }
    return true;
}

// True with an empty region means that nothing changed; on false the region may be half filled and
// must not be used. Objects marked as changing are included even when their hashes agree.
bool CSceneDigest::GetChangedRegion(const CSceneDigest& before, CScissorState& region)
{
    region = CScissorState(true, 0, 0, 0, 0);
    if (!screenKnown || !boxesKnown || !before.screenKnown || !before.boxesKnown || frameValue != before.frameValue)
        return false;
    bool empty = true;
    const auto add = [&](const CScissorState& box)
    {
        // Objects that no screen shows have an empty box and must not stretch the region.
        if (box.x1 <= box.x0 || box.y1 <= box.y0)
            return;
        region = empty ? box : Union(region, box);
        empty = false;
    };
    // Maps each object of the earlier frame to its place in that frame's draw list.
    drawnIndex.clear();
    for (int i = 0; i < before.drawn.GetSize(); ++i)
        drawnIndex[before.drawn[i].object] = i;
    // What stays keeps its order, or the layers are not drawn over each other as before.
    int last = -1;
    int kept = 0;
    for (const SDrawn& entry : drawn)
    {
        const auto found = drawnIndex.find(entry.object);
        if (found == drawnIndex.end())
        {
            add(entry.box);
            continue;
        }
        // Places in the earlier frame have to rise. If A, B, C becomes A, C, B, the places read 0,
        // 2, 1 and the 1 fails; insertions and removals leave the others rising and pass.
        if (found->second < last)
            return false;
        last = found->second;
        ++kept;
        const SDrawn& old = before.drawn[found->second];
        // A moved object needs both boxes: the old one to clear where it was and the new one to
        // show where it is.
        if (entry.changing || old.changing || entry.value != old.value || !(entry.box == old.box))
        {
            add(entry.box);
            add(old.box);
        }
    }
    // Fewer matches than earlier entries means that some objects are gone. The index is rebuilt
    // over the current frame to find them, and the places they covered join the region.
    if (kept < before.drawn.GetSize())
    {
        drawnIndex.clear();
        for (const SDrawn& entry : drawn)
            drawnIndex[entry.object] = 0;
        for (const SDrawn& old : before.drawn)
            if (drawnIndex.find(old.object) == drawnIndex.end())
                add(old.box);
    }
    if (empty)
        return true;
    // A set screenKnown means that at least one screen was stored, so the first element is valid
    // here.
    CScissorState screen(true, screens[0].viewport.x, screens[0].viewport.y,
                         screens[0].viewport.x + screens[0].viewport.width,
                         screens[0].viewport.y + screens[0].viewport.height);
    for (int i = 1; i < screenCount; ++i)
        screen = Union(screen, CScissorState(true, screens[i].viewport.x, screens[i].viewport.y,
                                             screens[i].viewport.x + screens[i].viewport.width,
                                             screens[i].viewport.y + screens[i].viewport.height));
    // Cuts the region to the box around the viewports. On a single 800 pixel wide viewport at 0, a
    // region from -1 to 801 becomes 0 to 800.
    region.x0 = region.x0 < screen.x0 ? screen.x0 : region.x0;
    region.y0 = region.y0 < screen.y0 ? screen.y0 : region.y0;
    region.x1 = region.x1 > screen.x1 ? screen.x1 : region.x1;
    region.y1 = region.y1 > screen.y1 ? screen.y1 : region.y1;
    // A region wholly off screen comes out inverted: 900 to 950 against an edge at 800 becomes 900
    // to 800, and is made empty at 900.
    if (region.x1 < region.x0)
        region.x1 = region.x0;
    if (region.y1 < region.y0)
        region.y1 = region.y0;
    return true;
}

void CSceneDigest::AddBytes(const void* bytes, size_t size)
{
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    uint64_t word = 0;
    for (; size >= sizeof(word); size -= sizeof(word), at += sizeof(word))
    {
        // A copy instead of a cast, as the bytes may not be aligned for a 64-bit read.
        std::memcpy(&word, at, sizeof(word));
        value = Mix(value, word);
    }
    // The remaining 0 to 7 bytes are padded with zeros and mixed with their count, so one zero
    // byte and two zero bytes differ. Twelve bytes make one full word and a tail of 4; a multiple
    // of eight still mixes in an empty tail.
    word = 0;
    std::memcpy(&word, at, size);
    value = Mix(value, word ^ static_cast<uint64_t>(size) << 56);
}

void CSceneDigest::AddWord(uint64_t word) { value = Mix(value, word); }
