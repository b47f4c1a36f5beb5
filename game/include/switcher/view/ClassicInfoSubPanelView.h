#pragma once
// The info panel of classic and collection levels: the growth bar fills towards three stars
// that light up at the level's thresholds.

#include "switcher/view/InfoSubPanelViewBase.h"
#include "wexmoorcommon/utils/PiecewiseLinearMap.h"

class ClassicInfoSubPanelView : public InfoSubPanelViewBase
{
public:
    // The bar's fraction by growth; the x values of points 2 to 4 become the star thresholds.
    static const WexmoorCommon::SMapPoint starDistancesAlongGrowthBar[4];

    ClassicInfoSubPanelView(Robotlegs::ServiceLocator& locator, CSceneObject* panel,
                            const CVector<unsigned int>& scoreTargets);

    void OnGrowthRateSet() override;

    float GetGrowthBarFraction() const { return barFraction; }
    bool IsStarActive(int star) const;
    int GetStarSoundsPlayed() const { return starSoundsPlayed; }

private:
    void SetGrowthStarActive(int star, bool active);

    CSceneObject* activeStars[3];
    CSceneObject* inactiveStars[3];
    WexmoorCommon::SMapPoint points[4];
    WexmoorCommon::PiecewiseLinearMap map;
    CVector<unsigned int> thresholds;
    float barFraction;
    int starSoundsPlayed;
};
