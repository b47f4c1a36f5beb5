// The message centre on the shipped scenes and texts: entries by message type, pages of four
// with their dots and buttons, refreshes on every change, closing at once when empty, the
// entries' buttons, and a frame left in the build folder's screenshots/ for a person to look at.
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/FakeShellModule.h"
#include "gametest/HalfSizeScreen.h"
#include "gametest/ShippedScenes.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/event/MessagesEvent.h"
#include "shell/model/LifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/view/messages/MessageView.h"
#include "shell/view/messages/MessageViewDataCreator.h"
#include "shell/view/messages/MessageViewMediator.h"
#include "shell/view/messages/MessagesView.h"
#include "shell/view/messages/MessagesViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using HalfSizeScreen::GAME_HEIGHT;
using HalfSizeScreen::GAME_WIDTH;
using HalfSizeScreen::HEIGHT;
using HalfSizeScreen::WIDTH;
// Sender id of the messages built here. The type table expects it back as userId.
const long long FRIEND = 7;

// Wires the real life and message models, the mediators and the view to one dispatcher, with a
// fake service in place of the backend. A test fills the model, opens the view and then changes
// the model or taps buttons. No command listens here, so accepting or rejecting only announces the
// message, and a test removes it from the model itself.
class MessageCentre : public ShippedScenes
{
protected:
    MessageCentre() : ShippedScenes(WIDTH, HEIGHT, 512) {}

    void SetUp() override
    {
        // The base goes first because assets, used on the next lines, is inherited from it.
        ShippedScenes::SetUp();
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId("messages_view"), "res/scenes/messages_view.xml",
                                                       "res/scenes/messages_view_layout.xml");
        assets->AddSceneIdToFilenameMapping(CStringId("message_view_template"),
                                            "res/scenes/view_templates/message_view_template.xml");
        LoadScenes();

        // The systems work in full game coordinates, while the fixture's constructor asked for the
        // half-size screen. The pixel checks at the end of the file convert between the two.
        systems = std::make_unique<CoreSystems>(Systems(Math::CVector2i(GAME_WIDTH, GAME_HEIGHT)));

