/*
 * Shows one tutorial lesson: a veil over the screen with holes cut where pieces of the scene lie,
 * plus the lesson's text, plate, frame and button. The constructor lays the scene out for the
 * screen, fits plate and button to the text, reads the hole contours out of the veil's children,
 * cuts the veil and starts the fade. From then on, whatever moves a piece has to end in
 * UpdateTutorialMesh, because the holes are cut from the pieces' current transformations. The
 * pointers pieces and veil are found once and may be null, which the methods using them check.
 */
#include "shell/view/TutorialOverlayView.h"

#include "app/IAssetManager.h"
#include "app/assetkit/TutorialLayoutSuffix.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTweenFunctions.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/playback/ITweenTransformationAnimation.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"

#include <algorithm>
#include <cmath>

const float TutorialOverlayView::VEIL_ALPHA = 0.75f;
const float TutorialOverlayView::FADE_SECONDS = 0.2f;
// Added on all four sides of the printed text, in the units of the pieces.
const float TutorialOverlayView::TEXT_PLATE_MARGIN = 20.0f;
// Measured from the plate's edge, not from the text, so the button stands 50 units off the printed
// lines.
const float TutorialOverlayView::BUTTON_GAP = 30.0f;
// Added on each side, so the frame is 16 units wider and higher than its target.
const float TutorialOverlayView::FRAME_MARGIN = 8.0f;

namespace
{
// These names must match the objects in the overlay scenes. Only a lack of pieces or veil is
// logged; a lesson without a button, text, plate or frame just skips that step.
const CStringId PIECES_NAME("TutorialPiecesSceneObject");
const CStringId VEIL_NAME("TutorialMeshSceneObject");
const CStringId BUTTON_NAME("button_green");
const CStringId TEXT_NAME("lesson_text");
const CStringId PLATE_NAME("lesson_plate");
const CStringId FRAME_NAME("frame");
const CStringId INPUT_CLASS("Input");
const CStringId FADE_NAME("FadeOverlay");

void StartOnce(CSceneObject* object, const SP<GenericSwitcher::ITweenTransformationAnimation>& tween)
{
    // The track owns what it plays: a clone, since the builder's result is shared.
    CSceneObjectAnimation* track = CSceneObjectAnimations::AddAnimation(object, FADE_NAME, tween->Clone());
    if (track == nullptr)
        return;
    track->clock.loopCount = 0;
    track->clock.remainingLoops = 0;
    track->Start();
}

// Owned by the object; the input only keeps the touches off what lies below.
void StopTouches(CSceneObject& object)
{
    GenericSwitcher::SceneObjectInput* input = new GenericSwitcher::SceneObjectInput(&object, true);
    input->SetControl(false);
    object.SetComponent(input);
    input->GetTouchButton().SetEnabled(true);
}
} // namespace

// The base class starts with no layouts and a placeholder size; the real ones follow in
// ApplyTutorialViewLayout, which needs overlayClassName and assetManager to be set.
TutorialOverlayView::TutorialOverlayView(const SP<ManagedSceneObject>& sceneObject, const CString& overlayClassName,
                                         IAssetManager& assetManager, const Math::CVector2i& screenSize)
    : Robotlegs::View(sceneObject, nullptr, Math::CVector2i(100, 100))
    , overlayClassName(overlayClassName)
    , assetManager(&assetManager)
    , mesh(new TutorialMesh())
    , pieces(nullptr)
    , veil(nullptr)
    , screenSize(screenSize)
{
    CSceneObject* root = GetSceneObject();
    if (root == nullptr)
        return;
    root->SetLayerFlags(OVERLAY_LAYER);
    ApplyTutorialViewLayout(screenSize);
    pieces = root->Find(PIECES_NAME);
    veil = root->Find(VEIL_NAME);
    if (pieces == nullptr || veil == nullptr)
        CLog::Error("Tutorial overlay %s: no pieces or veil object; not an overlay scene", overlayClassName.Get());
    TraverseSceneObject(*root);
    // The order matters from here on. Plate and button get their places before the veil is cut
    // from the pieces' transformations, and the button is hooked up before the plate's touches are
    // decided, as that test reads button.
    FitPiecesToText();
    CreateTutorialMesh(screenSize);
    TryToHookUpButton(*root);
    // A lesson that ends by its button: no touch on its text reaches a control under it. A
    // lesson that waits for a move lets touches through, or a move under its text could never
    // be played and the lesson would never end.
    CSceneObject* plate = pieces != nullptr ? pieces->Find(PLATE_NAME) : nullptr;
    if (plate != nullptr && !button.IsNull())
        StopTouches(*plate);
    FadeIn();
}

