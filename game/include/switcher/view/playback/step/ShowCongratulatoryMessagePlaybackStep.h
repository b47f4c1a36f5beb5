#pragma once
// Praise after a turn whose matches added up to much: the message rises 100 units and fades in
// 1.2 s. Below 14 nothing is shown. The queue goes on at once; DESTROY when it has gone. The same
// message, given its own key, says why a booster was refused, and stays longer to be read.

#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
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
    static constexpr float REFUSAL_SECONDS = 2.4f;

    ShowCongratulatoryMessagePlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                          unsigned int total, IAssetManager& assets, ICoreSystems& coreSystems);
    // Shows the key's text for the given seconds.
    ShowCongratulatoryMessagePlaybackStep(SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                          const char* key, float seconds, IAssetManager& assets,
                                          ICoreSystems& coreSystems);
    ~ShowCongratulatoryMessagePlaybackStep() override;
    void Start() override;

    // The message's key for a turn's total; null below 14.
    static CStringId GetMessageKey(unsigned int total);
    unsigned int GetTotal() const { return total; }
    const CStringId& GetKey() const { return key; }
    CSceneObject* GetMessage() const;

private:
    SwitcherView& view;
    IAssetManager& assets;
    ICoreSystems& coreSystems;
    unsigned int total;
    CStringId key;
    // The key's name when it was given by name: the text then carries it.
    CString keyName;
    float seconds;
    SP<ManagedSceneObject> message;
};
