#pragma once
// Asks whether to leave the game. It refuses to close until it has slid in: the back press
// that opened it also reaches the menu's layer, which would otherwise close it at once.

#include "core/strings/CStringId.h"
#include "shared/view/ContinueOrQuitDialogView.h"

class QuitGameView : public ContinueOrQuitDialogView
{
public:
    static const CStringId SCENE;

    QuitGameView(Robotlegs::ServiceLocator& locator, CSceneObject* parent);
    ~QuitGameView() override;
};
