/*
 * Supplies the defaults shared by the facets: state is written by the entity behind them, and a
 * facet without one writes nothing and has type id 0.
 */
#include "genericswitcher/model/facet/Facet.h"

namespace GenericSwitcher
{
Facet::~Facet() {}

bool Facet::HasGameState() const { return true; }

void Facet::FromJsonObject(const Json::CJsonNode&) {}

void Facet::ToJsonObject(Json::CJsonNode& node) const
{
    if (!entity.IsNull())
        entity->ToJsonObject(node);
}

const SP<Entity>& Facet::GetEntity() const { return entity; }

unsigned int Facet::GetTypeId() const { return entity.IsNull() ? 0 : entity->GetId(); }
} // namespace GenericSwitcher
