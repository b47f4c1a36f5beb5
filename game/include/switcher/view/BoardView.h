#pragma once
// The board during a level: the grid, one view per drawn board object, the selection icons,
// the steal mark, the episode's picture and the hero-mode sparkles. It converts between tiles
// and positions (the board is square, centred on its layer's origin) and holds the touch mode
// its mediator reads.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/View.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/IBoardView.h"

#include <functional>

class CSceneObject;
class StealAlphaPoly;

namespace GenericSwitcher
{
class EffectsPlayer;
}

class BoardView : public Robotlegs::View, public IBoardView
{
public:
    // The scale factor's reference: a screen whose short side is 640 draws at 1.
    static constexpr float REFERENCE_SCREEN_SIZE = 640.0f;
    static constexpr float BOARD_OBJECTS_LAYER_Z = 100.0f;
    static constexpr float EPISODE_PICTURE_Z = BackgroundView::BACKGROUND_VIEW_Z - 10.0f;
    static constexpr float SPARKLE_Z = BackgroundView::BACKGROUND_VIEW_Z - 5.0f;

    // The scene "BoardView" of the locator's asset manager (an empty object without one); the
    // background view is made and mediated through the mediator map.
    BoardView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, int episode);
    ~BoardView() override;

    // min(width, height) / 8 in whole pixels, both ways.
    static Math::CVector2f CalculateItemSize(const Math::CVector2i& screen);
    static float CalculateScaleFactor(const Math::CVector2i& screen);

    void UpdateScreenSize(ICoreSystems& coreSystems, const Math::CVector2i& size) override;
    SP<BoardObjectView> CreateBoardObjectView(unsigned int id, const SP<ManagedSceneObject>& sceneObject,
                                              const GenericSwitcher::TileCoordinates& tile, int bonusQuantity) override;
    const Math::CVector2f& GetTileSize() const override { return tileSize; }
    // A tile as the window shows it, in pixels: the board is scaled to fit the window.
    Math::CVector2f GetShownTileSize() const;
    SP<BoardObjectView> GetBoardObjectViewById(unsigned int id) const override;
    CSceneResources& GetSceneResources() override { return *resources; }
    ICoreSystems* GetCoreSystems() override { return coreSystems; }
    IAssetManager* GetAssetManager() override { return assetManager; }
    Math::CVector2f GetSwitcherBoardOffset() const override;
    GenericSwitcher::TileCoordinates GetTileFromPosition(const Math::CVector2f& position) const override;
    GenericSwitcher::TileCoordinates GetTileFromBoardObjectLayerPosition(const Math::CVector2f& position) const;
    void GetBoardObjectViewsAtPosition(const Math::CVector2f& position,
                                       CVector<SP<BoardObjectView>>& out) const override;
    void GetBoardObjectsAtTile(const GenericSwitcher::TileCoordinates& tile,
                               CVector<SP<BoardObjectView>>& out) const override;
    void SetLastDownPosition(const Math::CVector2f& position) override { lastDownPosition = position; }
    const Math::CVector2f& GetLastDownPosition() const override { return lastDownPosition; }
    void RemoveBoardObjectView(unsigned int id) override;
    Math::CVector2f GetPositionFromTile(const GenericSwitcher::TileCoordinates& tile) const override;
    void ShowSelectionIcon(unsigned int id) override;
    // A booster's target: "tractor" has its own icon.
    void ShowSelectionIcon(const GenericSwitcher::TileCoordinates& tile, const char* boosterName);
    void HideSelectionIcon() override;
    // A red cross over a tapped tile that the selected booster does not take; it fades by itself.
    void ShowRefusedTile(const GenericSwitcher::TileCoordinates& tile);
    CSceneObject* GetRefusedMark() const { return refusedMark; }
    BonusAccumulatorSpriteFactory& GetBonusAccumulatorSpriteFactory() override { return *bonusFactory; }
    int GetTouchMode() const override { return interactionsDisabled ? TOUCH_MODE_NONE : touchMode; }
    void SetTouchMode(int mode) override { touchMode = mode; }

    void DisableInteractions() { interactionsDisabled = true; }
    void EnableInteractions() { interactionsDisabled = false; }
    void OnStealPerformed(const GenericSwitcher::TileCoordinates& tile);
    // The mark goes once no steal creature is left on the board.
    void HideStealMark();
    void GenerateShockWave(int column, int row, const std::function<void()>& callback);
    void AddSuperGrowthModeSparkles();

    float GetScaleFactor() const { return scaleFactor; }
    BackgroundView& GetBackgroundView() const { return *background.GetView(); }
    StealAlphaPoly& GetStealAlphaPoly() const { return *stealAlphaPoly; }
    CSceneObject* GetBoardObjectsLayer() const { return boardObjectsLayer.Get(); }
    const CVector<SP<BoardObjectView>>& GetBoardObjectViews() const { return objectViews; }
    CSceneObject* GetSelectionIcon() const;
    CSceneObject* GetBoosterSelectionIcon() const;
    CSceneObject* GetTractorSelectionIcon() const;
    int GetSparkleCount() const { return sparkles.GetSize(); }

    // Scales an object made for the board like the board's own pieces.
    void ApplyBoardObjectScaleFactorToSceneObject(CSceneObject& object) const;
    // Puts an effect's object at a place of the board layer. Playing tracks rebuild an object from
    // their base pose every frame, so the base moves with it.
    static void PlaceSceneObject(CSceneObject& object, const Math::CVector3f& at);
    // The effect player of the board's pieces, for controllers of other objects on the board.
    GenericSwitcher::EffectsPlayer* GetEffectsPlayer() const { return effects.Get(); }

private:
    void InitialiseSelectionIcon();
    void InitialiseBackgroundImage(int episode);
    SP<ManagedSceneObject> CreateIcon(const CStringId& sceneId);
    void MoveIcon(CSceneObject& icon, const Math::CVector2f& position);
    void InitialiseRefusedMark();
    void HideRefusedMark();

    Math::CVector2f tileSize;
    CAutoPointer<CSceneResources> resources;
    ICoreSystems* coreSystems;
    IAssetManager* assetManager;
    CAutoPointer<GenericSwitcher::EffectsPlayer> effects;
    CAutoPointer<BonusAccumulatorSpriteFactory> bonusFactory;
    CVector<SP<BoardObjectView>> objectViews;
    CAutoPointer<StealAlphaPoly> stealAlphaPoly;
    Robotlegs::MediatedView<BackgroundView> background;
    SP<ManagedSceneObject> selectionIcon;
    SP<ManagedSceneObject> boosterSelectionIcon;
    SP<ManagedSceneObject> tractorSelectionIcon;
    CSceneObject* boosterSelectionTag;
    CSceneObject* tractorSelectionTag;
    CSceneObject* backgroundImage;
    CSceneObject* refusedMark;
    CSceneObject* boardViewLayer;
    CAutoPointer<CSceneObject> boardObjectsLayer;
    int touchMode;
    bool interactionsDisabled;
    float scaleFactor;
    CVector<SP<CSceneObject>> sparkles;
    Math::CVector2f lastDownPosition;
};
