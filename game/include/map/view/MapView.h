#pragma once
// The level map: stacked sections scrolled vertically, a station for every level with its stars
// and number, friends' portraits at the levels they reached, and the map's dialog layer. Only
// the sections near the view stay attached to the scene; the others are detached with their
// effects paused.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CString.h"
#include "map/view/DelayedCalls.h"
#include "map/view/IMapProgressionView.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/View.h"
#include "shared/view/IModalLayerView.h"
#include "shell/model/Tutorial/LessonPanel.h"

#include <memory>

class CSceneObject;
class CSceneObjectLayouts;
class CTimer;
class GorvaneCameras;
class GrellSharedToplistEntry;
class IAssetManager;
class ICoreSystems;
class IProductAndItemTypeHandler;
class MapCollaboration;
class MapItemTarget;
class MapLevel;
class MapNodeProfilePictureFrameView;
class MapNodeViewController;
class MapBufferView;
class CollaborationViewController;
struct SFontTextProperties;

namespace GenericSwitcher
{
class SceneObjectInput;
}

namespace Robotlegs
{
class MediatorMap;
}

class MapView : public Robotlegs::View, public IModalLayerView, public IMapProgressionView
{
public:
    // What each of the map's dialogs stands on screen as.
    static ELessonPanel LessonPanelOf(const ModalView& dialog);
    static const unsigned int MODAL_LAYER = 4;
    // Raised portraits come down after this long.
    static constexpr float PORTRAIT_RAISE_SECONDS = 5.0f;
    // A station's number, in map units (about 21 pixels at the default window's width).
    static constexpr float NUMBER_SIZE = 40.0f;
    // Where the plate's light disc for the number lies from the plate's centre.
    static constexpr Math::CVector2f NUMBER_DISC_OFFSET{-2.0f, 2.0f};

    // The two vectors passed by reference must outlive the view.
    MapView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
            const CVector<bool>& isEpisodeUnlocked, unsigned int lastEpisodeId, unsigned int lastUnlockedLevelId,
            long long currentUserId, const CVector<SP<MapLevel>>& levels,
            const CVector<SP<MapCollaboration>>& collaborations, unsigned int lastPlayedLevelId,
            unsigned int lastPlayedEpisodeId, ModalViewCoordinator& coordinator,
            IProductAndItemTypeHandler* productAndItemTypeHandler);
    ~MapView() override;

    void Update(const CTimer& timer);
    void ScreenSizeChanged(const Math::CVector2i& size) override;
    void OnFirstModalViewAdded(const Flash::Event&) override {}
    void OnAllModalViewsRemoved(const Flash::Event&) override {}

    SP<MapNodeViewController> GetMapNodeViewWithLevelId(unsigned int levelId) const override;
    SP<MapLevel> GetMapLevelByLevelId(unsigned int levelId) const;
    const CVector<SP<MapNodeViewController>>& GetMapNodeViews() const { return stations; }

    void CenterMapOnMapNodeView(const SP<MapNodeViewController>& node);
    float GetMapSpriteYForWhenCenteringOnMapNodeView(const SP<MapNodeViewController>& node) const;
    void UpdateVisibleEpisodes();

    bool IsCurrentLevel(const SP<MapLevel>& level) const;
    bool IsCurrentUserOnLevel(const SP<MapLevel>& level) const;
    void UpdateMapNodeAndProfilePictureViews(const CVector<SP<MapLevel>>& newLevels);
    // Plays the star sound of the level's star count.
    void UpdateStarsOnAlreadyCompletedLevel(unsigned int levelId);
    void ShowEpisodeProgression(unsigned int) {}
    void DisableAllStationIdleEffects();
    // Queued on the map's dialog layer; remembered for the boss choice after buying lives.
    // The goals shown are the level's targets, its stars' growth goals and its moves.
    void ShowLevelInfo(unsigned int levelId, unsigned int stars, const CVector<SP<GrellSharedToplistEntry>>* toplist,
                       const CVector<SP<MapItemTarget>>& itemTargets, bool isBossLevel,
                       const CVector<unsigned int>& scoreTargets = CVector<unsigned int>(),
                       unsigned int numberOfMoves = 0);
    void ShowCollectionLevelPreview(const CVector<SP<CString>>& collectibleIds, const SP<MapLevel>& level);
    void ShowComingSoonDialog();
    // Null while the bundle has no such view.
    MapBufferView* GetBufferView() const;
    SP<CollaborationViewController> GetCollaborationViewById(unsigned int id) const;
    // Opens the lock's dialog with its price.
    void OnCollaborationViewClicked(CollaborationViewController& block);
    // On top of any open dialog.
    void ShowBossDifficultySelection(unsigned int levelId, const CVector<int>& costs);

    SP<MapNodeProfilePictureFrameView> GetUserProfilePictureView() const override;
    CVector<SP<MapNodeProfilePictureFrameView>> GetProfilePictureFramesOnLevel(unsigned int levelId) const;
    void SetCurrentUserProfilePicVisibility(bool visible) override;
    std::weak_ptr<int> GetLifetime() const override { return lifetime; }
    void OnPictureProfileFrameClicked(unsigned int levelId);
    void OnPictureProfileTimerExpired(unsigned int levelId);

    // The dialog the mediator opened last, for the boss choice after buying lives.
    void SetLastLevelInfo(unsigned int levelId, bool isBossLevel)
    {
        lastLevelInfoId = levelId;
        lastLevelInfoIsBossLevel = isBossLevel;
    }
    unsigned int GetLastLevelInfoId() const { return lastLevelInfoId; }
    bool IsLastLevelInfoBossLevel() const { return lastLevelInfoIsBossLevel; }

    void SetCoreUserId(unsigned int id) { currentUserId = static_cast<long long>(id); }
    int GetLastSectionIndex() const { return lastSectionIndex; }
    int GetNumberOfSections() const { return sections.GetSize(); }
    bool IsSectionAttached(int index) const;
    unsigned int GetFocusLevelId() const { return focusLevelId; }
    bool HasModalViews() const;
    const Math::CVector2i& GetScreenSize() const { return screenSize; }

