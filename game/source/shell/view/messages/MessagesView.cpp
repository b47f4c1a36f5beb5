/*
 * Shows a list of messages page by page in a panel with a fixed set of reusable entries, a row of
 * page dots and two paging buttons. The constructor builds the entries and dots once; paging only
 * changes which messages they display. Callers clear the list, add messages and then call
 * UpdateView, since neither the list methods nor the paging methods redraw anything. The state
 * shared by these steps is page and firstShown, where firstShown is the index of the message in
 * the top entry.
 */
#include "shell/view/messages/MessagesView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "shell/model/MessagesModel.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

namespace
{
const CStringId PANEL_SCENE("messages_view");
const CStringId ENTRY_SCENE("message_view_template");
const char* const ACTIVE_DOT = "tex/brown_dot_active.png";
const char* const INACTIVE_DOT = "tex/brown_dot_inactive.png";

// Runs while the base class is being initialised, before the members exist, so it resolves the
// asset manager itself instead of using the assetManager field.
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(PANEL_SCENE) : SP<ManagedSceneObject>();
}

CSceneObject* FindPart(CSceneObject* root, const char* name)
{
    CSceneObject* found = root != nullptr ? root->Find(CStringId(name)) : nullptr;
    if (found == nullptr)
        CLog::Error("MessagesView: \"messages_view\" has no \"%s\"", name);
    return found;
}

// Accepts null, so callers can pass parts that FindPart did not find.
void Show(CSceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

Math::CVector2f Centre(const CSpriteTemplate& sprite)
{
    const CAABB& box = sprite.GetData().box;
    return Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
}
} // namespace

MessagesView::MessagesView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                           CSceneObject* parent)
    : DialogView(locator, CreateScene(locator), parent, false, true, LOCATION_RIGHT)
    , messagesModel(locator.Resolve<MessagesModel>())
    , assetManager(locator.Resolve<IAssetManager>())
    , firstShown(0)
    , page(0)
    , nextButtonObject(nullptr)
    , prevButtonObject(nullptr)
    , activeDotTemplate(nullptr)
    , inactiveDotTemplate(nullptr)
{
    CSceneObject* root = GetSceneObject();
    nextButton = DialogButtonFactory::Create(root, "button_next");
    prevButton = DialogButtonFactory::Create(root, "button_previous");
    nextButtonObject = FindPart(root, "button_next");
    prevButtonObject = FindPart(root, "button_previous");
    activeDotTemplate = FindPart(root, "brown_dot_active");
    inactiveDotTemplate = FindPart(root, "brown_dot_inactive");

    CSceneObject* firstPlace = FindPart(root, "panel1");
    // panel1 only marks where the first entry goes: its height is read here and it is hidden
    // further down. Entry i is placed at firstY + i * ENTRY_PITCH.
    const float firstY = firstPlace != nullptr ? firstPlace->GetTransformation().translation.y : 0.0f;
    if (assetManager != nullptr && coreSystems != nullptr && root != nullptr)
    {
        for (int i = 0; i < ENTRIES_PER_PAGE; ++i)
        {
            SP<ManagedSceneObject> scene = assetManager->CreateSceneObject(ENTRY_SCENE);
            // Stops at the first failure, so there may be fewer entries than ENTRIES_PER_PAGE.
            // Later loops therefore run to entries.GetSize().
            if (scene.Get() == nullptr || scene->Get() == nullptr)
            {
                CLog::Error("MessagesView: no scene \"message_view_template\"");
                break;
            }
            CSceneObject* object = scene->Get();
            object->GetTransformation().translation.y = firstY + ENTRY_PITCH * static_cast<float>(i);
            object->GetTransformation().changed = true;
            entryScenes.PushBack(scene);
            entries.PushBack(SP<Robotlegs::MediatedView<MessageView>>(new Robotlegs::MediatedView<MessageView>(
                locator, mediatorMap, new MessageView(scene, *coreSystems, *assetManager, resources))));
            root->AddSceneObject(object, -1);
        }
    }
    Show(firstPlace, false);

    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (templates != nullptr)
    {
        // All dots start with the inactive sprite, and dotActive starts as false to match.
        // SetDotSprite relies on the two agreeing. The dots are not attached to the panel until
        // UpdatePageIndicator needs them.
        const CSpriteTemplate inactive = templates->Create(INACTIVE_DOT, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        for (int i = 0; i < MAX_PAGE_DOTS; ++i)
        {
            CSceneObject* dot = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
            SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
                *dot, inactive, resources, Math::CVector2f(1, 1), Centre(inactive), false, SpriteMeshUtil::BLEND_ON);
            pageDots.PushBack(dot);
            dotActive.PushBack(false);
        }
    }

    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(PANEL_SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // The two template dots are never displayed themselves, but the active one still supplies the
    // height and depth for the real dots.
    Show(activeDotTemplate, false);
    Show(inactiveDotTemplate, false);
}

// The entries' and dots' objects hang below the panel, which goes after them.
MessagesView::~MessagesView()
{
    // Dots that belong to no current page are already detached, hence the parent check.
    for (CSceneObject* dot : pageDots)
    {
        if (dot->GetParent() != nullptr)
            dot->RemoveFromParent();
    }
    for (SP<Robotlegs::MediatedView<MessageView>>& entry : entries)
    {
        CSceneObject* object = (*entry)->GetSceneObject();
        if (object != nullptr && object->GetParent() != nullptr)
            object->RemoveFromParent();
    }
    // The views are released before the list of scenes they were built on.
    entries.Clear();
    entryScenes.Clear();
}

void MessagesView::Close() { ModalView::Close(); }

// Does nothing when the panel is already detached, so a repeated call is harmless.
void MessagesView::Remove()
{
    CSceneObject* object = GetSceneObject();
    if (object != nullptr && object->GetParent() != nullptr)
        object->RemoveFromParent();
}

void MessagesView::AddMessage(const MessageViewData& data) { messages.PushBack(data); }

// Leaves page and firstShown alone, so refilling the list after a change keeps the reader on the
// same page.
void MessagesView::ClearMessagesAndSetCapacity(unsigned int n)
{
    messages.Clear();
    if (n > 0)
        messages.Reserve(static_cast<int>(n));
}

// Rounds up, so a partly filled page counts. If a page held 3 entries, 7 messages would give (7 +
// 2) / 3 = 3 pages, and an empty list gives 0.
int MessagesView::GetPageCount() const { return (messages.GetSize() + ENTRIES_PER_PAGE - 1) / ENTRIES_PER_PAGE; }

void MessagesView::NextMessagePage()
{
    const int pages = GetPageCount();
    // Wraps from the last page to the first: with 3 pages, page 2 leads to (2 + 1) % 3 = 0. The
    // test for pages avoids a modulo by zero on an empty list.
    page = pages > 0 ? (page + 1) % pages : 0;
    firstShown = static_cast<unsigned int>(page * ENTRIES_PER_PAGE);
}

void MessagesView::PrevMessagePage()
{
    const int pages = GetPageCount();
    // Wraps the other way, from page 0 to the last page, and stays at 0 when the list is empty.
    page = page > 0 ? page - 1 : (pages > 0 ? pages - 1 : 0);
    firstShown = static_cast<unsigned int>(page * ENTRIES_PER_PAGE);
}

// The step back comes first because the entries read firstShown and the dots read page.
void MessagesView::UpdateView()
{
    // The last page became empty.
    if (messages.GetSize() > 0 && firstShown >= static_cast<unsigned int>(messages.GetSize()))
        PrevMessagePage();
    UpdateMessageViews();
    UpdatePageIndicator();
    UpdatePageButtons();
}

// Gives null for an index out of range, which lets callers loop to ENTRIES_PER_PAGE even if fewer
// entries were built.
MessageView* MessagesView::GetEntry(int i) const
{
    return i >= 0 && i < entries.GetSize() ? entries[i]->GetView() : nullptr;
}

// Entry i shows message firstShown + i. Entries past the end of the list are hidden and keep their
// old details until they are filled again.
void MessagesView::UpdateMessageViews()
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        MessageView* entry = entries[i]->GetView();
        const unsigned int index = firstShown + static_cast<unsigned int>(i);
        const bool shown = index < static_cast<unsigned int>(messages.GetSize());
        if (shown)
            entry->SetMessageDetails(messages[static_cast<int>(index)]);
        Show(entry->GetSceneObject(), shown);
    }
}

