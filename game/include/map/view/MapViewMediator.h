#pragma once
// Connects the map view with the map context: taps on stations open the level's dialog, the
// progress made while away is played back, level and user updates reach the view, and the bars
// follow the dialogs it opens.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Mediator.h"

class OnScreen;
class GrellSharedToplistEntry;
class MapLevel;
class MapLevelsModel;
class MapNodeViewController;
class MapStartupParameters;
class MapView;
class RecentProgression;

namespace GenericSwitcher
{
class PlaybackQueue;
class TimelineManager;
} // namespace GenericSwitcher

class MapViewMediator : public Robotlegs::Mediator
{
public:
    explicit MapViewMediator(Robotlegs::ServiceLocator& locator);
    ~MapViewMediator() override;

    void OnRegister() override;
    void OnMenuButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void ShowRecentProgression(const SP<RecentProgression>& progression);
    // A lesson runs: the owner of what stands on screen asks the lessons.
    bool IsTutorialActive() const;

private:
    void OnMapNodeViewTouchDown(const SP<MapNodeViewController>& station);
    void OnMapNodeViewTouchOut(const SP<MapNodeViewController>& station);
    void OnMapNodeViewTouchUp(const SP<MapNodeViewController>& station);
    void OnStartup();
    void OnLevelsUpdated();
    void OnNextLevelSelected(unsigned int levelId);
    void OnLessonClosed();
    void OnBoughtLivesFull();
    void OnShowBossModeDifficultyPanel(unsigned int levelId);
    void OnSendLifeButtonClicked(long long userId);
    void ShowRecentProgressionAnimations(const SP<RecentProgression>& progression);
    // Opens the level's preview or its dialog; an unknown level is logged and does nothing.
    bool OpenLevel(unsigned int levelId);
    void ShowLevelPreviewDialog(const SP<MapLevel>& level);
    void ShowCollectionLevelPreview(const SP<MapLevel>& level);
    void ShowComingSoonDialog();
    const CVector<SP<GrellSharedToplistEntry>>* GetTopListForLevel(const MapLevel& level) const;

    MapLevelsModel* levelsModel;
    MapStartupParameters* startupParameters;
    Robotlegs::ServiceLocator& locator;
    GenericSwitcher::PlaybackQueue* playbackQueue;
    GenericSwitcher::TimelineManager* timelineManager;
    MapView* mapView;
    OnScreen* onScreen;
    // The number this map was shown as; OnScreen::SHELL outside the game.
    unsigned long mapShown;
    // The level whose dialog opens once the lesson on screen closes; 0 for none.
    unsigned int levelAfterLesson;
};
