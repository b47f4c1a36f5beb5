// Any bytes given as a layout file load what they can; the rules are then applied to a small
// tree (a plain node, a node with a mesh, an animated node, nested children) at a portrait, a
// landscape and a zero screen size. Every scale and translation must stay finite.
#include "core/animation/CKeyFrameTransformationAnimation.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/math/CAABB3D.h"
#include "core/math/CTransformation.h"
#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool Finite(const Math::CVector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckTree(CSceneObject* object)
{
    const CTransformation& t = object->GetTransformation();
    if (!Finite(t.translation) || !Finite(t.scale))
        abort();
    if (const CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
    {
        if (!Finite(animations->GetBaseTransformation().translation) ||
            !Finite(animations->GetBaseTransformation().scale))
            abort();
    }
    for (int i = 0; i < object->GetNumChildren(); ++i)
        CheckTree(object->GetChild(i));
}

CSceneObject* Node(CSceneObject* parent, const char* name)
{
    CSceneObject* object = new CSceneObject(parent, -1, 0);
    object->SetName(CStringId(name));
    object->GetTransformation().translation = Math::CVector3f(3.0f, 4.0f, 0.0f);
    return object;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    Xml::CXmlDocument document("fuzz_layout.xml");
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    CSceneObjectLayouts layouts;
    CSceneObjectLayoutsLoader::ParseLayouts(&layouts, Xml::CXmlNode(document));

    // The names the seeds use; a mesh of 100 x 50, and one with a box of no height.
    static SP<CMeshData> box(new CMeshData(4, 6, CMeshData::RENDER_MODE_TRIANGLES));
    static SP<CMeshData> flat(new CMeshData(4, 6, CMeshData::RENDER_MODE_TRIANGLES));
    box->SetBoundingBox(CAABB3D(Math::CVector3f(-50.0f, -25.0f, 0.0f), Math::CVector3f(50.0f, 25.0f, 0.0f)));
    flat->SetBoundingBox(CAABB3D(Math::CVector3f(0.0f, 0.0f, 0.0f), Math::CVector3f(10.0f, 0.0f, 0.0f)));
    CMesh boxMesh(box, false, false);
    CMesh flatMesh(flat, false, false);

    CSceneObject root(nullptr, -1, 0);
    root.SetName(CStringId("root"));
    CSceneObject* panel = Node(&root, "panel");
    CSceneObject* sprite = Node(panel, "sprite");
    sprite->SetMesh(&boxMesh);
    CSceneObject* line = Node(sprite, "line");
    line->SetMesh(&flatMesh);
    CSceneObject* mover = Node(&root, "mover");
    CSceneObjectAnimations::AddAnimation(mover, CStringId("still"), new CKeyFrameTransformationAnimation())->Start();
    CSceneObject* bar = Node(mover, "bar");

    const Math::CVector2f sizes[] = {{320.0f, 480.0f}, {480.0f, 320.0f}, {0.0f, 0.0f}, {320.0f, 480.0f}};
    for (const Math::CVector2f& screen : sizes)
    {
        CLayoutsUtil::ApplyDefaultLayouts(&layouts, &root, screen);
        CSceneObjectAnimations::UpdateTransformation(&root);
        CheckTree(&root);
    }
    delete bar;
    delete mover;
    delete line;
    delete sprite;
    delete panel;
    return 0;
}
