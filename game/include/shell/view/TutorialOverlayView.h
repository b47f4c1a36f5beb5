#pragma once
// What a running tutorial puts over the screen: a dark veil with holes where the lesson points,
// the lesson's pictures and texts (the pieces), and an optional green button. Drawn and touched
// on layer 8, so that it stays live while a tutorial switches the screens' layer 4 off.

#include "core/base/SP.h"
#include "core/strings/CString.h"
#include "robotlegs/View.h"
#include "shell/view/TutorialMesh.h"

class CSceneObject;
class IAssetManager;

namespace GenericSwitcher
{
class ButtonViewController;
}

class TutorialOverlayView : public Robotlegs::View
{
public:
    static const int OVERLAY_LAYER = 8;
    static const float VEIL_ALPHA;
    static const float FADE_SECONDS;
    // Around the lesson text, in the overlay's units: the plate's margin, and the gap between the
    // plate and the button.
    static const float TEXT_PLATE_MARGIN;
    static const float BUTTON_GAP;
    // Between what FrameObject frames and the frame, in the overlay's units.
    static const float FRAME_MARGIN;

    TutorialOverlayView(const SP<ManagedSceneObject>& sceneObject, const CString& overlayClassName,
                        IAssetManager& assetManager, const Math::CVector2i& screenSize);
    ~TutorialOverlayView() override;

    // Lays the overlay out again and rebuilds the veil around the moved pieces.
    void ScreenSizeChanged(const Math::CVector2i& size) override;
    // The overlay ignores the back button itself; its mediator turns it into a hook.
    void BackButtonPressed(const Flash::Event& event) override;

    void ApplyTutorialViewLayout(const Math::CVector2i& size);
    void TraverseSceneObject(CSceneObject& object);
    // Stretches the plate over the printed lines of the lesson text and moves the button past
    // them, on the side of the text the scene puts it on.
    void FitPiecesToText();
    void CreateTutorialMesh(const Math::CVector2i& size);
    void UpdateTutorialMesh(const Math::CVector2i& size);
    void TryToHookUpButton(CSceneObject& root);
    void FadeIn();
    // Moves the frame, and the veil's hole under it, by whole frames: a frame drawn over the
    // board's top left cell comes over the cell given, for a lesson about a piece that may stand
    // anywhere.
    void FrameCell(unsigned int column, unsigned int row);
    // Fits the frame, and the veil's hole under it, around what an object of another screen
    // shows where it comes to rest (a booster's button, wherever its panel, sliding or not, puts
    // it), a small margin beyond it. The overlay must hang in the scene where it is drawn.
    void FrameObject(CSceneObject& target);

    bool HasButton() const { return !button.IsNull(); }
    GenericSwitcher::ButtonViewController* GetButton() const { return button.Get(); }
    CSceneObject* GetPiecesObject() const { return pieces; }
    CSceneObject* GetVeilObject() const { return veil; }
    const TutorialMesh& GetMesh() const { return *mesh; }

private:
    const CString& overlayClassName;
    IAssetManager* assetManager;
    SP<TutorialMesh> mesh;
    CSceneObject* pieces;
    CSceneObject* veil;
    SP<GenericSwitcher::ButtonViewController> button;
    Math::CVector2i screenSize;
};
