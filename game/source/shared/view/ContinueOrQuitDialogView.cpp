/*
 * Shows a centred dialog that slides in and offers a continue and a quit button, and lets Close
 * through only once the slide-in is over.
 */
#include "shared/view/ContinueOrQuitDialogView.h"

#include "shared/view/DialogButtonFactory.h"

ContinueOrQuitDialogView::ContinueOrQuitDialogView(Robotlegs::ServiceLocator& locator,
                                                   const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                   bool dimsBackground)
    : DialogView(locator, scene, parent, dimsBackground, true, LOCATION_CENTRE)
{
    continueButton = DialogButtonFactory::Create(GetSceneObject(), "continue_button");
    quitButton = DialogButtonFactory::Create(GetSceneObject(), "quit_button");
}

ContinueOrQuitDialogView::~ContinueOrQuitDialogView() = default;

void ContinueOrQuitDialogView::Close()
{
    // A request made during the slide-in is dropped, not kept for later, so it has to be made
    // again.
    if (GetHasSlidIn())
        DialogView::Close();
}
