/*
 * Builds and runs the map screen. Load gathers the sections from the scene, paints them, sets up
 * stations, portraits, collaboration blocks and the map's end, then fits the map to the screen and
 * centres it on the level in focus. After that Update moves the scrolling camera and keeps only
 * the sections near the view attached, touches feed the same camera, and the Show methods put
 * dialogs on the modal layer. Stations, portraits and blocks are found by their ids, and the
 * destructor ends the token and the timers that their callbacks depend on.
 */
#include "map/view/MapView.h"

#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/TextFactory.h"
#include "app/assetkit/EffectSceneObjectUtil.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/math/CAABB.h"
#include "core/math/CMatrix4f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/SFontTextProperties.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "map/model/MapCollaboration.h"
#include "map/model/MapLevel.h"
#include "map/view/CollaborationViews.h"
#include "map/view/MapNodeProfilePictureFrameView.h"
#include "map/view/MapNodeViewController.h"
#include "map/view/MapSmallDialogs.h"
#include "map/view/MapViewRules.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/GuardedListeners.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/ModalLayerView.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/scroll/ScrollingCamera.h"
#include "wexmoorcommon/sound/SoundService.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/utils/FadeUtil.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

namespace
{
const CStringId MAP_VIEW("MapView");
const CStringId WORLD("World");
const CStringId EPISODE_ROOT("EpisodeRoot");
const CStringId COLLABORATION_BLOCKS("CollaborationBlocks");
const CStringId SECTION_BACKGROUND("map");
const CStringId STATIONS("Stations");
// This name and NumberText are given to objects made in this class and looked up again by
// MapNodeViewController, so both sides must keep the same spelling.
const CStringId STARS("Stars");
const CStringId NUMBER_TEXT("NumberText");
const CStringId PORTRAIT_ROOT("ProfilePictureFrameRoot");
const CStringId NUMBER_FONT("Raridu");
// Indexed by the number of stars less one.
const CStringId STAR_SOUNDS[] = {CStringId("Star_Achieved_01"), CStringId("Star_Achieved_02"),
                                 CStringId("Star_Achieved_03")};

// A failure is only logged and the pointer is returned as it is, so the methods below check
// GetSceneObject for null.
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator, const char* name)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(CStringId(name)) : SP<ManagedSceneObject>();
    if (!scene || scene->Get() == nullptr)
        CLog::Error("MapView: the scene \"%s\" could not be made", name);
    return scene;
}

// Objects that a scene may lack can be passed straight in: null is passed over.
void SetTranslation(CSceneObject* object, float x, float y, float z)
{
    if (object == nullptr)
        return;
    object->GetTransformation().translation = Math::CVector3f(x, y, z);
    object->GetTransformation().changed = true;
}

void SetScale(CSceneObject* object, float x, float y)
{
    if (object == nullptr)
        return;
    object->GetTransformation().scale = Math::CVector3f(x, y, 1.0f);
    object->GetTransformation().changed = true;
}

// The middle of the box itself, not half its size: an x range from -10 to 30 gives 10, where half
// the width would give 20.
Math::CVector2f CentredPivot(const CSpriteTemplate& sprite)
{
    const CAABB& box = sprite.GetData().box;
    return Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
}
} // namespace

// A last played id of 0 means there is none, and the focus falls back: played 0 and unlocked 12
// centre the map on level 12. The value of lastSectionIndex here is provisional, as Load replaces
// it with one counted from the scene's sections.
MapView::MapView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                 const CVector<bool>& isEpisodeUnlocked, unsigned int lastEpisodeId, unsigned int lastUnlockedLevelId,
                 long long currentUserId, const CVector<SP<MapLevel>>& levels,
                 const CVector<SP<MapCollaboration>>& collaborations, unsigned int lastPlayedLevelId,
                 unsigned int lastPlayedEpisodeId, ModalViewCoordinator& coordinator,
                 IProductAndItemTypeHandler* productAndItemTypeHandler)
    : Robotlegs::View(CreateScene(locator, "MapView"), nullptr, Math::CVector2i(100, 100))
    , IModalLayerView(locator, coordinator, MODAL_LAYER)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , assetManager(locator.Resolve<IAssetManager>())
    , levels(levels)
    , isEpisodeUnlocked(isEpisodeUnlocked)
    , lastPlayedEpisodeId(lastPlayedEpisodeId)
    , lastUnlockedLevelId(lastUnlockedLevelId)
    , focusLevelId(lastPlayedLevelId != 0 ? lastPlayedLevelId : lastUnlockedLevelId)
    , focusEpisodeId(lastPlayedEpisodeId != 0 ? lastPlayedEpisodeId : lastEpisodeId)
    , collaborations(collaborations)
    , lastSectionIndex(isEpisodeUnlocked.GetSize())
    , currentUserId(currentUserId)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , cameras(locator.Resolve<GorvaneCameras>())
    , input(nullptr)
    , world(nullptr)
    , episodeRoot(nullptr)
    , collaborationBlocks(nullptr)
    , portraitTimers(ScreenLife::TimersOf(locator))
    , productAndItemTypeHandler(productAndItemTypeHandler)
    , screenSize(coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(100, 100))
    , lastLevelInfoId(0)
    , lastLevelInfoIsBossLevel(false)
    , lifetime(std::make_shared<int>(0))
{
    // Needed before Load, which already runs a first ScreenSizeChanged.
    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(MAP_VIEW);
    GetModalLayerView().SetPanelKinds(ELessonPanel::MAP_DIALOG, &MapView::LessonPanelOf);
    Load();
    InitialiseTouch();
}

