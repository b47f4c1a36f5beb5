#pragma once
// Opens the connection dialog on the shell's layer, saying that it connects; it waits behind
// any dialog that is open.

#include "robotlegs/Command.h"

class CSceneObject;
class IModalLayerView;

namespace Robotlegs
{
class MediatorMap;
}

class ShowFacebookConnectionDialogCommand : public Robotlegs::Command
{
public:
    // All borrowed: the root view's scene object and layer, the shell's mediator map.
    ShowFacebookConnectionDialogCommand(Robotlegs::ServiceLocator& locator, CSceneObject* parent,
                                        IModalLayerView& layer, Robotlegs::MediatorMap& mediatorMap);

    void Execute() override;

private:
    CSceneObject* parent;
    IModalLayerView& layer;
    Robotlegs::MediatorMap& mediatorMap;
};