private:
    void Load();
    void InitialiseTouch();
    void OnTouch(const Flash::Event& event);
    void LoadSectionBackgrounds();
    void LoadLevelStations();
    void AddStars(CSceneObject& station, const Math::CVector2f& pivot);
    void AddLevelNumber(CSceneObject& station, const SP<MapLevel>& level, const SFontTextProperties& properties);
    void AddProfilePictureViews(const SP<MapLevel>& level);
    void RemoveProfilePictureViews();
    void CreateBufferView();
    void CreateCollaborationBlocks();
    // Shown once the last level has a star.
    void UpdateBufferViewVisibility();
    void PlayPortraitAnimations(unsigned int levelId, const char* format, bool enabled);
    CVector<const MapLevel*> LevelPointers() const;

    CSceneResources resources;
    ICoreSystems* coreSystems;
    IAssetManager* assetManager;
    CVector<SP<MapNodeViewController>> stations;
    CVector<SP<CollaborationViewController>> blocks;
    CVector<SP<MapLevel>> levels;
    CVector<SP<MapNodeProfilePictureFrameView>> portraits;
    const CVector<bool>& isEpisodeUnlocked;
    unsigned int lastPlayedEpisodeId;
    unsigned int lastUnlockedLevelId;
    unsigned int focusLevelId;
    unsigned int focusEpisodeId;
    const CVector<SP<MapCollaboration>>& collaborations;
    int lastSectionIndex;
    long long currentUserId;
    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    GorvaneCameras* cameras;
    GenericSwitcher::SceneObjectInput* input;
    CSceneObject* world;
    CSceneObject* episodeRoot;
    CVector<CSceneObject*> sections;
    CSceneObject* collaborationBlocks;
    CVector<SP<ManagedSceneObject>> portraitRoots;
    SP<Robotlegs::MediatedView<MapBufferView>> bufferView;
    DelayedCalls portraitTimers;
    IProductAndItemTypeHandler* productAndItemTypeHandler;
    Math::CVector2i screenSize;
    unsigned int lastLevelInfoId;
    bool lastLevelInfoIsBossLevel;
    std::shared_ptr<int> lifetime;
};
