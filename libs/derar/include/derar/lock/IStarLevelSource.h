#pragma once
// The stored star levels as the star locks read them.

namespace Derar
{
class CStarLevel;

class IStarLevelSource
{
public:
    virtual ~IStarLevelSource() {}
    // Null for a level the player has no record of.
    virtual const CStarLevel* GetLevel(int id) const = 0;
};
} // namespace Derar