// The order matters. The token ends first, so listeners on portraits and blocks turn silent. The
// buffer view goes while the world it hangs under still exists. The portrait timers are cancelled
// because their calls capture this without asking the token. Portraits are detached from the
// stations before the stations are dropped.
MapView::~MapView()
{
    lifetime.reset();
    bufferView = SP<Robotlegs::MediatedView<MapBufferView>>();
    portraitTimers.CancelAll();
    coordinatorListeners.RemoveAllListeners();
    modalLayer = nullptr;
    RemoveProfilePictureViews();
    stations = CVector<SP<MapNodeViewController>>();
    blocks = CVector<SP<CollaborationViewController>>();
    // Detached sections belong to the scene all the same.
    for (CSceneObject* section : sections)
    {
        // UpdateVisibleEpisodes may have taken this section out of the tree. Back under
        // episodeRoot, it is released with the rest of the scene.
        if (section->GetParent() == nullptr && episodeRoot != nullptr)
            episodeRoot->AddSceneObject(section, -1);
    }
}

// Each step relies on earlier ones. Stations and backgrounds are looked up in the sections, the
// buffer view has to exist for ScreenSizeChanged to place it, and centring needs both the finished
// stations and the scale and content height set by ScreenSizeChanged. The last step then detaches
// the sections that are out of view.
void MapView::Load()
{
    CSceneObject* root = GetSceneObject();
    if (root == nullptr)
        return;
    world = root->Find(WORLD);
    episodeRoot = root->Find(EPISODE_ROOT);
    collaborationBlocks = root->Find(COLLABORATION_BLOCKS);
    if (world == nullptr || episodeRoot == nullptr)
        CLog::Error("MapView: the scene lacks \"World\" or \"EpisodeRoot\"");
    if (episodeRoot != nullptr)
    {
        // The order of the children is recorded once. Later, sections leave and rejoin
        // episodeRoot, so its own child indices no longer tell which section is which.
        for (int i = 0; i < episodeRoot->GetNumChildren(); ++i)
            sections.PushBack(episodeRoot->GetChild(i));
        lastSectionIndex = sections.GetSize() - 1;
    }
    LoadSectionBackgrounds();
    LoadLevelStations();
    CreateCollaborationBlocks();
    CreateBufferView();
    ScreenSizeChanged(screenSize);
    CenterMapOnMapNodeView(GetMapNodeViewWithLevelId(focusLevelId));
    UpdateVisibleEpisodes();
}

// The section at index 0 gets map_1.jpg, the next one map_2.jpg and so on. A section without a
// background object is passed over without shifting the numbers of the rest.
void MapView::LoadSectionBackgrounds()
{
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (templates == nullptr)
        return;
    for (int i = 0; i < sections.GetSize(); ++i)
    {
        CSceneObject* background = sections[i]->Find(SECTION_BACKGROUND);
        if (background == nullptr)
            continue;
        char path[64];
        std::snprintf(path, sizeof(path), "tex/pelmmapv1/map_%i.jpg", i + 1);
        const CSpriteTemplate sprite = templates->Create(path, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        // The section hangs upwards from its lower left corner.
        SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
            *background, sprite, resources, Math::CVector2f(1, 1), Math::CVector2f(0, box.maxY - box.minY), true,
            SpriteMeshUtil::BLEND_OFF);
    }
}