        // Registered as unmanaged because the fixture owns these objects. The two models take the
        // locator in their constructors, so what they may look up is registered before they are
        // built.
        services.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        services.RegisterUnmanagedSingleton<IAssetManager, AssetManager>(assets.get());
        services.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        services.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
        lives = std::make_unique<LifeModel>(services);
        services.RegisterUnmanagedSingleton<ILifeModel, LifeModel>(lives.get());
        model = std::make_unique<MessagesModel>(services, nullptr);
        services.RegisterUnmanagedSingleton<MessagesModel, MessagesModel>(model.get());
        mediators.MapView<MessagesView, MessagesViewMediator>();
        mediators.MapView<MessageView, MessageViewMediator>();
        for (const CStringId* type : {&MessagesEvent::ACCEPT_MESSAGE, &MessagesEvent::REJECT_MESSAGE})
        {
            dispatcher.AddEventListener(
                *type,
                [this](const Flash::Event& event)
                {
                    // The cast holds because this listener is added only for the two MessagesEvent
                    // types. Message 2 accepted is recorded as "accept 2".
                    const long long id = static_cast<const MessagesEvent&>(event).messageId;
                    heard.push_back((event.GetType() == MessagesEvent::ACCEPT_MESSAGE ? "accept " : "reject ") +
                                    std::to_string(id));
                });
        }
        // Two of five life slots start free. The drawing test fills them.
        lives->SetMaxLives(5);
        lives->SetLives(3);
        // The view's parent starts outside the scene. Only the drawing test hangs it under the
        // scene root.
        parent = std::make_unique<CSceneObject>(nullptr, -1, 0);
    }

    void TearDown() override
    {
        // The view goes first, since it was built on the parent, the services and the mediators
        // that are still alive here. The parent then leaves the scene root before it is destroyed,
        // so the root keeps no pointer to it. The null check covers a SetUp that stopped before
        // creating it.
        centre.reset();
        if (parent)
            parent->RemoveFromParent();
        parent.reset();
        model.reset();
        lives.reset();
        ShippedScenes::TearDown();
    }

    void Add(int count, const char* type = "giveLife")
    {
        for (int i = 0; i < count; ++i)
        {
            // Ids come from the model's own counter, so they stay distinct over repeated calls.
            // With a view open, each added message also refreshes it.
            const long long id = model->CreateNextMessageId();
            model->AddMessage(SP<Message>(new Message(id, type, "Mara", "", "", FRIEND)));
        }
    }

    MessagesView& Open()
    {
        // The new view is built before the assignment destroys an old one, so a test that opens
        // twice resets centre first. The returned reference is good only while centre holds this
        // view.
        centre = std::make_unique<Robotlegs::MediatedView<MessagesView>>(
            services, mediators, new MessagesView(services, mediators, parent.get()));
        return *centre->GetView();
    }

    static void Tap(GenericSwitcher::ButtonViewController* button)
    {
        // A failed ASSERT returns from Tap alone, and the calling test carries on.
        ASSERT_NE(nullptr, button);
        CAppTouch touch;
        // The release is sent straight to the button, with no press before it and no search for
        // what lies under the finger.
        button->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    static bool Shown(const CSceneObject* object)
    {
        // Reads only the object's own flag. An object under a hidden parent still counts as shown,
        // and null counts as hidden.
        return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }

    int ShownEntries(const MessagesView& view) const
    {
        int shown = 0;
        // The view keeps all its entry slots on a short page and hides the spare ones, so 9
        // messages on the third page give 1 here.
        for (int i = 0; i < MessagesView::ENTRIES_PER_PAGE; ++i)
            shown += Shown(view.GetEntry(i)->GetSceneObject()) ? 1 : 0;
        return shown;
    }

    int ShownDots(const MessagesView& view) const
    {
        int shown = 0;
        // Counting stops at the dot limit, so 26 pages can give at most 25.
        for (int i = 0; i < MessagesView::MAX_PAGE_DOTS; ++i)
            shown += view.IsDotShown(i) ? 1 : 0;
        return shown;
    }

    // Members are destroyed from the bottom up, so even without TearDown the view would go before
    // its parent, and the models before the locator and the objects registered in it.
    std::unique_ptr<CoreSystems> systems;
    Flash::EventDispatcher dispatcher;
    FakeDerarService derar;
    Robotlegs::ServiceLocator services;
    std::unique_ptr<LifeModel> lives;
    std::unique_ptr<MessagesModel> model;
    Robotlegs::MediatorMap mediators;
    std::unique_ptr<CSceneObject> parent;
    std::unique_ptr<Robotlegs::MediatedView<MessagesView>> centre;
    std::vector<std::string> heard;
};
} // namespace

