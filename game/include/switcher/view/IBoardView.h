#pragma once
// What the board's mediator and playback steps use of the board view: object views by id,
// tile and position conversion, selection icons and the touch mode.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector2i.h"
#include "genericswitcher/entity/TileCoordinates.h"

class BoardObjectView;
class BonusAccumulatorSpriteFactory;
class CSceneResources;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

class IBoardView
{
public:
    // 0 ignores touches, 1 selects and drags pieces, 2 picks a booster's target tile.
    enum TouchMode
    {
        TOUCH_MODE_NONE = 0,
        TOUCH_MODE_SWAP = 1,
        TOUCH_MODE_BOOSTER_TILE = 2,
    };

    virtual ~IBoardView() {}

    virtual void UpdateScreenSize(ICoreSystems& coreSystems, const Math::CVector2i& size) = 0;
    // A view over the object at the tile's centre, in the board-objects layer.
    virtual SP<BoardObjectView> CreateBoardObjectView(unsigned int id, const SP<ManagedSceneObject>& sceneObject,
                                                      const GenericSwitcher::TileCoordinates& tile,
                                                      int bonusQuantity) = 0;
    virtual const Math::CVector2f& GetTileSize() const = 0;
    // Empty when the id has no view.
    virtual SP<BoardObjectView> GetBoardObjectViewById(unsigned int id) const = 0;
    virtual CSceneResources& GetSceneResources() = 0;
    // Null when the level runs without a screen.
    virtual ICoreSystems* GetCoreSystems() = 0;
    virtual IAssetManager* GetAssetManager() = 0;
    virtual Math::CVector2f GetSwitcherBoardOffset() const = 0;
    // From a screen position; a point far off the board gives a tile no board has.
    virtual GenericSwitcher::TileCoordinates GetTileFromPosition(const Math::CVector2f& position) const = 0;
    virtual void GetBoardObjectViewsAtPosition(const Math::CVector2f& position,
                                               CVector<SP<BoardObjectView>>& out) const = 0;
    // The views standing exactly on the tile's centre; one still moving is not found.
    virtual void GetBoardObjectsAtTile(const GenericSwitcher::TileCoordinates& tile,
                                       CVector<SP<BoardObjectView>>& out) const = 0;
    virtual void SetLastDownPosition(const Math::CVector2f& position) = 0;
    virtual const Math::CVector2f& GetLastDownPosition() const = 0;
    // Nothing for an id without a view.
    virtual void RemoveBoardObjectView(unsigned int id) = 0;
    // The tile's centre in the board-objects layer.
    virtual Math::CVector2f GetPositionFromTile(const GenericSwitcher::TileCoordinates& tile) const = 0;
    virtual void ShowSelectionIcon(unsigned int id) = 0;
    virtual void HideSelectionIcon() = 0;
    virtual BonusAccumulatorSpriteFactory& GetBonusAccumulatorSpriteFactory() = 0;
    // TOUCH_MODE_NONE while interactions are disabled.
    virtual int GetTouchMode() const = 0;
    virtual void SetTouchMode(int mode) = 0;
};
