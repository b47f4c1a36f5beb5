#pragma once
// Not blocking: chameleons take the place of the pieces they replace and play "appearing";
// each then sparkles with "super_fruit_effect". COMPLETE at once, DESTROY when every
// "appearing" has ended (at once when there is none).

#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

namespace GenericSwitcher
{
class AnimationController;
class ViewFacet;
} // namespace GenericSwitcher

class AddChameleonBoosterPlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId APPEARING;
    static const CStringId SUPER_FRUIT_EFFECT;

    AddChameleonBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                    const CVector<unsigned int>& replacedIds, const CVector<unsigned int>& chameleonIds,
                                    const CVector<GenericSwitcher::TileCoordinates>& tiles,
                                    const CVector<SP<GenericSwitcher::ViewFacet>>& viewFacets);
    ~AddChameleonBoosterPlaybackStep() override;
    void Start() override;

private:
    struct SAppearing
    {
        unsigned int id;
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
    };

    void OnAppearingAnimationComplete(unsigned int id);
    void DropGoneChameleons();

    static constexpr float GONE_CHECK_SECONDS = 0.25f;

    CVector<unsigned int> replacedIds;
    CVector<unsigned int> chameleonIds;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    CVector<SP<GenericSwitcher::ViewFacet>> viewFacets;
    CVector<SAppearing> appearing;
    bool destroyed;
};