TEST_F(MessageCentre, EntriesTakeTheirTextsIconAndButtonFromTheType)
{
    // An empty expected text stands for both an empty and an unset string. The soft currency flag
    // is passed to the creator, while canSendBack is set on the fake service.
    struct SCase
    {
        const char* type;
        const char* data;
        bool givesSoftCurrency;
        bool canSendBack;
        const char* subject;
        const char* content;
        const char* button;
        const char* icon;
    };
    // Soft currency wins over sending back: both soft giveLife rows expect the same text and icon.
    // For the feed and gift rows the message's data ends up in the content. The last row checks
    // that percent signs in a type or its data are not taken as a format.
    const SCase cases[] = {
        {"giveLife", "", false, false, "A life for you", "Mara sent you a life.", "Accept",
         "tex/message_centre_life_receive_icon.png"},
        {"giveLife", "", false, true, "A life for you", "Mara sent you a life. One goes back.", "Accept",
         "tex/message_centre_life_receive_icon.png"},
        // Only the exact type turns into the send-back entry.
        {"giveLifeXYZ", "", false, true, "", "", "", ""},
        {"giveLife", "", true, false, "Magic beans for you", "Mara sent a life: 100 magic beans.", "Accept",
         "tex/icon_magicbeans_small.png"},
        {"giveLife", "", true, true, "Magic beans for you", "Mara sent a life: 100 magic beans.", "Accept",
         "tex/icon_magicbeans_small.png"},
        {"requestLife", "", false, true, "Lives, please", "Mara asks you for a life.", "Send",
         "tex/message_centre_life_request_icon.png"},
        {"requestCollaboration", "", false, false, "Help, please", "Mara needs help to open a lock.", "Help",
         "tex/message_centre_collaboration_icon.png"},
        {"a2uGiftExtra", "5 beans", false, false, "A gift", "A gift for you: 5 beans", "", ""},
        {"feed", "news", false, false, "News", "Mara: news", "Accept", "tex/icon_magicbeans_small.png"},
        {"unknown", "", false, false, "", "", "", ""},
        {"%s%n%s%n", "%n", false, false, "", "", "", ""},
    };
    MessageViewDataCreator creator(services);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.givesSoftCurrency ? " soft" : "") + (c.canSendBack ? " back" : ""));
        // Set before the call, because the creator asks the service while it fills the data.
        derar.canSendGiveLife = c.canSendBack;
        // Fresh for each case, so a text left unset can't be hidden by one from the case before.
        MessageViewData data;
        // The Message is a temporary that dies with this statement, so the texts checked below
        // must not depend on it.
        creator.CreateMessageViewData(Message(42, c.type, "Mara", c.data, "http://pic", FRIEND), c.givesSoftCurrency,
                                      data);
        EXPECT_EQ(42, data.messageId);
        EXPECT_EQ(FRIEND, data.userId);
        EXPECT_STREQ("http://pic", data.pictureUrl.Get());
        // EXPECT_STREQ tells null from an empty string, so an unset text is turned into an empty
        // one first.
        EXPECT_STREQ(c.subject, data.subject.Get() != nullptr ? data.subject.Get() : "");
        EXPECT_STREQ(c.content, data.content.Get() != nullptr ? data.content.Get() : "");
        EXPECT_STREQ(c.button, data.buttonText.Get() != nullptr ? data.buttonText.Get() : "");
        EXPECT_STREQ(c.icon, data.icon.Get() != nullptr ? data.icon.Get() : "");
    }
}

TEST_F(MessageCentre, ATypeTooLongForAKeyGetsNoTextAndIsLogged)
{
    MessageViewDataCreator creator(services);
    // As many characters as the buffer has bytes: the type alone leaves no room for the
    // terminator.
    const std::string longType(MessageViewDataCreator::TEXT_BUFFER_SIZE, 'g');
    LogCapture log;
    MessageViewData data;
    creator.CreateMessageViewData(Message(1, longType.c_str(), "Mara", "", "", FRIEND), false, data);
    EXPECT_STREQ("", data.subject.Get() != nullptr ? data.subject.Get() : "");
    EXPECT_STREQ("", data.content.Get() != nullptr ? data.content.Get() : "");
    EXPECT_TRUE(log.Contains("too long")) << (log.Messages().empty() ? "" : log.Messages()[0]);
    // The type itself is not repeated in the log.
    for (const std::string& line : log.Messages())
        EXPECT_EQ(std::string::npos, line.find("gggg")) << line;
}