// Works in two passes: the first counts the stations in each section, so that level ids can be
// dealt out over the whole map, and the second dresses each numbered station and gives it a
// controller.
void MapView::LoadLevelStations()
{
    SFontTextProperties properties;
    properties.font = CStringId();
    properties.alignment = SFontTextProperties::ALIGNMENT_CENTER;
    properties.verticalAlignment = TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER;
    properties.size = Math::CVector2f(NUMBER_SIZE, NUMBER_SIZE);
    properties.pivot = Math::CVector2f(0.0f, 0.0f);
    // Dark on the plate's light middle, whatever the kind of level.
    properties.color = CColorf(0.22f, 0.15f, 0.08f, 1.0f);

    CVector<int> counts;
    for (CSceneObject* section : sections)
    {
        CSceneObject* holder = section->Find(STATIONS);
        // A section without a holder is reported as -1, which keeps it apart from a holder with no
        // stations and keeps the list in step with the sections.
        counts.PushBack(holder != nullptr ? holder->GetNumChildren() : -1);
    }
    // Read as ids[section][station], with the same indices as the scene's children.
    const CVector<CVector<unsigned int>> ids =
        MapViewRules::NumberStations(counts, static_cast<unsigned int>(levels.GetSize()));
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    for (int s = 0; s < sections.GetSize(); ++s)
    {
        CSceneObject* holder = sections[s]->Find(STATIONS);
        for (int t = 0; holder != nullptr && t < ids[s].GetSize(); ++t)
        {
            const unsigned int id = ids[s][t];
            // An id of 0 means that no level is left for this station, and the rest of the section
            // is skipped with it.
            if (id == 0)
                break;
            CSceneObject& station = *holder->GetChild(t);
            const SP<MapLevel> level = GetMapLevelByLevelId(id);
            // The normal plate is only a first dress that yields the pivot for the stars. The
            // controller made below puts on the picture that fits the level's state. Without
            // templates the pivot stays at 0.
            Math::CVector2f pivot(0, 0);
            if (templates != nullptr)
            {
                const CSpriteTemplate sprite =
                    templates->Create("tex/level_normal_active.png", nullptr, nullptr, TEXTURE_FLIP_NONE, false);
                pivot = CentredPivot(sprite);
                SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
                    station, sprite, resources, Math::CVector2f(1, 1), pivot, true, SpriteMeshUtil::BLEND_ON);
            }
            // Stars and number come before the controller, whose constructor looks up the number
            // text and sets the visibility of both.
            AddStars(station, pivot);
            AddLevelNumber(station, level, properties);
            SP<MapNodeViewController> controller(
                new MapNodeViewController(station, coreSystems, &resources, level, IsCurrentLevel(level)));
            // Its dialog opens on the map's dialog layer: while a lesson holds that layer's touches,
            // the station takes none either, or the dialog would stand dead under the lesson.
            if (controller->GetInput() != nullptr)
                controller->GetInput()->SetRequiredLayers(MODAL_LAYER);
            // Has to be in the list before AddProfilePictureViews, which finds the station by its
            // level id.
            stations.PushBack(controller);
            // A station takes the touches on it before the map does: a drag that starts on it
            // still scrolls the map.
            GuardedListeners::ListenToTouches(*controller, lifetime,
                                              [this](const Flash::Event& event) { OnTouch(event); });
            if (id == lastUnlockedLevelId)
                controller->StartIdleEffect();
            AddProfilePictureViews(level);
        }
    }
}

// Adds a row object with one child per star count, in the order 1, 2, 3, since ShowStars picks the
// child by index. A child is added even when its picture cannot be made, so the indices hold. With
// a pivot y of 40 the row stands at -48, 8 units beyond the plate's edge.
void MapView::AddStars(CSceneObject& station, const Math::CVector2f& pivot)
{
    CSceneObject* stars = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
    stars->SetName(STARS);
    // Over the plate's upper edge: a row standing higher would reach the station above.
    SetTranslation(stars, 0.0f, -(pivot.y + 8.0f), 450.0f);
    station.AddSceneObject(stars, -1);
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    const char* files[] = {"tex/map_1star.png", "tex/map_2star.png", "tex/map_3star.png"};
    for (const char* file : files)
    {
        CSceneObject* star = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
        if (templates != nullptr)
        {
            const CSpriteTemplate sprite = templates->Create(file, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
            SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
                *star, sprite, resources, Math::CVector2f(1, 1), CentredPivot(sprite), true, SpriteMeshUtil::BLEND_ON);
        }
        stars->AddSceneObject(star, -1);
    }
}

void MapView::AddLevelNumber(CSceneObject& station, const SP<MapLevel>& level, const SFontTextProperties& properties)
{
    if (!level || coreSystems == nullptr)
        return;
    // A 32-bit id has at most ten digits, so it fits with its terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", level->GetId());
    // The lines below add to the text's translation instead of setting it, so an offset that the
    // factory has given it is kept.
    CSceneObject* number = TextFactory::Create(&resources, coreSystems->GetFonts(), NUMBER_FONT, properties, text);
    if (number == nullptr)
        return;
    number->SetName(NUMBER_TEXT);
    // On the light disc of the plate, a little left of and below the plate's centre.
    number->GetTransformation().translation.x += NUMBER_DISC_OFFSET.x;
    number->GetTransformation().translation.y += NUMBER_DISC_OFFSET.y;
    number->GetTransformation().translation.z += 1.0f;
    number->GetTransformation().changed = true;
    station.AddSceneObject(number, -1);
}

