/*
 * Checks which track, sound and owner event a button gives for each touch. The fixture puts four
 * tracks on a quad-shaped scene object and installs a sound recorder, and each test builds a
 * controller on that object before touching it. Touches go through the input manager to the scene
 * tree. The recorders, the owner's listener and the touch helper all append to one log, so a test
 * compares the exact order of effects across these sources.
 */
#include "genericswitcher/view/ButtonViewController.h"

#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/scene/CSceneObject.h"
#include "coretest/SceneFixtures.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/ISoundPlayer.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Points at the living fixture's log. The recorders write through it without a null check, so they
// may be called only between the fixture's constructor and destructor.
std::vector<std::string>* sharedLog = nullptr;

const char* const TRACKS[] = {"Idle", "OnPress", "OnRelease", "Disable"};

// Finds the text for an id by comparing it with ids made from known names. Other ids become "?",
// so a test that expects a new sound or group has to add its name here.
std::string Name(const CStringId& id)
{
    for (const char* name :
         {"Idle", "OnPress", "OnRelease", "Disable", "Button_Clicked", "on", "off", "OnGroup", "OffGroup"})
    {
        if (CStringId(name) == id)
            return name;
    }
    return "?";
}

// A track that logs when it is started (its first pose at time 0 is taken as the start).
class CLoggedTrack : public ITransformationAnimation
{
public:
    void ApplyTransformation(CTransformation&, float, float) override {}
    float GetLength() const override { return 10.0f; }
};

class RecordingSounds : public ISoundPlayer
{
public:
    void PlaySound(const CStringId& sound) override { sharedLog->push_back("sound " + Name(sound)); }
};

class RecordingSpriteGroups : public ISpriteGroupComponent
{
public:
    void SetSpriteGroup(const CStringId& group) override { sharedLog->push_back("group " + Name(group)); }
    void Update(float) override {}
};

// The y of 50 is fixed halfway down the 100 high quad, so x alone decides a hit: 50 is on the
// button, 200 is off it. The shared identifier makes a press, its moves and its release one touch.
CAppTouch MakeTouch(int phase, float x)
{
    CAppTouch touch;
    touch.identifier = 1;
    touch.phase = phase;
    touch.position = Math::CVector2f(x, 50.0f);
    return touch;
}

struct ButtonFixture : ::testing::Test
{
    ButtonFixture() : root(nullptr, -1, 0), object(&root, -1, 0), mesh(MakeQuadData(0, 0, 100, 100), false, false)
    {
        sharedLog = &log;
        ISoundPlayer::mInstance = &sounds;
        SceneObjectInput::SetSceneObjectInputManager(&manager);
        root.SetLayerFlags(1);
        object.SetMesh(&mesh);
        for (const char* name : TRACKS)
            CSceneObjectAnimations::AddAnimation(&object, CStringId(name), new CLoggedTrack());
    }
    ~ButtonFixture() override
    {
        ISoundPlayer::mInstance = nullptr;
        sharedLog = nullptr;
    }
    // The track that plays now.
    std::string Playing()
    {
        // The first match in TRACKS order wins, so "OnRelease" also tells that neither Idle nor
        // OnPress is playing.
        for (const char* name : TRACKS)
        {
            if (CSceneObjectAnimations::IsPlaying(&object, CStringId(name)))
                return name;
        }
        return "none";
    }
    void ListenAsOwner(ViewController& controller)
    {
        // Reads the track inside the callback, which records whether the release track had already
        // started when the owner heard of the click.
        controller.AddEventListener(Flash::TouchEvent::UP,
                                    [this](const Flash::Event&) { log.push_back("owner UP after " + Playing()); });
    }
    void Touch(int phase, float x)
    {
        // The tree is updated before the hit test, and the track is logged after it. Each call
        // therefore ends with one "track" entry, behind whatever the touch itself caused.
        root.Update(false);
        manager.HitSortedSceneObjects(MakeTouch(phase, x), &root);
        log.push_back("track " + Playing());
    }

    // Declared before the scene objects and so destroyed after them, because an input can stay on
    // the object until the object goes.
    SceneObjectInputManager manager;
    RecordingSounds sounds;
    CSceneObject root;
    CSceneObject object;
    CMesh mesh;
    std::vector<std::string> log;
};

