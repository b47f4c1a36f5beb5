#pragma once
// The shared description of the "transformer" kind: it keeps the settings themselves, whose
// transformation map says which entity type becomes which.

#include "genericswitcher/model/component/IComponentDescription.h"
#include "genericswitcher/model/component/TransformerComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class TransformerComponentDescription : public IComponentDescription
{
public:
    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    // Empty until Init.
    const SP<TransformerComponentDescriptionDTO>& GetDescriptionDTO() const { return dto; }

private:
    SP<TransformerComponentDescriptionDTO> dto;
};
} // namespace GenericSwitcher