// Puts portraits of a level's players on its station. MapViewRules decides who is shown; each
// choice carries an index into the users' parallel lists of names, picture addresses and ids. A
// level without users or without a station gets no portraits.
void MapView::AddProfilePictureViews(const SP<MapLevel>& level)
{
    if (!level || !level->GetLevelUsers() || assetManager == nullptr)
        return;
    const MapLevelUsers& users = *level->GetLevelUsers();
    const SP<MapNodeViewController> station = GetMapNodeViewWithLevelId(level->GetId());
    if (!station)
        return;
    const CVector<MapViewRules::Portrait> chosen =
        MapViewRules::ChoosePortraits(users.GetNumberOfUsers(), IsCurrentUserOnLevel(level));
    const std::weak_ptr<int> alive = lifetime;
    for (const MapViewRules::Portrait& choice : chosen)
    {
        const int i = choice.user;
        SP<ManagedSceneObject> root = assetManager->CreateSceneObject(PORTRAIT_ROOT);
        if (!root || root->Get() == nullptr)
            continue;
        // The roots are kept beside the frames because it is the roots that hang under the
        // stations and must be detached later.
        portraitRoots.PushBack(root);
        const SP<CString>& name = users.GetNames()[i];
        const SP<CString>& url = users.GetPictureUrls()[i];
        // The last argument is false: portraits on the map do not offer to send a life, so their
        // button is hidden.
        SP<MapNodeProfilePictureFrameView> frame(new MapNodeProfilePictureFrameView(
            locator, root, resources, choice.isCurrentUser, level->GetId(), users.GetUserIds()[i],
            name ? name->Get() : "", url ? url->Get() : "", false));
        frame->SetEnabled(true);
        // The listener keeps the level's id and not the frame, so a tap raises whichever portraits
        // stand on that level at the time.
        const unsigned int levelId = level->GetId();
        frame->AddEventListener(Flash::TouchEvent::UP,
                                [this, alive, levelId](const Flash::Event&)
                                {
                                    if (!alive.expired())
                                        OnPictureProfileFrameClicked(levelId);
                                });
        CSceneObject* button = frame->GetSceneObject();
        // The current user's portrait keeps the depth of its scene. Another one at level 20 with
        // user index 2 is moved by 20 * 0.1 + 3 * 0.02 = 2.06; the small second term separates
        // users on the same level.
        if (!choice.isCurrentUser)
        {
            // Portraits of higher levels and later users lie behind earlier ones.
            button->GetTransformation().translation.z -=
                static_cast<float>(levelId) * 0.1f + static_cast<float>(i + 1) * 0.02f;
            button->GetTransformation().changed = true;
        }
        // The user's index picks the starting pose, so index 0 plays SetInitPos0.
        char animation[32];
        std::snprintf(animation, sizeof(animation), "SetInitPos%d", i);
        CSceneObjectAnimations::Play(button, CStringId(animation), 0.0f);
        // Under the station, the portrait comes and goes with the section that holds it.
        station->GetSceneObject()->AddSceneObject(root->Get(), -1);
        portraits.PushBack(frame);
    }
}

// The roots are detached while they are still held. The frames are dropped before the roots,
// because they were built on objects inside them.
void MapView::RemoveProfilePictureViews()
{
    for (const SP<ManagedSceneObject>& root : portraitRoots)
    {
        if (root && root->Get() != nullptr)
            root->Get()->RemoveFromParent();
    }
    portraits = CVector<SP<MapNodeProfilePictureFrameView>>();
    portraitRoots = CVector<SP<ManagedSceneObject>>();
}

void MapView::InitialiseTouch()
{
    CSceneObject* root = GetSceneObject();
    if (root == nullptr)
        return;
    input = GuardedListeners::AttachTouchInput(*root, lifetime, [this](const Flash::Event& event) { OnTouch(event); });
}

// Serves both the map's own input and the stations' listeners, so a drag scrolls wherever it
// starts. The cast is unchecked: register this only for touch events. Consumed decides whether the
// touch goes on to others: a press does, a release does if the finger has moved little enough for
// IsTap, and anything else stops here.
void MapView::OnTouch(const Flash::Event& event)
{
    const Flash::TouchEvent& touchEvent = static_cast<const Flash::TouchEvent&>(event);
    const CAppTouch& touch = touchEvent.GetTouch();
    if (cameras != nullptr)
        cameras->mScrollingCamera.OnTouch(touch);
    // A press and a tap reach what lies under them; a drag only scrolls.
    if (event.GetType() == Flash::TouchEvent::DOWN)
        touchEvent.SetConsumed(false);
    else if (event.GetType() == Flash::TouchEvent::UP)
        touchEvent.SetConsumed(
            !MapViewRules::IsTap(touch.position.x - touch.startPosition.x, touch.position.y - touch.startPosition.y));
    else
        touchEvent.SetConsumed(true);
}

