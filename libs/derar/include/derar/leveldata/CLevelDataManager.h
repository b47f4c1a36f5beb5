#pragma once
// The JSON description of every level (moves, targets, board, game mode), read once from the
// downloaded copy of the server's level file, or from the bundle's copy while none has been
// downloaded or when the downloaded one does not parse. The shell builds its levels from it.

#include "core/containers/CVector.h"
#include "derar/core/IDerar.h"

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace Vedozorari
{
class CStaticResourceProvider;
}

namespace Derar
{
class CLevelData
{
public:
    int id = 0;
    // The level's "level" member; part of the manager's parsed tree.
    const Json::CJsonNode* level = nullptr;
};

class ILevelDataManager : public IBaseManager
{
public:
    // In file order.
    virtual const CVector<CLevelData*>& GetAllLevelData() const = 0;
    // Null for a level the file does not describe.
    virtual const CLevelData* GetLevelData(int levelId) const = 0;
};

class CLevelDataManager : public ILevelDataManager
{
public:
    // serverPath is the resource's path on the backend's host, resourcePath the bundle's copy.
    CLevelDataManager(const char* serverPath, const char* resourcePath, Vedozorari::CStaticResourceProvider& provider);
    ~CLevelDataManager() override;
    CLevelDataManager(const CLevelDataManager&) = delete;
    CLevelDataManager& operator=(const CLevelDataManager&) = delete;

    void Initialize() override {}
    const CVector<CLevelData*>& GetAllLevelData() const override { return levels; }
    const CLevelData* GetLevelData(int levelId) const override;

private:
    // True when the text is JSON with a "levels" array; the levels are then read from it.
    bool Read(const char* text, unsigned int length);

    Json::CJsonParser* parser = nullptr;
    CVector<CLevelData*> levels;
};
} // namespace Derar
