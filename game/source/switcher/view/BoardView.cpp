/*
 * Lays out the square board, keeps the views of its pieces and turns tiles into points and back.
 * Tile size and scale factor come from the screen once, in the constructor, and are handed on to
 * the grid and the steal mark. Pieces, icons and marks hang in a layer under the grid's scene
 * object and share its coordinates, so a point of the layer and a point of the screen need
 * different conversions. Pieces are found by id in a list, or by comparing their place with a
 * tile's centre.
 */
#include "switcher/view/BoardView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTweenFunctions.h"
#include "core/base/CLog.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSpriteSceneObjectFactory.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/animation/EffectsPlayer.h"
#include "genericswitcher/view/playback/ITweenTransformationAnimation.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ViewSceneFactory.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BonusAccumulatorSpriteFactory.h"
#include "switcher/view/StealAlphaPoly.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const CStringId SCENE_ID("BoardView");
const CStringId SELECTION_ICON_ID("SelectionIconSymbol");
const CStringId BOOSTER_SELECTION_ICON_ID("BoosterSelectionIcon");
const CStringId TRACTOR_SELECTION_ICON_ID("BoosterSelectionIconTractor");
const CStringId BOOSTER_SELECTION_TAG("BoosterSelectionTag");
const CStringId BOARD_VIEW_LAYER("BoardViewLayer");
const CStringId BOARD_OBJECTS_LAYER("BoardObjectsLayer");
const CStringId BACKGROUND_IMAGE("BackgroundImage");
const CStringId IDLE("Idle");
const CStringId HERO_MODE_SPARKLE("hero_mode_sparkle");
const CStringId REFUSED_MARK("BoosterRefusedMark");
const CStringId REFUSED_FADE("FadeRefusedMark");
// The requirement lists' red cross, over most of a tile; it stays clear a moment, then fades.
const char REFUSED_PICTURE[] = "tex/checkbox_fail.png";
const float REFUSED_SHARE_OF_TILE = 0.7f;
const float REFUSED_SECONDS = 0.9f;
const float REFUSED_Z = 50.0f;
// The screen of a level built without core systems.
const Math::CVector2i DEFAULT_SCREEN(640, 1136);
// Beyond this many tiles a quotient cannot name a tile; converting it to int would overflow.
const float FAR_OFF_TILES = 1.0e6f;

Math::CVector2i ScreenSize(ICoreSystems* coreSystems)
{
    return coreSystems != nullptr ? coreSystems->GetScreenSize() : DEFAULT_SCREEN;
}

// Truncated toward zero as a signed tile index, stored unsigned: a point less than one tile
// before the board still gives 0, one farther out a value no board has.
unsigned int ToTileIndex(float tiles)
{
    // Written as a negation so that NaN is caught too: comparisons with it are false. Infinity, as
    // from a grid scaled to zero, is caught by the same test.
    if (!(tiles > -FAR_OFF_TILES && tiles < FAR_OFF_TILES))
        return UINT_MAX;
    // 2.9 gives 2 and -0.4 gives 0, while -1.5 gives -1, stored as 4294967295. Callers can
    // therefore test both ends of the board with one unsigned comparison.
    return static_cast<unsigned int>(static_cast<int>(tiles));
}

