/*
 * Keeps one copy of the animation name, which components reach through their description.
 */
#pragma once
// The shared description of the "itemTargetView" kind: the fly animation's name.

#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"

class ItemTargetViewComponentDescription : public GenericSwitcher::IComponentDescription
{
public:
    ItemTargetViewComponentDescription();

    void Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto) override;
    // ItemTargetViewComponent stores only a raw pointer to its description, so this object must
    // outlive every component made from it.
    SP<GenericSwitcher::AbstractComponent>
    CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self) override;

    const CString& GetFlyAnimationName() const { return flyAnimationName; }

private:
    CString flyAnimationName;
};