// OnAppear is named here but the fixture adds no such track, and a new button is then expected to
// be in Idle at once.
std::unique_ptr<ButtonViewController> MakeButton(CSceneObject& object)
{
    return std::make_unique<ButtonViewController>(object, false, CStringId("OnAppear"), CStringId("Idle"),
                                                  CStringId("OnPress"), CStringId("OnRelease"), CStringId("Disable"),
                                                  ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND);
}
} // namespace

TEST_F(ButtonFixture, ClickPlaysPressSoundReleaseThenTellsTheOwner)
{
    auto button = MakeButton(object);
    EXPECT_EQ(Playing(), "Idle");
    ListenAsOwner(*button);
    Touch(CAppTouch::PHASE_DOWN, 50);
    Touch(CAppTouch::PHASE_UP, 50);
    // The sound belongs to the press, not the release. The owner's entry comes before the last
    // "track" entry because the listener runs inside the hit test.
    EXPECT_EQ(log, (std::vector<std::string>{"sound Button_Clicked", "track OnPress", "owner UP after OnRelease",
                                             "track OnRelease"}));
}

TEST_F(ButtonFixture, LeavingTheButtonReleasesItWithoutAClick)
{
    auto button = MakeButton(object);
    ListenAsOwner(*button);
    Touch(CAppTouch::PHASE_DOWN, 50);
    Touch(CAppTouch::PHASE_MOVED, 200);
    Touch(CAppTouch::PHASE_UP, 200);
    // The move to x = 200 already starts the release track. The later UP adds only its own "track"
    // entry, with no owner entry.
    EXPECT_EQ(
        log, (std::vector<std::string>{"sound Button_Clicked", "track OnPress", "track OnRelease", "track OnRelease"}));
}

TEST_F(ButtonFixture, DisabledButtonIgnoresTouchesUntilEnabled)
{
    auto button = MakeButton(object);
    button->SetEnabled(false);
    EXPECT_EQ(Playing(), "Disable");
    Touch(CAppTouch::PHASE_DOWN, 50);
    Touch(CAppTouch::PHASE_UP, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"track Disable", "track Disable"}));
    // Enabling goes through the release track, not straight back to Idle.
    button->SetEnabled(true);
    EXPECT_EQ(Playing(), "OnRelease");
    log.clear();
    Touch(CAppTouch::PHASE_DOWN, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"sound Button_Clicked", "track OnPress"}));
}

TEST_F(ButtonFixture, ToggleFlipsGroupAndSoundPerClickWithoutClickSound)
{
    CSceneObject sprites(&object, -1, 0);
    sprites.SetComponent(new RecordingSpriteGroups());
    ToggleButtonViewController toggle(object, sprites, CStringId("on"), CStringId("off"), CStringId("OnGroup"),
                                      CStringId("OffGroup"));
    // Setting the state from code changes the sprite group but plays no sound, hence the lone
    // "group OnGroup" at the head of the log.
    toggle.SetButtonState(true);
    for (int i = 0; i < 2; ++i)
    {
        Touch(CAppTouch::PHASE_DOWN, 50);
        Touch(CAppTouch::PHASE_UP, 50);
    }
    // The first click turns on to off and the second turns it back. Group and sound change on the
    // release, and the press adds no sound entry.
    EXPECT_EQ(log, (std::vector<std::string>{"group OnGroup", "track OnPress", "group OffGroup", "sound off",
                                             "track OnRelease", "track OnPress", "group OnGroup", "sound on",
                                             "track OnRelease"}));
}

TEST_F(ButtonFixture, VisibilityAndAFreedControllerLeaveTheObjectAlone)
{
    {
        auto button = MakeButton(object);
        button->SetVisible(false);
        EXPECT_EQ(object.GetVisibility(), CSceneObject::VISIBILITY_NEVER);
        button->SetVisible(true);
        EXPECT_EQ(object.GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    }
    // The input stays on the object; its touches no longer reach the freed controller.
    Touch(CAppTouch::PHASE_DOWN, 50);
    // No sound entry and no OnPress: the track started by the controller simply plays on after it
    // is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"track Idle"}));
}