TEST_F(MessageCentre, PagesOfFourWithOneDotPerPageUpToTwentyFive)
{
    struct SCase
    {
        int messages;
        int pages;
        int entries;
        int dots;
        bool buttons;
    };
    // Pages are the message count divided by four, rounded up: 5 gives 2, and 101 gives 26, one
    // more than the dots can show. A single page has neither dots nor buttons.
    const SCase cases[] = {
        {1, 1, 1, 0, false}, {4, 1, 4, 0, false}, {5, 2, 4, 2, true}, {8, 2, 4, 2, true}, {101, 26, 4, 25, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.messages);
        // Closed before the list is emptied, because an open view would refresh on each removal
        // and close itself on the last.
        centre.reset();
        while (model->GetMessages().GetSize() > 0)
            model->RemoveMessageById(model->GetMessages()[0]->GetId());
        Add(c.messages);
        MessagesView& view = Open();
        EXPECT_EQ(c.pages, view.GetPageCount());
        EXPECT_EQ(0, view.GetPage());
        EXPECT_EQ(c.entries, ShownEntries(view));
        EXPECT_EQ(c.dots, ShownDots(view));
        // The first dot counts as active even on a single page, where no dot is shown.
        EXPECT_TRUE(view.IsDotActive(0));
        EXPECT_FALSE(view.IsDotActive(1));
        EXPECT_EQ(c.buttons, view.ArePageButtonsShown());
    }
}

TEST_F(MessageCentre, PageButtonsWrapBothWays)
{
    // Nine messages make pages of 4, 4 and 1.
    Add(9);
    MessagesView& view = Open();
    // The third tap goes from page 2 back to 0. The first shown index follows as 4, 8, 0.
    const int expected[] = {1, 2, 0};
    for (int page : expected)
    {
        Tap(view.GetNextButton());
        EXPECT_EQ(page, view.GetPage());
        EXPECT_EQ(static_cast<unsigned int>(page * 4), view.GetFirstShown());
        EXPECT_TRUE(view.IsDotActive(page));
    }
    // Back from page 0 wraps to page 2, whose only entry is the ninth message, index 8.
    Tap(view.GetPrevButton());
    EXPECT_EQ(2, view.GetPage());
    EXPECT_EQ(1, ShownEntries(view));
    EXPECT_EQ(view.GetMessages()[8].messageId, view.GetEntry(0)->GetMessageId());
}

TEST_F(MessageCentre, RemovingTheLastMessageOfTheLastPageStepsBackAPage)
{
    Add(5);
    MessagesView& view = Open();
    // The second page holds only the message at index 4, which is removed next.
    Tap(view.GetNextButton());
    ASSERT_EQ(1, view.GetPage());
    // Only the model is touched. The view has to follow by itself, and page 1 no longer exists
    // with four messages left.
    model->RemoveMessageById(model->GetMessages()[4]->GetId());
    EXPECT_EQ(4, view.GetMessages().GetSize());
    EXPECT_EQ(0, view.GetPage());
    EXPECT_EQ(0u, view.GetFirstShown());
    EXPECT_EQ(4, ShownEntries(view));
    EXPECT_EQ(0, ShownDots(view));
    EXPECT_FALSE(view.ArePageButtonsShown());
    // A new message refreshes the list and keeps the page.
    Add(1);
    EXPECT_EQ(5, view.GetMessages().GetSize());
    EXPECT_EQ(0, view.GetPage());
    EXPECT_EQ(2, ShownDots(view));
    // Refreshes reuse each entry's icon and picture.
    EXPECT_EQ(1, view.GetEntry(0)->GetIcon()->GetNumChildren());
    EXPECT_EQ(1, view.GetEntry(0)->GetPictureHolder()->GetNumChildren());
}

TEST_F(MessageCentre, TheButtonsOfAnEntryAnnounceItsMessageAndTheLastRemovalClosesAtOnce)
{
    Add(2);
    MessagesView& view = Open();
    // Both ids are read before any tap. Tapping entry 1 before entry 0 shows that each button
    // announces its own entry's message and not simply the first.
    const long long first = model->GetMessages()[0]->GetId();
    const long long second = model->GetMessages()[1]->GetId();
    Tap(view.GetEntry(1)->GetAcceptButton());
    Tap(view.GetEntry(0)->GetRejectButton());
    EXPECT_EQ((std::vector<std::string>{"accept " + std::to_string(second), "reject " + std::to_string(first)}), heard);
    // The taps removed nothing, so both messages are still there. The view must stay open with one
    // left and close when the second goes.
    model->RemoveMessageById(first);
    EXPECT_FALSE(view.IsClosed());
    model->RemoveMessageById(second);
    // Closed without waiting for a slide-out.
    EXPECT_TRUE(view.IsClosed());
    EXPECT_FALSE(view.IsClosing());
}