TutorialOverlayView::~TutorialOverlayView()
{
    button = SP<GenericSwitcher::ButtonViewController>();
    mesh = SP<TutorialMesh>();
}

void TutorialOverlayView::ScreenSizeChanged(const Math::CVector2i& size)
{
    screenSize = size;
    // The layout goes first, since the veil is cut from where the pieces stand afterwards.
    ApplyTutorialViewLayout(size);
    UpdateTutorialMesh(size);
}

// The view does nothing on the key; the answer is in
// TutorialOverlayViewMediator::OnBackButtonPressed, which sends the hide hook unless the overlay
// is hidden.
void TutorialOverlayView::BackButtonPressed(const Flash::Event&) {}

void TutorialOverlayView::ApplyTutorialViewLayout(const Math::CVector2i& size)
{
    // The layout id joins the overlay's class name with a suffix chosen by screen size, so a
    // resize may switch to another set.
    const std::string id = TutorialRegistry::LayoutId(overlayClassName.Get(), TutorialLayoutSuffix::Choose(size));
    layouts = assetManager->GetSceneObjectLayouts(CStringId(id.c_str()));
    // The call names the base class on purpose of dispatch: a plain ScreenSizeChanged would land
    // in this class's own override, which calls this method again without end.
    Robotlegs::View::ScreenSizeChanged(size);
}

// Goes through all descendants, depth first, and makes those of the Input class take touches. The
// object passed in is not tested itself.
void TutorialOverlayView::TraverseSceneObject(CSceneObject& object)
{
    for (int i = 0; i < object.GetNumChildren(); ++i)
    {
        CSceneObject* child = object.GetChild(i);
        if (child->GetClasses().Contains(INPUT_CLASS))
            StopTouches(*child);
        TraverseSceneObject(*child);
    }
}

// Contour number i comes from child i of the veil and is later moved by child i of pieces, so the
// order of children in the scene ties each hole to its piece. This runs once, from the
// constructor, as it empties the veil of its children.
void TutorialOverlayView::CreateTutorialMesh(const Math::CVector2i& size)
{
    if (veil == nullptr)
        return;
    // Walks a copy: every contour child leaves the veil once read.
    const CVector<CSceneObject*> contourObjects = veil->GetChildren();
    for (int i = 0; i < contourObjects.GetSize(); ++i)
    {
        CSceneObject* child = contourObjects[i];
        TutorialMesh::Contour contour;
        const CMesh* childMesh = child->GetMesh();
        const CMeshData* data = childMesh != nullptr ? childMesh->GetData().Get() : nullptr;
        const CVertexBuffer* positions =
            data != nullptr ? data->GetVertexBuffer(CMeshData::mPositionsBufferName) : nullptr;
        const float* floats = positions != nullptr ? positions->GetFloats() : nullptr;
        // Only positions of two floats are read, because the loop steps through them in pairs.
        if (floats != nullptr && positions->GetComponents() == 2)
        {
            for (int v = 0; v < data->GetVertexCount(); ++v)
                contour.PushBack(TutorialMesh::TutorialVertex{floats[2 * v], floats[2 * v + 1], -1});
        }
        // Added even when empty, or the later contours would slip to the wrong piece. An empty one
        // makes the cut fail, and the veil then keeps its mesh.
        mesh->AddPieceContour(contour);
        child->RemoveFromParent();
    }
    UpdateTutorialMesh(size);
}

void TutorialOverlayView::UpdateTutorialMesh(const Math::CVector2i& size)
{
    if (veil == nullptr || pieces == nullptr)
        return;
    // Pieces beyond the last contour are ignored by TransformContourn. A contour beyond the last
    // piece never gets a moved copy, and the cut is refused.
    for (int i = 0; i < pieces->GetNumChildren(); ++i)
        mesh->TransformContourn(static_cast<unsigned int>(i), pieces->GetChild(i)->GetTransformation());
    // The overlay is scaled with the screens it points into, which keep their proportions; the
    // veil is built in its own units at the size that, so scaled, covers the whole window.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Multiplies the scales from the veil up to and including the overlay's root; what lies above
    // the root is not counted.
    for (const CSceneObject* object = veil; object != nullptr; object = object->GetParent())
    {
        scaleX *= object->GetTransformation().scale.x;
        scaleY *= object->GetTransformation().scale.y;
        if (object == GetSceneObject())
            break;
    }
    // Rounded up so that no strip at the edge stays bare: 1280 x 720 at a scale of 1.5 gives 854 x
    // 480. With a scale of zero or less the size is used as it is, which avoids the division.
    Math::CVector2i cover = size;
    if (scaleX > 0.0f && scaleY > 0.0f)
        cover = Math::CVector2i(static_cast<int>(std::ceil(static_cast<float>(size.x) / scaleX)),
                                static_cast<int>(std::ceil(static_cast<float>(size.y) / scaleY)));
    if (!mesh->CreateTutorialMesh(*veil, cover))
        CLog::Warning("Tutorial overlay %s: a contour could not be cut; the veil is kept", overlayClassName.Get());
}

