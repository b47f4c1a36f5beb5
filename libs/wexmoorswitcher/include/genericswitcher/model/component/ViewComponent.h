#pragma once
// The visual elements of one object, one per element of its type's view description; they are
// the description's own, as no object changes them.

#include "core/base/CLog.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/model/component/ViewComponentDescription.h"
#include "genericswitcher/model/component/ViewComponentElement.h"

namespace GenericSwitcher
{
class ViewComponent : public AbstractComponent
{
public:
    explicit ViewComponent(const SP<ViewComponentDescription>& description);

    const CVector<ViewComponentElement>& GetElements() const { return description->GetElements(); }
    const SP<ViewComponentDescription>& GetDescription() const { return description; }

    // The scene object of the first element, made by the game's asset source (anything with
    // CreateSceneObject(const CStringId&) returning an SP); its answer is returned unchanged.
    // The library knows no asset manager, hence the template. Without elements: an empty SP.
    template <typename AssetSource>
    auto CreateSceneObject(AssetSource& assets) const -> decltype(assets.CreateSceneObject(CStringId()))
    {
        const CVector<ViewComponentElement>& elements = GetElements();
        if (elements.GetSize() == 0 || elements[0].GetDescription().IsNull())
        {
            CLog::Error("ViewComponent: a view without elements has no scene object");
            return decltype(assets.CreateSceneObject(CStringId()))();
        }
        return assets.CreateSceneObject(elements[0].GetDescription()->GetMovieClipId());
    }

private:
    SP<ViewComponentDescription> description;
};
} // namespace GenericSwitcher