TEST_F(MessageCentre, ShippedScenesHaveEveryPartTheViewsLookUp)
{
    Add(1);
    // Starts before the view is opened, so errors logged while it looks up its parts are counted
    // too.
    const LogCapture log(CLog::LEVEL_ERROR);
    MessagesView& view = Open();
    EXPECT_NE(nullptr, view.GetNextButton());
    EXPECT_NE(nullptr, view.GetPrevButton());
    // One message fills only the first entry, yet the hidden ones must have their buttons as well.
    for (int i = 0; i < MessagesView::ENTRIES_PER_PAGE; ++i)
    {
        // ASSERT, because the next lines dereference the entry.
        ASSERT_NE(nullptr, view.GetEntry(i));
        EXPECT_NE(nullptr, view.GetEntry(i)->GetAcceptButton());
        EXPECT_NE(nullptr, view.GetEntry(i)->GetRejectButton());
    }
    // The icon went on the entry, the placeholder picture into its holder.
    EXPECT_EQ(1, view.GetEntry(0)->GetIcon()->GetNumChildren());
    EXPECT_EQ(1, view.GetEntry(0)->GetPictureHolder()->GetNumChildren());
    EXPECT_EQ(0, log.ErrorCount()) << (log.Messages().empty() ? "" : log.Messages()[0]);
}

TEST_F(MessageCentre, FiveMessagesShowTheFirstPageWithTwoDots)
{
    // The first four fill the page and the fifth makes the second page. The two giveLife entries
    // differ: the one at index 3 is marked for soft currency below, the one at index 0 is not.
    const char* types[] = {"giveLife", "requestLife", "requestCollaboration", "giveLife", "requestLife"};
    for (const char* type : types)
        Add(1, type);
    lives->SetLives(5);
    model->MarkIfGiveLifeMessageShouldGiveSoftCurrency(model->GetMessages()[3]->GetId(), true);
    derar.canSendGiveLife = true;
    // The panel at the screen's right edge, as the modal layer places it.
    parent->GetTransformation().translation = Math::CVector3f(GAME_WIDTH - 380.0f, GAME_HEIGHT / 2.0f, 0.0f);
    // The translation was written directly, so the change is flagged by hand.
    parent->GetTransformation().changed = true;
    // The root gets a raw pointer and the fixture still owns the parent, which is why TearDown
    // takes it out again.
    scene->GetRootObject()->AddSceneObject(parent.get(), -1);
    MessagesView& view = Open();
    ASSERT_EQ(2, view.GetPageCount());

    const std::vector<uint8_t> frame = DrawScene("message_centre_five_messages", GAME_WIDTH, GAME_HEIGHT);
    // Takes game coordinates and reads the half-size frame at four bytes a pixel: (700, 960) reads
    // column 350 of row 480.
    const auto at = [&](int x, int y)
    {
        const size_t i = (static_cast<size_t>(y / 2) * WIDTH + static_cast<size_t>(x / 2)) * 4;
        return SRgba{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    };
    // Allows 12 steps either way per colour channel and ignores alpha.
    const auto near = [](const SRgba& p, int r, int g, int b)
    { return std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12; };
    // Left of the panel nothing is drawn; the panel's plate at its right edge, between the
    // second and third entries; the first entry's plate between its icon and its button (the
    // panel's centre is 700, 960).
    EXPECT_TRUE(near(at(100, 960), 0, 0, 0));
    EXPECT_TRUE(near(at(GAME_WIDTH - 40, 970), 236, 214, 160));
    EXPECT_TRUE(near(at(700 - 100, 960 - 560 + 150), 250, 240, 214));
}