// Swaps the sprite only when the state changes, so a redraw of the same page creates no new
// templates. The index must be valid for both pageDots and dotActive.
void MessagesView::SetDotSprite(int i, bool active)
{
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    if (templates == nullptr || dotActive[i] == active)
        return;
    const CSpriteTemplate sprite =
        templates->Create(active ? ACTIVE_DOT : INACTIVE_DOT, nullptr, nullptr, TEXTURE_FLIP_NONE, false);
    SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(*pageDots[i], sprite, Math::CVector2f(1, 1), Centre(sprite),
                                                          SpriteMeshUtil::BLEND_ON);
    dotActive[i] = active;
}

// Dots beyond the page count are hidden and detached, the others are placed and attached on
// demand. Pages beyond the number of dots get none.
void MessagesView::UpdatePageIndicator()
{
    CSceneObject* root = GetSceneObject();
    const int pages = GetPageCount();
    const Math::CVector3f place =
        activeDotTemplate != nullptr ? activeDotTemplate->GetTransformation().translation : Math::CVector3f(0, 0, 0);
    for (int i = 0; i < pageDots.GetSize(); ++i)
    {
        CSceneObject* dot = pageDots[i];
        if (i >= pages)
        {
            Show(dot, false);
            if (dot->GetParent() != nullptr)
                dot->RemoveFromParent();
            continue;
        }
        SetDotSprite(i, i == page);
        // Centres the row around x 0. With 3 pages the dots are at -DOT_PITCH, 0 and DOT_PITCH;
        // with 4 they are at -1.5, -0.5, 0.5 and 1.5 times DOT_PITCH.
        dot->GetTransformation().translation = Math::CVector3f(static_cast<float>(pages) * -0.5f * DOT_PITCH +
                                                                   DOT_PITCH * 0.5f + DOT_PITCH * static_cast<float>(i),
                                                               place.y, place.z);
        dot->GetTransformation().changed = true;
        Show(dot, true);
        if (dot->GetParent() == nullptr && root != nullptr)
            root->AddSceneObject(dot, -1);
    }
    // One page needs no dot.
    if (pages == 1 && pageDots.GetSize() > 0)
        Show(pageDots[0], false);
}

void MessagesView::UpdatePageButtons()
{
    const bool several = GetPageCount() > 1;
    Show(nextButtonObject, several);
    Show(prevButtonObject, several);
}

// Looks only at the buttons' own visibility, not at that of the panel above them.
bool MessagesView::ArePageButtonsShown() const
{
    return nextButtonObject != nullptr && nextButtonObject->GetVisibility() != CSceneObject::VISIBILITY_NEVER &&
           prevButtonObject != nullptr && prevButtonObject->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

// Both conditions count, because a dot that was never attached has not been hidden either.
bool MessagesView::IsDotShown(int i) const
{
    return i >= 0 && i < pageDots.GetSize() && pageDots[i]->GetParent() != nullptr &&
           pageDots[i]->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

bool MessagesView::IsDotActive(int i) const { return i >= 0 && i < dotActive.GetSize() && dotActive[i]; }