// Compares exactly, without a tolerance. The caller copies one transformation onto the other when
// they differ, so a tiny difference costs no more than a copy.
bool SameTransformation(const CTransformation& a, const CTransformation& b)
{
    return a.translation == b.translation && a.scale == b.scale && a.rotation.x == b.rotation.x &&
           a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here:
// resources and coreSystems must be declared before effects and bonusFactory, which use them. The
// tile size of 70 is a placeholder that the body replaces with the one computed from the screen.
BoardView::BoardView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, int episode)
    : Robotlegs::View(ViewSceneFactory::CreateOrEmpty(locator, SCENE_ID),
                      ViewSceneFactory::FindLayouts(locator, SCENE_ID), ScreenSize(locator.Resolve<ICoreSystems>()))
    , tileSize(70.0f, 70.0f)
    , resources(new CSceneResources())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , assetManager(locator.Resolve<IAssetManager>())
    , effects(new GenericSwitcher::EffectsPlayer(coreSystems != nullptr ? coreSystems->GetEffects() : nullptr))
    , bonusFactory(new BonusAccumulatorSpriteFactory(coreSystems, *resources))
    , stealAlphaPoly(new StealAlphaPoly(locator))
    , background(locator, mediatorMap)
    , boosterSelectionTag(nullptr)
    , tractorSelectionTag(nullptr)
    , backgroundImage(nullptr)
    , refusedMark(nullptr)
    , boardViewLayer(nullptr)
    , boardObjectsLayer(new CSceneObject(nullptr, -1, 0))
    , touchMode(TOUCH_MODE_NONE)
    , interactionsDisabled(false)
    , scaleFactor(1.0f)
    , lastDownPosition(0.0f, 0.0f)
{
    objectViews.Reserve(80);
    CSceneObject* backgroundObject = background->GetSceneObject();
    // The grid is the board's touch surface.
    GenericSwitcher::SceneObjectInput* surface = new GenericSwitcher::SceneObjectInput(backgroundObject, false);
    surface->SetControl(false);
    backgroundObject->SetComponent(surface);

    const Math::CVector2i screen = ScreenSize(coreSystems);
    scaleFactor = CalculateScaleFactor(screen);
    tileSize = CalculateItemSize(screen);
    // The grid derives its offset and padding from the tile size, so this must come before
    // anything that reads the offset, such as the steal mark below.
    background->SetTileSize(tileSize);

    boardViewLayer = GetSceneObject()->Find(BOARD_VIEW_LAYER);
    AddChild(*background.GetView());
    boardObjectsLayer->SetName(BOARD_OBJECTS_LAYER);
    boardObjectsLayer->GetTransformation().translation = Math::CVector3f(0.0f, 0.0f, BOARD_OBJECTS_LAYER_Z);
    boardObjectsLayer->GetTransformation().changed = true;
    // As a child of the grid the layer follows its position and scale, so pieces keep to their
    // cells when the layout changes.
    backgroundObject->AddSceneObject(boardObjectsLayer.Get(), -1);

    // The icons are scaled by the factor and attached to the layer, and the refused mark is sized
    // by the tile, so all three must be ready by now.
    InitialiseSelectionIcon();
    InitialiseRefusedMark();
    stealAlphaPoly->SetScaleFactor(scaleFactor);
    stealAlphaPoly->SetTileSize(tileSize);
    stealAlphaPoly->SetBoardOffset(background->GetOffset());
    stealAlphaPoly->SetShouldDraw(false);
    boardObjectsLayer->AddSceneObject(stealAlphaPoly->GetSceneObject(), -1);
    InitialiseBackgroundImage(episode);
}