// Sizes the plate to the text's bounding box plus the margin, then moves the button clear of the
// plate. For text at (100, 200) with a box from (0, 0) to (300, 80), the plate starts at (80, 180)
// and measures 340 x 120. Text with no vertices leaves both where the layout put them.
void TutorialOverlayView::FitPiecesToText()
{
    if (pieces == nullptr)
        return;
    CSceneObject* text = pieces->Find(TEXT_NAME);
    const CMesh* textMesh = text != nullptr ? text->GetMesh() : nullptr;
    const CMeshData* data = textMesh != nullptr ? textMesh->GetData().Get() : nullptr;
    if (data == nullptr || data->GetVertexCount() == 0)
        return;
    // The printed lines in the pieces' units: how many there are depends on the language.
    const CAABB3D& printed = data->GetBoundingBox();
    const Math::CVector3f& at = text->GetTransformation().translation;
    const float m = TEXT_PLATE_MARGIN;
    const float left = at.x + printed.minX - m;
    const float top = at.y + printed.minY - m;
    const float right = at.x + printed.maxX + m;
    const float bottom = at.y + printed.maxY + m;
    if (CSceneObject* plate = pieces->Find(PLATE_NAME))
    {
        // The plate's mesh is a unit square.
        CTransformation& placed = plate->GetTransformation();
        placed.translation = Math::CVector3f(left, top, at.z);
        placed.scale = Math::CVector3f(right - left, bottom - top, 1.0f);
        placed.changed = true;
    }
    CSceneObject* found = pieces->Find(BUTTON_NAME);
    const CMesh* buttonMesh = found != nullptr ? found->GetMesh() : nullptr;
    if (buttonMesh == nullptr || buttonMesh->GetData().IsNull())
        return;
    // The button keeps to the side of the text the scene puts it on, past the printed lines.
    CTransformation& placed = found->GetTransformation();
    // Read before the button is moved, since its old height tells the side. Y grows downwards
    // here, so a smaller value is above.
    const bool above = placed.translation.y < at.y;
    const CAABB3D& face = buttonMesh->GetData()->GetBoundingBox();
    // The button's own box is taken off so that its near edge, not its origin, keeps the gap. With
    // a plate from 180 to 300 and a face from -25 to 25, y becomes 125 above or 355 below.
    placed.translation.y = above ? top - BUTTON_GAP - face.maxY : bottom + BUTTON_GAP - face.minY;
    placed.changed = true;
}

// Moves the frame by whole cells, taking the frame mesh's own size as the cell: 64 units wide and
// column 2 means 128 to the right. The shift starts from where the frame stands, so calls add up
// and cell (0, 0) is its layout position.
void TutorialOverlayView::FrameCell(unsigned int column, unsigned int row)
{
    CSceneObject* frame = pieces != nullptr ? pieces->Find(FRAME_NAME) : nullptr;
    const CMesh* frameMesh = frame != nullptr ? frame->GetMesh() : nullptr;
    if (frameMesh == nullptr || frameMesh->GetData().IsNull())
        return;
    const CAABB3D& box = frameMesh->GetData()->GetBoundingBox();
    CTransformation& placed = frame->GetTransformation();
    placed.translation.x += static_cast<float>(column) * (box.maxX - box.minX);
    placed.translation.y += static_cast<float>(row) * (box.maxY - box.minY);
    placed.changed = true;
    UpdateTutorialMesh(screenSize);
}