// The camera moves before the sections are checked, so those attached match this frame's position
// and not the last one's.
void MapView::Update(const CTimer& timer)
{
    if (!modalLayer.IsNull())
        GetModalLayerView().Update(timer);
    if (cameras != nullptr)
        cameras->mScrollingCamera.Update(timer);
    UpdateVisibleEpisodes();
}

// Refits the map to a screen size and keeps the same part of it in view. The old scale, height and
// scroll position are all read before the steps that overwrite them, since the new position is
// worked out from them at the end.
void MapView::ScreenSizeChanged(const Math::CVector2i& size)
{
    const float oldScale = episodeRoot != nullptr && episodeRoot->GetTransformation().scale.x != 0.0f
                               ? episodeRoot->GetTransformation().scale.x
                               : 1.0f;
    // In the call from Load, size is this very field, so the old and the new height are equal.
    const float oldHeight = static_cast<float>(screenSize.y);
    const float height = static_cast<float>(size.y);
    const float width = MapViewRules::MapWidth(static_cast<float>(size.x), height);
    // Puts the world's origin at the map's upper left: a width of 800 and a height of 600 give
    // (-400, 300).
    SetTranslation(world, -width * 0.5f, height * 0.5f, 0.0f);
    float s = 1.0f;
    if (episodeRoot != nullptr && sections.GetSize() > 0)
    {
        // One section fills the map's width. The backgrounds below are spaced in unscaled units,
        // because episodeRoot's scale applies to them.
        s = width / MapViewRules::SECTION_SIZE;
        SetScale(episodeRoot, s, s);
        for (int i = 0; i < sections.GetSize(); ++i)
            SetTranslation(sections[i]->Find(SECTION_BACKGROUND), 0.0f,
                           -MapViewRules::SECTION_SIZE * static_cast<float>(i), 0.0f);
    }
    if (episodeRoot != nullptr)
    {
        // The blocks get the sections' scale so that they stay over their places on the map; with
        // no sections it is 1.
        SetScale(collaborationBlocks, s, s);
        // The map's end stands in the last section, scaled as the map: its scene places the
        // balloon and its label in that section's units, off the path and the stations.
        if (MapBufferView* buffer = GetBufferView())
        {
            // This scene hangs under the world and not under episodeRoot, so the scale is
            // multiplied in by hand. With five sections it stands at -4 * SECTION_SIZE * s, the
            // start of the last one.
            SetTranslation(buffer->GetSceneObject(), 0.0f,
                           -s * static_cast<float>(sections.GetSize() - 1) * MapViewRules::SECTION_SIZE, 10.0f);
            SetScale(buffer->GetSceneObject(), s, s);
        }
    }
    Robotlegs::View::ScreenSizeChanged(size);
    if (cameras != nullptr)
    {
        WexmoorCommon::ScrollZoomArea& area = cameras->mScrollingCamera.GetArea();
        // Taken before SetContentArea gives the area its new bounds.
        const Math::CVector2f old = area.GetPosition();
        const float oldTranslation = area.GetTranslation().y;
        // The content reaches above the map's top by the top bar's room, so that the map's top
        // (the last station, the portrait over it, the path's end) can come out from under the bar.
        const float content = static_cast<float>(sections.GetSize()) * MapViewRules::SECTION_SIZE * s +
                              MapViewRules::TopRoom(static_cast<float>(size.x), height);
        // The area ends at 0 and reaches upwards: a content of 5000 on a height of 1000 starts at
        // -4000. It has no width, as the map scrolls only vertically.
        area.SetContentArea(CAABB(-0.0f, height - content, 0.0f, 0.0f), MapViewRules::EDGE_MARGIN);
        area.SetInsetMargin(true);
        area.SetUseZoom(false);
        area.SetUseScroll(false, true);
        // The point under the screen's vertical centre stays there.
        const float translation = s * (oldTranslation + oldHeight * 0.5f) / oldScale - height * 0.5f;
        // JumpTo takes a position and not a translation, so the centre offset is taken off again.
        // Example: the scale goes from 1 to 2 at a height of 1000 with an old translation of 300,
        // which gives 2 * (300 + 500) - 500 = 1100, and the same map point stays in the middle.
        area.JumpTo(Math::CVector2f(s * old.x / oldScale, translation - area.GetCentreOffset().y), true);
    }
    // Stored for the next change, which needs it as the old height, and for centring on a station.
    screenSize = size;
}

