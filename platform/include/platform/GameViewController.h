#pragma once
// The root view controller: it owns the game's view, sets the first supported rotation once
// the view is loaded, and passes on rotations and memory warnings.

#include "platform/CIosApp.h"

class CHostOptions;
class EAGLView;
class IQGLContextIOS;

class GameViewController
{
public:
    GameViewController();
    ~GameViewController();
    GameViewController(const GameViewController&) = delete;
    GameViewController& operator=(const GameViewController&) = delete;

    // Makes the view and sets it up on the surface; false when the game cannot start.
    bool Initialize(IQGLContextIOS* context, const CHostOptions& options, CIosApp::FCreateApp createApp);
    // The view is in place: the first of the rotations 1, 2, 4, 8 the game supports is set.
    void ViewDidLoad();
    // Rotations outside the supported mask change nothing.
    void OrientationChanged(int rotation);
    void DidReceiveMemoryWarning();

    EAGLView* GetView() const { return mainView; }

private:
    EAGLView* mainView;
};
