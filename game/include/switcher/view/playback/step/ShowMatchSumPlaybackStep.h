#pragma once
// The points of one match: a number at the centre of the matched tiles that grows to 2.5 times
// its size and fades in 0.8 s. The queue goes on at once; DESTROY when the number has gone.

#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;
class SwitcherView;

class ShowMatchSumPlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static const CStringId SCENE;
    static constexpr float SECONDS = 0.8f;
    static constexpr float GROWTH = 2.5f;

    ShowMatchSumPlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                             const CVector<GenericSwitcher::TileCoordinates>& tiles, unsigned int sum,
                             IAssetManager& assets, ICoreSystems& coreSystems);
    ~ShowMatchSumPlaybackStep() override;
    void Start() override;

    Math::CVector2f CalculateCenterPositionOfMatch() const;
    unsigned int GetSum() const { return sum; }
    CSceneObject* GetNumber() const;

private:
    SwitcherView& view;
    IAssetManager& assets;
    ICoreSystems& coreSystems;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    unsigned int sum;
    SP<ManagedSceneObject> number;
};