// Runs on each Update, so it acts only on sections whose state has to change. A section out of
// range leaves the tree with its effects paused but stays in the sections list; on its return it
// gets full ambient light and its effects run again before it is attached.
void MapView::UpdateVisibleEpisodes()
{
    if (episodeRoot == nullptr || cameras == nullptr)
        return;
    const float ty = cameras->mScrollingCamera.GetArea().GetTranslation().y;
    const int lowest = MapViewRules::LowestVisibleSection(ty, episodeRoot->GetTransformation().scale.y);
    for (int i = 0; i < sections.GetSize(); ++i)
    {
        CSceneObject* section = sections[i];
        if (!MapViewRules::IsSectionAttached(i, lowest))
        {
            if (section->GetParent() != nullptr)
            {
                section->RemoveFromParent();
                EffectSceneObjectUtil::PauseAllEffectSceneObjectRecursive(section);
            }
        }
        else if (section->GetParent() != episodeRoot)
        {
            FadeUtil::SetAmbientRecursive(section, 1.0f);
            EffectSceneObjectUtil::UnPauseAllEffectSceneObjectRecursive(section);
            episodeRoot->AddSceneObject(section, -1);
        }
    }
}

// Reads the tree itself, so the answer is as of the last UpdateVisibleEpisodes. An index out of
// range gives false.
bool MapView::IsSectionAttached(int index) const
{
    return index >= 0 && index < sections.GetSize() && sections[index]->GetParent() == episodeRoot;
}

// Stations outside the numbered range have no controller, so the result may be empty and callers
// have to check it.
SP<MapNodeViewController> MapView::GetMapNodeViewWithLevelId(unsigned int levelId) const
{
    for (const SP<MapNodeViewController>& station : stations)
    {
        if (station->GetLevelId() == levelId)
            return station;
    }
    return SP<MapNodeViewController>();
}

// Searches by id and not by position, as the list may hold empty entries.
SP<MapLevel> MapView::GetMapLevelByLevelId(unsigned int levelId) const
{
    for (const SP<MapLevel>& level : levels)
    {
        if (level && level->GetId() == levelId)
            return level;
    }
    return SP<MapLevel>();
}

// Gives the scroll position that brings a station to the middle of the screen. With a station y of
// -2000, a map scale of 0.5, a holder scale of 1, a screen height of 1000 and a content height of
// 4000 it is -500 - (-1000 + 4000) = -3500. No offset of the section or the holder is added, so a
// station's y has to be measured from the top of the whole map.
float MapView::GetMapSpriteYForWhenCenteringOnMapNodeView(const SP<MapNodeViewController>& node) const
{
    if (!node || episodeRoot == nullptr || cameras == nullptr)
        return 0.0f;
    CSceneObject* station = node->GetSceneObject();
    const float parentScale =
        station->GetParent() != nullptr ? station->GetParent()->GetTransformation().scale.y : 1.0f;
    return -0.5f * static_cast<float>(screenSize.y) -
           (station->GetTransformation().translation.y * episodeRoot->GetTransformation().scale.y * parentScale +
            cameras->mScrollingCamera.GetArea().GetContentHeight());
}

// Only y changes; x stays where the area has it. An empty node, as for a focus level that has no
// station, leaves the map where it is.
void MapView::CenterMapOnMapNodeView(const SP<MapNodeViewController>& node)
{
    if (!node || cameras == nullptr)
        return;
    WexmoorCommon::ScrollZoomArea& area = cameras->mScrollingCamera.GetArea();
    Math::CVector2f target = area.GetPosition();
    target.y = GetMapSpriteYForWhenCenteringOnMapNodeView(node);
    area.JumpTo(target, true);
}

// The pointers are borrowed from levels and last only until that list is replaced, so use them at
// once and do not store them.
CVector<const MapLevel*> MapView::LevelPointers() const
{
    CVector<const MapLevel*> pointers;
    for (const SP<MapLevel>& level : levels)
        pointers.PushBack(level.Get());
    return pointers;
}

bool MapView::IsCurrentLevel(const SP<MapLevel>& level) const
{
    return level && MapViewRules::IsCurrentLevel(LevelPointers(), *level);
}

// A level without a user list counts as one the user is not on.
bool MapView::IsCurrentUserOnLevel(const SP<MapLevel>& level) const
{
    if (!level || !level->GetLevelUsers())
        return false;
    for (long long id : level->GetLevelUsers()->GetUserIds())
    {
        if (id == currentUserId)
            return true;
    }
    return false;
}

// The new list is stored first, because IsCurrentLevel reads it. Portraits are then thrown away
// and built anew, while the stations stay and only take their new level. The map's end comes last,
// since the last level may have won its first star.
void MapView::UpdateMapNodeAndProfilePictureViews(const CVector<SP<MapLevel>>& newLevels)
{
    levels = newLevels;
    RemoveProfilePictureViews();
    for (const SP<MapLevel>& level : levels)
    {
        if (!level)
            continue;
        const SP<MapNodeViewController> station = GetMapNodeViewWithLevelId(level->GetId());
        if (!station)
            continue;
        station->Update(level, IsCurrentLevel(level));
        AddProfilePictureViews(level);
    }
    UpdateBufferViewVisibility();
}

