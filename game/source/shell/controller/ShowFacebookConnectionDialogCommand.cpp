/*
 * Builds the Facebook connection dialog together with its mediator, puts it in its connecting
 * state and hands it to the modal layer.
 */
#include "shell/controller/ShowFacebookConnectionDialogCommand.h"

#include "robotlegs/MediatedViewUtil.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/IModalLayerView.h"

ShowFacebookConnectionDialogCommand::ShowFacebookConnectionDialogCommand(Robotlegs::ServiceLocator& locator,
                                                                         CSceneObject* parent, IModalLayerView& layer,
                                                                         Robotlegs::MediatorMap& mediatorMap)
    : Robotlegs::Command(locator), parent(parent), layer(layer), mediatorMap(mediatorMap)
{
}

void ShowFacebookConnectionDialogCommand::Execute()
{
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, parent);
    // The modal layer takes an entry typed on ModalView, so the dialog is wrapped as one here.
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    // Done before the dialog joins the layer, so that it is already in the connecting state when
    // it is added.
    dialog->ShowConnecting();
    layer.AddModalView(entry);
}
