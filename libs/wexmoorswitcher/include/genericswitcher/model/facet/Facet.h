#pragma once
// A typed view of one entity by one capability. Facets are made freely and dropped; two
// facets show the same board object when ReferencesSameEntityAs says so, never by address.

#include "core/base/SP.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class Facet : private IGameStateSerializableToJsonObject
{
public:
    // Made and dropped with every piece: shares of every kind come from the pooled blocks.
    typedef void SPPooledBlocks;

    // Made for every facet of every new piece: inline.
    explicit Facet(const SP<Entity>& entity) : entity(entity) {}
    ~Facet() override;

    bool HasGameState() const override;
    // Facets keep no state of their own; reading is the factory's work.
    void FromJsonObject(const Json::CJsonNode& node) override;
    // The entity's state.
    void ToJsonObject(Json::CJsonNode& node) const override;
    virtual const SP<Entity>& GetEntity() const;
    // The entity id: the type of the board object.
    virtual unsigned int GetTypeId() const;

    bool ReferencesSameEntityAs(const Facet& other) const { return GetEntity().Get() == other.GetEntity().Get(); }
    // The entity this facet was made for, without a virtual call: for walks over whole lists.
    const Entity* GetOwnEntity() const { return entity.Get(); }

protected:
    // The facet's hold on its entity, which holds its components for its whole life (they are
    // only ever added): the kinds built on this class keep plain pointers to the components.
    SP<Entity> entity;
};
} // namespace GenericSwitcher