// Stretches the frame around the target's world bounds, turned into the units of pieces. Scale and
// place are set outright, so unlike FrameCell a second call does not build on the first.
void TutorialOverlayView::FrameObject(CSceneObject& target)
{
    CSceneObject* root = GetSceneObject();
    CSceneObject* frame = pieces != nullptr ? pieces->Find(FRAME_NAME) : nullptr;
    const CMesh* frameMesh = frame != nullptr ? frame->GetMesh() : nullptr;
    if (root == nullptr || frameMesh == nullptr || frameMesh->GetData().IsNull())
        return;
    // Where the target comes to rest: a panel sliding in must not leave the frame mid-way.
    const CAABB3D shown = CSceneObjectUtil::GetRestingWorldBoundRecursive(&target);
    // Bounds whose minimum passes their maximum enclose nothing, so the frame stays as it is.
    if (shown.minX > shown.maxX || shown.minY > shown.maxY)
        return;
    // The overlay was just built: its placement under its parent is brought up to date first.
    root->Update(CSceneObject::VISIBILITY_DYNAMIC, true, true);
    // The screens are scaled and moved, never turned: the pieces' units map to the world by a
    // scale and an offset.
    const Math::CMatrix4f& world = pieces->GetWorldMatrix();
    if (world[0] == 0.0f || world[5] == 0.0f)
        return;
    float left = (shown.minX - world[12]) / world[0];
    float right = (shown.maxX - world[12]) / world[0];
    float top = (shown.minY - world[13]) / world[5];
    float bottom = (shown.maxY - world[13]) / world[5];
    // Dividing by a negative scale turns the sides round; without the swap the frame's size would
    // come out wrong.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const CAABB3D& box = frameMesh->GetData()->GetBoundingBox();
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    // Written as a negated test so that a width or height that is not a number is turned away
    // along with zero.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    CTransformation& placed = frame->GetTransformation();
    placed.scale.x = (right - left + 2.0f * FRAME_MARGIN) / width;
    placed.scale.y = (bottom - top + 2.0f * FRAME_MARGIN) / height;
    // The box's near edge, once scaled, has to land on the margin line. A target from 100 to 300
    // and a box from -50 to 50 give a scale of 2.16 and x = 200, so the frame runs from 92 to 308.
    placed.translation.x = left - FRAME_MARGIN - box.minX * placed.scale.x;
    placed.translation.y = top - FRAME_MARGIN - box.minY * placed.scale.y;
    placed.changed = true;
    UpdateTutorialMesh(screenSize);
}

// Without a button object, button stays null, and the constructor takes that as a lesson that
// waits for a move and leaves the plate open to touches.
void TutorialOverlayView::TryToHookUpButton(CSceneObject& root)
{
    CSceneObject* found = root.Find(BUTTON_NAME);
    if (found == nullptr)
        return;
    button = SP<GenericSwitcher::ButtonViewController>(new GenericSwitcher::ButtonViewController(
        *found, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"), CStringId("OnRelease"),
        CStringId("Disable"), GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND));
}

// Veil and pieces fade side by side over the same time but by different means. The veil's vertex
// alpha rises from 0 to VEIL_ALPHA, alone, so its black is kept; the pieces' material colour goes
// from clear black to opaque white. It runs after the veil is cut, because a cut replaces the
// vertex colours.
void TutorialOverlayView::FadeIn()
{
    if (veil != nullptr)
    {
        GenericSwitcher::TweenTransformationAnimationBuilder builder;
        builder.SetDuration(FADE_SECONDS).SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN);
        GenericSwitcher::TweenTransformationAnimationData& data = builder.GetData();
        data.origin.vertexColour.kind = 1;
        data.origin.vertexColour.colour = CColorf(1.0f, 1.0f, 1.0f, 0.0f);
        data.destination.vertexColour.target = veil;
        data.destination.vertexColour.colour = CColorf(1.0f, 1.0f, 1.0f, VEIL_ALPHA);
        data.destination.alphaOnly = true;
        data.destination.recursive = true;
        StartOnce(veil, builder.Build());
    }
    if (pieces != nullptr)
    {
        GenericSwitcher::TweenTransformationAnimationBuilder builder;
        builder.SetDuration(FADE_SECONDS).SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN);
        GenericSwitcher::TweenTransformationAnimationData& data = builder.GetData();
        data.origin.materialColour.kind = 1;
        data.origin.materialColour.colour = CColorf(0.0f, 0.0f, 0.0f, 0.0f);
        data.destination.materialColour.target = pieces;
        data.destination.materialColour.colour = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
        data.destination.recursive = true;
        StartOnce(pieces, builder.Build());
    }
}