void MapView::UpdateStarsOnAlreadyCompletedLevel(unsigned int levelId)
{
    const SP<MapNodeViewController> station = GetMapNodeViewWithLevelId(levelId);
    if (!station || !station->GetLevel())
        return;
    // Guards the index into STAR_SOUNDS: two stars play the second sound, while 0 or more than 3
    // play none. The stars shown on the station are not touched here.
    const unsigned int stars = station->GetLevel()->GetNumberOfStars();
    if (stars >= 1 && stars <= 3 && WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySound(STAR_SOUNDS[stars - 1]);
}

void MapView::DisableAllStationIdleEffects()
{
    for (const SP<MapNodeViewController>& station : stations)
        station->StopIdleEffect();
}

SP<MapNodeProfilePictureFrameView> MapView::GetUserProfilePictureView() const
{
    for (const SP<MapNodeProfilePictureFrameView>& frame : portraits)
    {
        if (frame->IsCurrentUserProfilePic())
            return frame;
    }
    return SP<MapNodeProfilePictureFrameView>();
}

// Frames come in the order they were made, and PlayPortraitAnimations uses their places in this
// list as animation numbers.
CVector<SP<MapNodeProfilePictureFrameView>> MapView::GetProfilePictureFramesOnLevel(unsigned int levelId) const
{
    CVector<SP<MapNodeProfilePictureFrameView>> frames;
    for (const SP<MapNodeProfilePictureFrameView>& frame : portraits)
    {
        if (frame->GetLevelId() == levelId)
            frames.PushBack(frame);
    }
    return frames;
}

void MapView::SetCurrentUserProfilePicVisibility(bool visible)
{
    const SP<MapNodeProfilePictureFrameView> frame = GetUserProfilePictureView();
    if (frame)
        frame->SetVisible(visible);
}

// The format must hold a single %d, which takes the frame's place among the level's portraits.
// Three portraits raised with ProfilePicGoUp%d play numbers 2, 1 and 0, from the last to the
// first.
void MapView::PlayPortraitAnimations(unsigned int levelId, const char* format, bool enabled)
{
    const CVector<SP<MapNodeProfilePictureFrameView>> frames = GetProfilePictureFramesOnLevel(levelId);
    for (int i = frames.GetSize() - 1; i >= 0; --i)
    {
        char animation[32];
        std::snprintf(animation, sizeof(animation), format, i);
        CSceneObjectAnimations::Play(frames[i]->GetSceneObject(), CStringId(animation), 0.0f);
        frames[i]->SetEnabled(enabled);
    }
}

void MapView::OnPictureProfileFrameClicked(unsigned int levelId)
{
    // Taps are switched off while the portraits are up; the timer's call switches them on again as
    // it brings them down.
    PlayPortraitAnimations(levelId, "ProfilePicGoUp%d", false);
    // Each level's portraits come down after their own tap, even when others were tapped since.
    portraitTimers.Call(PORTRAIT_RAISE_SECONDS, [this, levelId]() { OnPictureProfileTimerExpired(levelId); });
}

// Looks the frames up again by level, so portraits rebuilt since the tap are handled and no old
// frame is touched.
void MapView::OnPictureProfileTimerExpired(unsigned int levelId)
{
    PlayPortraitAnimations(levelId, "ProfilePicGoDown%d", true);
}

bool MapView::HasModalViews() const { return !modalLayer.IsNull() && GetModalLayerView().HasModalViews(); }

// Goes to the front of the modal layer, where the other Show methods use AddModalView.
void MapView::ShowBossDifficultySelection(unsigned int levelId, const CVector<int>& costs)
{
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr || modalLayer.IsNull())
        return;
    // Lives bought over the open dialog ask for it again: the one open stays the only one, its
    // buttons live.
    for (const ModalLayerView::ModalViewEntry& open : GetModalLayerView().GetStack())
    {
        if (dynamic_cast<const BossDifficultySelectionDialogView*>(open->GetView()) != nullptr)
            return;
    }
    AddModalViewToFront(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new BossDifficultySelectionDialogView(locator, *parent, levelId, costs)));
}

void MapView::ShowLevelInfo(unsigned int levelId, unsigned int stars,
                            const CVector<SP<GrellSharedToplistEntry>>* toplist,
                            const CVector<SP<MapItemTarget>>& itemTargets, bool isBossLevel,
                            const CVector<unsigned int>& scoreTargets, unsigned int numberOfMoves)
{
    // Remembered before the checks below, so the level is on record even when no dialog can open.
    SetLastLevelInfo(levelId, isBossLevel);
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr || modalLayer.IsNull())
        return;
    // The dialog takes view types, so the model's targets are converted one by one and empty
    // entries are dropped.
    CVector<SP<ViewItemTarget>> targets;
    for (const SP<MapItemTarget>& target : itemTargets)
    {
        if (target)
            targets.PushBack(SP<ViewItemTarget>(new ViewItemTarget(target->GetType(), target->GetAmount())));
    }
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap,
        new LevelInfoDialogView(locator, *parent, levelId, stars, toplist, targets, isBossLevel, scoreTargets,
                                numberOfMoves)));
}

