#pragma once
// The swipe that asks whether the player really wants to leave the level: continue or quit.
// It closes only once it has slid in.

#include "core/strings/CStringId.h"
#include "shared/view/ContinueOrQuitDialogView.h"

class PlayerQuitSwipeView : public ContinueOrQuitDialogView
{
public:
    static const CStringId SCENE;

    PlayerQuitSwipeView(Robotlegs::ServiceLocator& locator, CSceneObject* parent);
    ~PlayerQuitSwipeView() override;
};