BoardView::~BoardView()
{
    // The object views' controllers play on this view's effect player: they go first.
    for (const SP<BoardObjectView>& view : objectViews)
    {
        if (view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
    }
    objectViews.Clear();
    sparkles.Clear();
    // The loop runs over the addresses of the members, so the members themselves are emptied and
    // not copies. Each icon leaves the layer before its reference is dropped, and its controller
    // goes before the effect player it plays on.
    for (SP<ManagedSceneObject>* icon : {&selectionIcon, &boosterSelectionIcon, &tractorSelectionIcon})
    {
        if (!icon->IsNull() && (*icon)->Get() != nullptr)
            (*icon)->Get()->RemoveFromParent();
        *icon = SP<ManagedSceneObject>();
    }
    if (refusedMark != nullptr)
        refusedMark->RemoveFromParent();
    if (stealAlphaPoly->GetSceneObject() != nullptr)
        stealAlphaPoly->GetSceneObject()->RemoveFromParent();
    boardObjectsLayer->RemoveFromParent();
    if (backgroundImage != nullptr)
        backgroundImage->RemoveFromParent();
}

// The shorter side decides, so the board fits either orientation. The division is between
// integers: with eight tiles, 640 gives 80 and 750 gives 93, leaving a few pixels over.
Math::CVector2f BoardView::CalculateItemSize(const Math::CVector2i& screen)
{
    const int side = std::min(screen.x, screen.y) / BackgroundView::BOARD_SIZE;
    return Math::CVector2f(static_cast<float>(side), static_cast<float>(side));
}

// Unlike the tile size this is not rounded down to whole pixels, so the two do not grow in exactly
// the same proportion.
float BoardView::CalculateScaleFactor(const Math::CVector2i& screen)
{
    return static_cast<float>(std::min(screen.x, screen.y)) / REFERENCE_SCREEN_SIZE;
}

// Tile size and scale factor keep the values of the constructor; a new screen size is met by the
// layouts alone.
void BoardView::UpdateScreenSize(ICoreSystems&, const Math::CVector2i& size)
{
    stealAlphaPoly->SetBoardOffset(GetSwitcherBoardOffset());
    CLayoutsUtil::ApplyDefaultLayouts(layouts, GetSceneObject(),
                                      Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
}

Math::CVector2f BoardView::GetSwitcherBoardOffset() const { return background->GetOffset(); }

// Gives the centre of a tile in the coordinates of the pieces' layer. With tiles of 70, an offset
// of (-290, -280) and a padding of 10, column 3 of row 0 lies at (-35, -245).
// GetBoardObjectsAtTile compares with this result exactly, so a piece meant to be found on a tile
// must be placed with this same method.
Math::CVector2f BoardView::GetPositionFromTile(const GenericSwitcher::TileCoordinates& tile) const
{
    const Math::CVector2f offset = background->GetOffset();
    const float padding = background->GetHorizontalPerEdgePadding();
    return Math::CVector2f(offset.x + padding + tileSize.x * static_cast<float>(tile.GetColumn()) + tileSize.x / 2.0f,
                           offset.y + tileSize.y * static_cast<float>(tile.GetRow()) + tileSize.y / 2.0f);
}

// Takes a point in world coordinates: the grid's position is subtracted and its scale divided out.
// With the grid at x = 320, scale 1 and tiles of 70, a point at x = 330 gives (10 + 280) / 70 =
// 4.14, column 4. Only the horizontal axis has a padding. The result can lie outside the board,
// and callers have to test it.
GenericSwitcher::TileCoordinates BoardView::GetTileFromPosition(const Math::CVector2f& position) const
{
    CSceneObject* backgroundObject = background->GetSceneObject();
    const Math::CVector3f world = backgroundObject->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
    const Math::CVector3f& scale = backgroundObject->GetTransformation().scale;
    const Math::CVector2f offset = background->GetOffset();
    const float padding = background->GetHorizontalPerEdgePadding();
    const float column = (position.x - world.x - (padding + offset.x) * scale.x) / (scale.x * tileSize.x);
    const float row = (position.y - world.y - offset.y * scale.y) / (scale.y * tileSize.y);
    return GenericSwitcher::TileCoordinates(ToTileIndex(column), ToTileIndex(row));
}

// The size of a tile as the grid's own scale shows it; a mirrored grid with a negative scale still
// gives a positive size.
Math::CVector2f BoardView::GetShownTileSize() const
{
    const Math::CVector3f& scale = background->GetSceneObject()->GetTransformation().scale;
    return Math::CVector2f(std::fabs(scale.x) * tileSize.x, std::fabs(scale.y) * tileSize.y);
}

// The inverse of GetPositionFromTile, for points in the layer's own coordinates, so neither the
// grid's position nor its scale enters. Half a tile is taken off to make a centre a whole number:
// with tiles of 70, x = -35 gives 210 / 70 = 3.
GenericSwitcher::TileCoordinates BoardView::GetTileFromBoardObjectLayerPosition(const Math::CVector2f& position) const
{
    const Math::CVector2f offset = background->GetOffset();
    const float padding = background->GetHorizontalPerEdgePadding();
    const float column = (position.x - (tileSize.x / 2.0f + offset.x) - padding) / tileSize.x;
    const float row = (position.y - (tileSize.y / 2.0f + offset.y)) / tileSize.y;
    // A tile centre gives a whole number, which rounding errors may put just below it:
    // truncating would then name the tile before. The nearest tile is meant.
    return GenericSwitcher::TileCoordinates(ToTileIndex(std::round(column)), ToTileIndex(std::round(row)));
}

// Makes the view of a piece, scales and places its scene object and enters it in the list. Without
// a scene object the result is a null pointer, which the caller has to expect. Ids are not checked
// for duplicates.
SP<BoardObjectView> BoardView::CreateBoardObjectView(unsigned int id, const SP<ManagedSceneObject>& sceneObject,
                                                     const GenericSwitcher::TileCoordinates& tile, int bonusQuantity)
{
    if (sceneObject.IsNull() || sceneObject->Get() == nullptr)
    {
        CLog::Error("BoardView: board object %u has no scene object; it is not drawn", id);
        return SP<BoardObjectView>();
    }
    CSceneObject& object = *sceneObject->Get();
    const Math::CVector2f position = GetPositionFromTile(tile);
    // The object's animations rebuild it from their base pose every frame: the base must be
    // where the scene put the object.
    if (CSceneObjectAnimations* animations = object.GetComponent<CSceneObjectAnimations>())
    {
        // This comes before the view is made, because its constructor may start an animation, and
        // before the scaling, which multiplies the base and the object separately and would
        // otherwise keep them apart.
        if (!SameTransformation(animations->GetBaseTransformation(), object.GetTransformation()))
        {
            animations->GetBaseTransformation() = object.GetTransformation();
            animations->GetBaseTransformation().changed = true;
        }
    }
    // The view is made before the screen's factor is applied: its badge cancels the scale the
    // object has at this moment, and so still grows with the screen.
    SP<BoardObjectView> view(new BoardObjectView(id, sceneObject, bonusQuantity, *bonusFactory, effects.Get()));
    ApplyBoardObjectScaleFactorToSceneObject(object);
    CTransformation& transformation = object.GetTransformation();
    // The depth stays as the scene set it; the tile decides only x and y.
    transformation.translation.x = position.x;
    transformation.translation.y = position.y;
    transformation.changed = true;
    boardObjectsLayer->AddSceneObject(&object, -1);
    object.Update(CSceneObject::VISIBILITY_DYNAMIC, true, true);
    objectViews.PushBack(view);
    return view;
}

// Multiplies in place, so it may be applied once per object: a factor of 2 applied twice would
// give 4. The base pose is scaled too, or the next animated frame would bring back the old size.
void BoardView::ApplyBoardObjectScaleFactorToSceneObject(CSceneObject& object) const
{
    CTransformation& transformation = object.GetTransformation();
    transformation.scale.x *= scaleFactor;
    transformation.scale.y *= scaleFactor;
    transformation.changed = true;
    if (CSceneObjectAnimations* animations = object.GetComponent<CSceneObjectAnimations>())
    {
        animations->GetBaseTransformation().scale.x *= scaleFactor;
        animations->GetBaseTransformation().scale.y *= scaleFactor;
        animations->GetBaseTransformation().changed = true;
    }
}

// Sets all three coordinates on the object and on its base pose. With the object alone changed, a
// running animation would put it back at its old place; with the base alone changed, the new place
// would not show until an animation applied it.
void BoardView::PlaceSceneObject(CSceneObject& object, const Math::CVector3f& at)
{
    object.GetTransformation().translation = at;
    object.GetTransformation().changed = true;
    if (CSceneObjectAnimations* animations = object.GetComponent<CSceneObjectAnimations>())
    {
        animations->GetBaseTransformation().translation = at;
        animations->GetBaseTransformation().changed = true;
    }
}

// Returns the view added first if two share an id, and a null pointer for an unknown one.
SP<BoardObjectView> BoardView::GetBoardObjectViewById(unsigned int id) const
{
    for (const SP<BoardObjectView>& view : objectViews)
    {
        if (view->GetId() == id)
            return view;
    }
    return SP<BoardObjectView>();
}

// Takes out the first view with this id; an unknown id is ignored. The loop ends right after the
// removal, so the shifted indices do no harm.
void BoardView::RemoveBoardObjectView(unsigned int id)
{
    for (int i = 0; i < objectViews.GetSize(); ++i)
    {
        if (objectViews[i]->GetId() != id)
            continue;
        if (CSceneObject* object = objectViews[i]->GetSceneObject())
        {
            // Hidden as well as detached, since others may still hold the object, such as the
            // timeline that a pulse was put on.
            object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
            object->RemoveFromParent();
        }
        objectViews.RemoveElement(i);
        return;
    }
}

// Appends the pieces standing on a tile's centre; the list is not cleared, and there can be more
// than one. The comparison of floats is exact, which works because CreateBoardObjectView sets the
// same computed values. A piece on its way between two tiles is found on neither.
void BoardView::GetBoardObjectsAtTile(const GenericSwitcher::TileCoordinates& tile,
                                      CVector<SP<BoardObjectView>>& out) const
{
    const Math::CVector2f position = GetPositionFromTile(tile);
    for (const SP<BoardObjectView>& view : objectViews)
    {
        const CSceneObject* object = view->GetSceneObject();
        if (object != nullptr && object->GetTransformation().translation.x == position.x &&
            object->GetTransformation().translation.y == position.y)
            out.PushBack(view);
    }
}

void BoardView::GetBoardObjectViewsAtPosition(const Math::CVector2f& position, CVector<SP<BoardObjectView>>& out) const
{
    const GenericSwitcher::TileCoordinates tile = GetTileFromPosition(position);
    // A tile off the board has no centre any view stands on; it is not even computed.
    if (tile.GetColumn() >= static_cast<unsigned int>(BackgroundView::BOARD_SIZE) ||
        tile.GetRow() >= static_cast<unsigned int>(BackgroundView::BOARD_SIZE))
        return;
    GetBoardObjectsAtTile(tile, out);
}

CSceneObject* BoardView::GetSelectionIcon() const { return selectionIcon.IsNull() ? nullptr : selectionIcon->Get(); }

CSceneObject* BoardView::GetBoosterSelectionIcon() const
{
    return boosterSelectionIcon.IsNull() ? nullptr : boosterSelectionIcon->Get();
}

CSceneObject* BoardView::GetTractorSelectionIcon() const
{
    return tractorSelectionIcon.IsNull() ? nullptr : tractorSelectionIcon->Get();
}

// Makes an icon in the pieces' layer, hidden by nobody yet. If the asset manager or the scene is
// missing, an empty object takes its place, so the icon's scene object can be used without a test,
// as the methods that show and hide icons do.
SP<ManagedSceneObject> BoardView::CreateIcon(const CStringId& sceneId)
{
    SP<ManagedSceneObject> icon;
    if (assetManager != nullptr)
        icon = assetManager->CreateSceneObject(sceneId);
    if (icon.IsNull() || icon->Get() == nullptr)
        icon = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    CSceneObject* object = icon->Get();
    object->SetComponent(new GenericSwitcher::AnimationController(effects.Get(), object));
    ApplyBoardObjectScaleFactorToSceneObject(*object);
    boardObjectsLayer->AddSceneObject(object, -1);
    return icon;
}

// Of the three icons this starts a loop on the plain one alone. The tags are looked up once and
// may be null, which ShowSelectionIcon tests for.
void BoardView::InitialiseSelectionIcon()
{
    selectionIcon = CreateIcon(SELECTION_ICON_ID);
    boosterSelectionIcon = CreateIcon(BOOSTER_SELECTION_ICON_ID);
    tractorSelectionIcon = CreateIcon(TRACTOR_SELECTION_ICON_ID);
    GenericSwitcher::AnimationController* controller =
        selectionIcon->Get()->GetComponent<GenericSwitcher::AnimationController>();
    if (controller != nullptr && controller->HasAnimation(IDLE))
        controller->PlayAnimationLoop(IDLE);
    boosterSelectionTag = boosterSelectionIcon->Get()->Find(BOOSTER_SELECTION_TAG);
    tractorSelectionTag = tractorSelectionIcon->Get()->Find(BOOSTER_SELECTION_TAG);
    // This also reaches HideRefusedMark, at a time when the refused mark has not been made; the
    // null test there is needed for this call.
    HideSelectionIcon();
}

void BoardView::InitialiseRefusedMark()
{
    SpriteTemplates* sprites = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (sprites != nullptr)
    {
        const CSpriteTemplate sprite = sprites->Create(REFUSED_PICTURE, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        const float width = box.maxX - box.minX;
        // One scale for both axes keeps the picture's proportions. With tiles of 80 and a picture
        // 64 wide it is 0.7 * 80 / 64 = 0.875. An empty picture keeps scale 1 and avoids the
        // division by zero.
        const float scale = width > 0.0f ? REFUSED_SHARE_OF_TILE * tileSize.x / width : 1.0f;
        refusedMark = CSpriteSceneObjectFactory::CreateSprite(
            *resources, sprite, Math::CVector2f(scale, scale),
            Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f), false, false);
    }
    // Without pictures (a level without a screen) the mark is only its place.
    if (refusedMark == nullptr)
        refusedMark = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
    refusedMark->SetName(REFUSED_MARK);
    if (refusedMark->GetMaterials().GetSize() > 0)
    {
        CMaterial* material = refusedMark->GetMaterial(0);
        CMaterialUtil::SetBlend(material, true);
        // Over the pieces whatever their depth.
        material->depth.SetWriteEnabled(false);
        material->depth.SetTestEnabled(false);
    }
    refusedMark->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    boardObjectsLayer->AddSceneObject(refusedMark, -1);
    GenericSwitcher::TweenTransformationAnimationBuilder builder;
    // Eased in: clear at first, gone at the end.
    builder.SetDuration(REFUSED_SECONDS).SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN);
    // The fade runs on the material's colour alone: white at both ends, with the alpha going from
    // 1 to 0.
    GenericSwitcher::TweenTransformationAnimationData& data = builder.GetData();
    data.origin.materialColour.kind = 1;
    data.origin.materialColour.colour = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    data.destination.materialColour.target = refusedMark;
    data.destination.materialColour.colour = CColorf(1.0f, 1.0f, 1.0f, 0.0f);
    // The completion captures the mark itself and not the view, as it needs nothing else.
    CSceneObject* mark = refusedMark;
    builder.SetOnComplete([mark]() { mark->SetVisibility(CSceneObject::VISIBILITY_NEVER); });
    if (CSceneObjectAnimation* track =
            CSceneObjectAnimations::AddAnimation(refusedMark, REFUSED_FADE, builder.Build()->Clone()))
    {
        track->clock.loopCount = 0;
        track->clock.remainingLoops = 0;
    }
}

// Hides the icons first, so for a tile off the board nothing is left showing. The mark needs no
// later call to vanish: the end of its fade hides it.
void BoardView::ShowRefusedTile(const GenericSwitcher::TileCoordinates& tile)
{
    HideSelectionIcon();
    if (refusedMark == nullptr || tile.GetColumn() >= static_cast<unsigned int>(BackgroundView::BOARD_SIZE) ||
        tile.GetRow() >= static_cast<unsigned int>(BackgroundView::BOARD_SIZE))
        return;
    // Drawn after, and in front of, every piece of the layer, the pieces made since included.
    refusedMark->RemoveFromParent();
    boardObjectsLayer->AddSceneObject(refusedMark, -1);
    MoveIcon(*refusedMark, GetPositionFromTile(tile));
    // MoveIcon leaves the depth alone, so it is set here on the same transformation that MoveIcon
    // chose: the base pose if the mark is animated, else the object's own.
    CTransformation& placed = refusedMark->GetComponent<CSceneObjectAnimations>() != nullptr
                                  ? refusedMark->GetComponent<CSceneObjectAnimations>()->GetBaseTransformation()
                                  : refusedMark->GetTransformation();
    placed.translation.z = REFUSED_Z;
    refusedMark->GetTransformation().changed = true;
    refusedMark->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    // Again from the start at a second refusal.
    if (CSceneObjectAnimations* animations = refusedMark->GetComponent<CSceneObjectAnimations>())
    {
        if (CSceneObjectAnimation* track = animations->GetAnimation(REFUSED_FADE))
        {
            track->Stop();
            track->Start();
        }
    }
}

// The fade is not stopped. Should it run to its end, it merely hides the mark once more, and the
// next ShowRefusedTile starts it afresh.
void BoardView::HideRefusedMark()
{
    if (refusedMark != nullptr)
        refusedMark->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

// The episode number goes into the file name: 3 gives tex/background/ep3.png. Without sprite
// templates there is no picture and the pointer stays null, which the destructor allows for.
void BoardView::InitialiseBackgroundImage(int episode)
{
    SpriteTemplates* sprites = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (sprites == nullptr)
        return;
    char name[256];
    std::snprintf(name, sizeof(name), "tex/background/ep%i.png", episode);
    const CSpriteTemplate sprite = sprites->Create(name, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    const CAABB& box = sprite.GetData().box;
    backgroundImage = CSpriteSceneObjectFactory::CreateSprite(
        *resources, sprite, Math::CVector2f(1.0f, 1.0f),
        Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f), false, false);
    if (backgroundImage == nullptr)
        return;
    backgroundImage->SetName(BACKGROUND_IMAGE);
    if (backgroundImage->GetMaterials().GetSize() > 0)
    {
        CMaterial* material = backgroundImage->GetMaterial(0);
        CMaterialUtil::SetBlend(material, true);
        // The picture is the farthest thing drawn: it never hides the grid by depth.
        material->depth.SetWriteEnabled(false);
        material->depth.SetTestEnabled(false);
    }
    backgroundImage->GetTransformation().translation = Math::CVector3f(0.0f, 0.0f, EPISODE_PICTURE_Z);
    backgroundImage->GetTransformation().changed = true;
    // Attached to the view's own object and not to the grid, so the picture does not take on the
    // grid's place and scale.
    GetSceneObject()->AddSceneObject(backgroundImage, -1);
}

// Moves an icon without changing its depth. An animated icon is rebuilt from its base pose, so the
// new place has to go there; one without animations is moved directly. The object is flagged in
// both cases, so that a change made to the base is taken up.
void BoardView::MoveIcon(CSceneObject& icon, const Math::CVector2f& position)
{
    CTransformation& transformation = icon.GetComponent<CSceneObjectAnimations>() != nullptr
                                          ? icon.GetComponent<CSceneObjectAnimations>()->GetBaseTransformation()
                                          : icon.GetTransformation();
    transformation.translation.x = position.x;
    transformation.translation.y = position.y;
    transformation.changed = true;
    icon.GetTransformation().changed = true;
}

// Marks a piece by its id. The booster icons are hidden even if the id is unknown; the plain icon
// is then left as it was.
void BoardView::ShowSelectionIcon(unsigned int id)
{
    GetBoosterSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    GetTractorSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    const SP<BoardObjectView> view = GetBoardObjectViewById(id);
    // Without a view there is no place to show it at.
    if (view.IsNull() || view->GetSceneObject() == nullptr)
        return;
    // Taken from where the piece stands now, which during a move need not be a tile's centre.
    const Math::CVector3f& position = view->GetSceneObject()->GetTransformation().translation;
    MoveIcon(*GetSelectionIcon(), Math::CVector2f(position.x, position.y));
    GetSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
}

// Marks a tile as the goal of a booster, with the plain icon and a booster icon shown together at
// its centre. The tractor has an icon of its own; other names share the general one and differ by
// the picture on its tag.
void BoardView::ShowSelectionIcon(const GenericSwitcher::TileCoordinates& tile, const char* boosterName)
{
    HideRefusedMark();
    const bool tractor = boosterName != nullptr && std::strcmp(boosterName, "tractor") == 0;
    CSceneObject* icon = tractor ? GetTractorSelectionIcon() : GetBoosterSelectionIcon();
    CSceneObject* tag = tractor ? tractorSelectionTag : boosterSelectionTag;
    SpriteTemplates* sprites = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (tag != nullptr && tag->GetMesh() != nullptr && sprites != nullptr)
    {
        char name[128];
        std::snprintf(name, sizeof(name), "tex/booster_%s.png", boosterName != nullptr ? boosterName : "");
        // Just the tag's mesh is handed over, so its material stays as it was.
        CSpriteFactory::SetSprite(tag->GetMesh(), sprites->Create(name, nullptr, nullptr, TEXTURE_FLIP_NONE, false),
                                  Math::CVector2f(1.0f, 1.0f), Math::CVector2f(0.0f, 0.0f));
    }
    const Math::CVector2f position = GetPositionFromTile(tile);
    icon->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    MoveIcon(*icon, position);
    MoveIcon(*GetSelectionIcon(), position);
    GetSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
}

// Clears the three icons and the refused mark together, whichever of them was showing. The icons
// are used without a null test, which holds because CreateIcon supplies an object in each case.
void BoardView::HideSelectionIcon()
{
    HideRefusedMark();
    GetBoosterSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    GetTractorSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    GetSelectionIcon()->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

// The mark stays switched on when this returns; HideStealMark is the way to switch it off. A
// second steal moves the same mark to the new tile.
void BoardView::OnStealPerformed(const GenericSwitcher::TileCoordinates& tile)
{
    stealAlphaPoly->SetShouldDraw(true);
    stealAlphaPoly->SetPosition(tile);
}

void BoardView::HideStealMark() { stealAlphaPoly->SetShouldDraw(false); }

// The callback runs before this method returns, so a caller has to be ready for it at the time of
// the call.
void BoardView::GenerateShockWave(int, int, const std::function<void()>& callback)
{
    if (callback)
        callback();
}

// Puts a sparkle on the pieces at the rim of the filled area: those with at least one of the four
// side neighbours missing. A hole inside the board counts as much as its outer border. Sparkles
// already there are kept, so a second call adds another set.
void BoardView::AddSuperGrowthModeSparkles()
{
    for (int i = 0; i < objectViews.GetSize(); ++i)
    {
        const SP<BoardObjectView> view = objectViews[i];
        CSceneObject* object = view->GetSceneObject();
        if (object == nullptr || view->GetAnimationController() == nullptr)
            continue;
        const Math::CVector3f& position = object->GetTransformation().translation;
        const GenericSwitcher::TileCoordinates tile =
            GetTileFromBoardObjectLayerPosition(Math::CVector2f(position.x, position.y));
        const int column = static_cast<int>(tile.GetColumn());
        const int row = static_cast<int>(tile.GetRow());
        const int neighbours[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        bool onEdge = false;
        for (const auto& neighbour : neighbours)
        {
            // A new list for each neighbour, because GetBoardObjectsAtTile appends: a shared one
            // would let one neighbour hide the absence of the next. A negative index is not looked
            // up and counts as missing, so a piece in column 0 is on the edge. Past the far side
            // the lookup finds no piece, with the same result.
            CVector<SP<BoardObjectView>> found;
            if (neighbour[0] >= 0 && neighbour[1] >= 0)
                GetBoardObjectsAtTile(GenericSwitcher::TileCoordinates(static_cast<unsigned int>(neighbour[0]),
                                                                       static_cast<unsigned int>(neighbour[1])),
                                      found);
            onEdge = onEdge || found.GetSize() == 0;
        }
        if (!onEdge)
            continue;
        // A child of the layer and not of the piece, so it stays in place when the piece moves or
        // is removed. The list of sparkles holds it from here on.
        SP<CSceneObject> sparkle(new CSceneObject(boardObjectsLayer.Get(), -1, 0));
        CTransformation& transformation = sparkle->GetTransformation();
        transformation.translation = Math::CVector3f(position.x, position.y, SPARKLE_Z);
        // The scale factor is multiplied in directly, since this object does not pass through
        // ApplyBoardObjectScaleFactorToSceneObject; doing both would apply it twice.
        transformation.scale = Math::CVector3f(8.0f * scaleFactor, 8.0f * scaleFactor, 1.0f);
        transformation.changed = true;
        GenericSwitcher::AnimationController* controller = view->GetAnimationController()->Make(*sparkle);
        sparkle->SetComponent(controller);
        controller->PlayEffectOnce(HERO_MODE_SPARKLE, Math::CVector2f(0.0f, 0.0f), 0.0f, -1);
        sparkles.PushBack(sparkle);
    }
}
