#pragma once
// Praise after a turn whose matches added up to much: the message rises 100 units and fades in
// 1.2 s. Below 14 nothing is shown. The queue goes on at once; DESTROY when it has gone.

#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;
class SwitcherView;

class ShowCongratulatoryMessagePlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static const CStringId SCENE;
    static constexpr float SECONDS = 1.2f;
    static constexpr float RISE = 100.0f;

    ShowCongratulatoryMessagePlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                          unsigned int total, IAssetManager& assets, ICoreSystems& coreSystems);
    ~ShowCongratulatoryMessagePlaybackStep() override;
    void Start() override;

    // The message's key for a turn's total; null below 14.
    static CStringId GetMessageKey(unsigned int total);
    unsigned int GetTotal() const { return total; }
    CSceneObject* GetMessage() const;

private:
    SwitcherView& view;
    IAssetManager& assets;
    ICoreSystems& coreSystems;
    unsigned int total;
    SP<ManagedSceneObject> message;
};
