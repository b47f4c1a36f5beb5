#pragma once
// Anything whose game state can be put into a JSON object and taken back: entities, their
// stateful components, facets, tile coordinates and the level's models.

namespace Json
{
class CJsonNode;
}

namespace GenericSwitcher
{
class IGameStateSerializableToJsonObject
{
public:
    virtual ~IGameStateSerializableToJsonObject() {}

    virtual bool HasGameState() const = 0;
    virtual void FromJsonObject(const Json::CJsonNode& node) = 0;
    virtual void ToJsonObject(Json::CJsonNode& node) const = 0;
};
} // namespace GenericSwitcher
