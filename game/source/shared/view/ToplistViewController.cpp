#include "shared/view/ToplistViewController.h"

#include "core/scene/CSceneObject.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <cstdio>
#include <cstring>

namespace
{
void SetShown(CSceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

// Copies at most size - 1 bytes and never leaves half a UTF-8 character at the end.
void CopyCut(char* buffer, int size, const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    int kept = length < size - 1 ? length : size - 1;
    if (kept < length)
    {
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
            --kept;
    }
    std::memcpy(buffer, text, static_cast<size_t>(kept));
    buffer[kept] = '\0';
}
} // namespace

ToplistViewController::ToplistViewController(CSceneObject* container, CSceneObject* noConnection,
                                             ICoreSystems* coreSystems, std::function<void()> onConnect)
    : container(container)
    , noConnection(noConnection)
    , coreSystems(coreSystems)
    , onConnect(std::move(onConnect))
    , connectListener(0)
    , filled(0)
    , showingConnect(false)
    , names{}
    , scores{}
{
    if (noConnection != nullptr)
    {
        connectButton = DialogButtonFactory::Create(noConnection, "ConnectButton");
        if (connectButton)
            connectListener = connectButton->AddEventListener(Flash::TouchEvent::UP,
                                                              [this](const Flash::Event&)
                                                              {
                                                                  if (this->onConnect)
                                                                      this->onConnect();
                                                              });
    }
    SetShown(noConnection, false);
    for (int row = 0; row < MAX_ROWS; ++row)
        SetShown(Row(row), false);
}

ToplistViewController::~ToplistViewController()
{
    if (connectButton)
        connectButton->RemoveEventListener(Flash::TouchEvent::UP, connectListener);
}

CSceneObject* ToplistViewController::Row(int row) const
{
    if (container == nullptr)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof(name), "ToplistEntry%d", row + 1);
    return container->Find(CStringId(name));
}

void ToplistViewController::StartPopulate(const CVector<SP<GrellSharedToplistEntry>>& newEntries)
{
    entries = newEntries;
    filled = 0;
    showingConnect = false;
    SetShown(noConnection, false);
    SetShown(container, true);
    for (int row = 0; row < MAX_ROWS; ++row)
    {
        names[row][0] = '\0';
        scores[row][0] = '\0';
        SetShown(Row(row), false);
    }
}

void ToplistViewController::HideTopListEntriesAndShowConnectButton()
{
    entries.Clear();
    filled = 0;
    showingConnect = true;
    for (int row = 0; row < MAX_ROWS; ++row)
        SetShown(Row(row), false);
    SetShown(noConnection, true);
}

void ToplistViewController::Update(const CTimer&)
{
    if (filled < entries.GetSize() && filled < MAX_ROWS)
    {
        FillRow(filled);
        ++filled;
    }
}

void ToplistViewController::FillRow(int row)
{
    const SP<GrellSharedToplistEntry>& entry = entries[row];
    if (entry.IsNull())
        return;
    const char* name = entry->GetName().Get();
    CopyCut(names[row], NAME_BUFFER_SIZE, name != nullptr ? name : "");
    std::snprintf(scores[row], SCORE_BUFFER_SIZE, "%u", entry->GetValue());
    CSceneObject* object = Row(row);
    SetShown(object, true);
    if (object == nullptr || coreSystems == nullptr)
        return;
    if (CSceneObject* nameText = object->Find(CStringId("Name")))
        SceneObjectUtil::SetText(*nameText, "%s", static_cast<const char*>(names[row]), *coreSystems);
    if (CSceneObject* score = object->Find(CStringId("Score")))
        SceneObjectUtil::SetText(*score, "%s", static_cast<const char*>(scores[row]), *coreSystems);
}