// A map whose assets lack this scene simply goes without it. The scene is hung under the world,
// which keeps it clear of the attaching and detaching of sections.
void MapView::CreateBufferView()
{
    if (world == nullptr || assetManager == nullptr || !assetManager->HasSceneObject(MapBufferView::SCENE_NAME))
        return;
    bufferView =
        SP<Robotlegs::MediatedView<MapBufferView>>(new Robotlegs::MediatedView<MapBufferView>(locator, mediatorMap));
    if (bufferView->GetView()->GetSceneObject() != nullptr)
        world->AddSceneObject(bufferView->GetView()->GetSceneObject(), -1);
    UpdateBufferViewVisibility();
}

MapBufferView* MapView::GetBufferView() const { return bufferView ? bufferView->GetView() : nullptr; }

// Takes the number of levels as the id of the last one, so ids must run from 1 without gaps: with
// 30 levels, level 30 needs at least one star before the map's end appears.
void MapView::UpdateBufferViewVisibility()
{
    MapBufferView* buffer = GetBufferView();
    if (buffer == nullptr || buffer->GetSceneObject() == nullptr)
        return;
    const SP<MapLevel> last = GetMapLevelByLevelId(static_cast<unsigned int>(levels.GetSize()));
    const bool shown = last && last->GetNumberOfStars() > 0;
    buffer->GetSceneObject()->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

void MapView::ShowCollectionLevelPreview(const CVector<SP<CString>>& collectibleIds, const SP<MapLevel>& level)
{
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr || modalLayer.IsNull())
        return;
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new CollectionLevelPreviewView(locator, *parent, collectibleIds, level)));
}

void MapView::ShowComingSoonDialog()
{
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr || modalLayer.IsNull())
        return;
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new ComingSoonView(locator, *parent)));
}

// Ids start at 1 and children at 0, so collaboration 3 gets child 2.
void MapView::CreateCollaborationBlocks()
{
    if (collaborationBlocks == nullptr)
        return;
    const std::weak_ptr<int> alive = lifetime;
    for (const SP<MapCollaboration>& collaboration : collaborations)
    {
        // A lock without a block object on the map gets nothing.
        if (!collaboration || collaboration->GetId() == 0 ||
            static_cast<int>(collaboration->GetId()) > collaborationBlocks->GetNumChildren())
            continue;
        CSceneObject& object = *collaborationBlocks->GetChild(static_cast<int>(collaboration->GetId()) - 1);
        SP<CollaborationViewController> block(
            new CollaborationViewController(resources, object, coreSystems, assetManager, *collaboration));
        // Its dialog too opens on the dialog layer, as a station's does.
        if (block->GetInput() != nullptr)
            block->GetInput()->SetRequiredLayers(MODAL_LAYER);
        blocks.PushBack(block);
        // A bare pointer, because the listener is held by the block itself: a shared one would
        // keep the block alive for ever.
        CollaborationViewController* raw = block.Get();
        block->AddEventListener(Flash::TouchEvent::UP,
                                [this, alive, raw](const Flash::Event&)
                                {
                                    // Completeness is asked at the tap and not when the block is
                                    // made, so a block completed in the meantime opens no dialog.
                                    if (!alive.expired() && !raw->GetCollaboration().IsComplete())
                                        OnCollaborationViewClicked(*raw);
                                });
    }
}

SP<CollaborationViewController> MapView::GetCollaborationViewById(unsigned int id) const
{
    for (const SP<CollaborationViewController>& block : blocks)
    {
        if (block->GetCollaboration().GetId() == id)
            return block;
    }
    return SP<CollaborationViewController>();
}

void MapView::OnCollaborationViewClicked(CollaborationViewController& block)
{
    CSceneObject* parent = GetSceneObject();
    if (parent == nullptr || modalLayer.IsNull())
        return;
    // Looked up at each opening, so the dialog starts with the price of that moment.
    const long long price =
        CollaborationDialogViewMediator::GetPrice(productAndItemTypeHandler, block.GetCollaboration().GetId());
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new CollaborationDialogView(locator, *parent, block.GetCollaboration(), price)));
}

// Tells the modal layer which kind of lesson panel a dialog stands for. Dialogs not named here,
// such as the collection preview, count as MAP_DIALOG, the same kind the constructor passes to
// SetPanelKinds; a new dialog that needs a kind of its own has to be added above that return.
ELessonPanel MapView::LessonPanelOf(const ModalView& dialog)
{
    if (dynamic_cast<const BossDifficultySelectionDialogView*>(&dialog) != nullptr)
        return ELessonPanel::BOSS_DIFFICULTY;
    if (dynamic_cast<const LevelInfoDialogView*>(&dialog) != nullptr)
        return ELessonPanel::MAP_LEVEL_DIALOG;
    return ELessonPanel::MAP_DIALOG;
}
