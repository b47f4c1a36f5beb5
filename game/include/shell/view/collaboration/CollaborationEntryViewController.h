#pragma once
// One friend slot of a collaboration lock's dialogs: empty, bought (a friend nobody knows, or a
// slot paid for) or showing the friend's portrait.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

#include <memory>

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;
class ICoreSystems;
class PortraitManager;

class CollaborationEntryViewController
{
public:
    enum State
    {
        STATE_NEW = 0,
        STATE_EMPTY = 1,
        STATE_BOUGHT = 2,
        STATE_PORTRAIT = 3,
    };
    static const int SLOT_COUNT = 3;
    // The picture address the shell gives a helping friend the backend does not know.
    static const char* const NULL_PROFILE_PIC_URL;

    CollaborationEntryViewController(CSceneResources& resources, CSceneObject& slot, ICoreSystems& coreSystems,
                                     unsigned int index);
    ~CollaborationEntryViewController();
    CollaborationEntryViewController(const CollaborationEntryViewController&) = delete;
    CollaborationEntryViewController& operator=(const CollaborationEntryViewController&) = delete;

    void SetProfilePictureUrl(long long userId, const char* name, const char* pictureUrl);
    void MarkAsEmpty();
    void MarkAsBought();

    // The three slots under "Helpers": "profile_group_1" to "profile_group_3", indices 0 to 2;
    // a missing slot is logged and left out.
    static void CreateEntries(CSceneResources& resources, CSceneObject& root, ICoreSystems& coreSystems,
                              CVector<SP<CollaborationEntryViewController>>& slots);

    State GetState() const { return state; }
    long long GetUserId() const { return userId; }
    const CString& GetPictureUrl() const { return pictureUrl; }
    unsigned int GetIndex() const { return index; }

private:
    void RemovePortrait();
    void PlacePortrait(const CSpriteTemplate& sprite);

    CSceneResources* resources;
    ICoreSystems* coreSystems;
    unsigned int index;
    CSceneObject* slot;
    CSceneObject* frame;
    CSceneObject* boughtPicture;
    CSceneObject* completedTick;
    CSceneObject* portrait;
    State state;
    long long userId;
    CString pictureUrl;
    // Lives as long as the slot, so that a download started for it lands on it; null offline.
    std::unique_ptr<PortraitManager> portraits;
};
