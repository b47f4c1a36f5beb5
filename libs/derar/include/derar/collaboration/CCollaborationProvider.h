#pragma once
// The collaboration gates of the game data and their slot counts.

#include "core/containers/CVector.h"
#include "derar/collaboration/CCollaborationContainer.h"

namespace Derar
{
class ICollaborationProvider
{
public:
    virtual ~ICollaborationProvider() {}
    virtual const CVector<CCollaborationContainerDefinition>& GetCollaborationContainerDefinitions() const = 0;
};

class CCollaborationProvider : public ICollaborationProvider
{
public:
    // Gates with more slots than this are refused; no gate asks that many friends.
    static const int MAX_SLOTS = 256;

    // Reads the root object's "collaboration" object: one member per gate, named by its id,
    // whose value is the slot count (0 when not an integer). Nothing else is read.
    void InitFromJson(const char* text);
    bool IsInitialized() const { return initialized; }
    const CVector<CCollaborationContainerDefinition>& GetCollaborationContainerDefinitions() const override
    {
        return definitions;
    }

private:
    CVector<CCollaborationContainerDefinition> definitions;
    bool initialized = false;
};
} // namespace Derar
