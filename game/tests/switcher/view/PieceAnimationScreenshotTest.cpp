// The shipped pieces' scenes loaded as the game loads them, with their skinned models and bone
// animations, driven by an animation controller as the board's steps drive it and drawn headless:
// a frame caught mid-animation shows the piece moved or scaled from its rest pose, and an
// animation played once ends after its length, never at once. Frames are left in the build
// folder's screenshots/ for a person to look at.
#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/animation/CSceneObjectBoneAnimation.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CLocatedPath.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CSkeletonData.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/playback/FlyToAndUpdateItemTargetHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace
{
const int SIZE = 160;
const float STEP = 1.0f / 60.0f;

// The drawn piece's extent: the pixels that are not the black background.
struct SExtent
{
    int minX = SIZE, minY = SIZE, maxX = -1, maxY = -1, count = 0;
    std::vector<SRgba> pixels;
};

class PieceAnimationScreenshot : public SceneDrawing
{
protected:
    PieceAnimationScreenshot() : SceneDrawing(SIZE, SIZE) {}

    void SetUp() override
    {
        SceneDrawing::SetUp();
        // The scenes name their files from the repository's root, "res/...".
        const std::string bundle = GRELL_RES_DIR;
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
        ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
        templates = new SpriteTemplates(textures, &locator, &atlases);
        CoreSystems::SSystems given;
        given.spriteTemplates = templates;
        given.atlases = &atlases;
        given.fileLocator = &locator;
        systems = new CoreSystems(given);
    }

    void TearDown() override
    {
        delete controller;
        delete resources;
        delete systems;
        delete templates;
        delete scene;
        SceneDrawing::TearDown();
    }

    // Loads the clip's scene file and puts its object in the middle of the frame.
    // An object nested in the file (a figure of a banner) is taken to the top, alone in the picture.
    CSceneObject* Load(const std::string& clip, const std::string& fileName = std::string())
    {
        CSceneLoader loader(textures, shaders, &locator, &models, &atlases);
        MultiSpriteLoader multiSprite(systems);
        loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), &multiSprite));
        const std::string file = "res/scenes/entities/" + (fileName.empty() ? clip : fileName) + ".xml";
        const CLocatedPath path(&locator, file.c_str());
        loader.Load(*resources, path.Get(), scene->GetRootObject());
        CSceneObject* object = resources->GetSceneObject(CStringId(clip.c_str()));
        if (object == nullptr)
            return nullptr;
        scene->GetRootObject()->AddSceneObject(object, -1);
        // The file's other names for the clip stay out of the picture.
        for (int i = 0; i < scene->GetRootObject()->GetNumChildren(); ++i)
        {
            CSceneObject* child = scene->GetRootObject()->GetChild(i);
            if (child != object)
                child->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        }
        object->GetTransformation().translation = Math::CVector3f(SIZE / 2.0f, SIZE / 2.0f, 0.0f);
        object->GetTransformation().changed = true;
        controller = new GenericSwitcher::AnimationController(nullptr, object);
        return object;
    }

    // One frame of the game: bone clocks, then the controllers, as the board's loop runs them.
    void Frame(CSceneObject* object)
    {
        scene->UpdateAnimation(object, STEP);
        controller->Update(STEP);
    }

    // A clip loaded afresh, with its own controller and resources.
    CSceneObject* Reload(const std::string& clip, const std::string& fileName = std::string())
    {
        delete controller;
        controller = nullptr;
        delete resources;
        resources = new CSceneResources();
        return Load(clip, fileName);
    }

    // Plays the animation once from where the object stands and draws it caughtAt frames in,
    // before it may end; ended counts the ends the controller reports from then on.
    SExtent PlayAndCatch(CSceneObject* object, const char* animation, int caughtAt, const std::string& shot, int& ended)
    {
        controller->AddEventListener(GenericSwitcher::AnimationControllerEvent::ANIMATION_COMPLETE,
                                     [&ended](const Flash::Event&) { ++ended; });
        controller->PlayAnimationOnce(CStringId(animation));
        for (int i = 0; i < caughtAt; ++i)
            Frame(object);
        EXPECT_EQ(ended, 0) << "ended at once";
        return Draw(shot);
    }

    // Frames from the one caught until the animation has ended once, endedBy at the most.
    void ExpectEndedBy(CSceneObject* object, int caughtAt, int endedBy, const int& ended)
    {
        for (int i = caughtAt; i < endedBy && ended == 0; ++i)
            Frame(object);
        EXPECT_EQ(ended, 1) << "still playing after " << endedBy << " frames";
    }

    SExtent Draw(const std::string& name)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, SIZE, SIZE}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, SIZE, SIZE, 0.0f, -100.0f, 100.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
        SExtent extent;
        const std::vector<uint8_t> frame = gl.ReadPixels();
        for (int y = 0; y < SIZE; ++y)
        {
            for (int x = 0; x < SIZE; ++x)
            {
                const uint8_t* at = &frame[(static_cast<size_t>(y) * SIZE + x) * 4];
                const SRgba p = {at[0], at[1], at[2], at[3]};
                extent.pixels.push_back(p);
                if (p[0] + p[1] + p[2] < 30)
                    continue;
                extent.minX = std::min(extent.minX, x);
                extent.minY = std::min(extent.minY, y);
                extent.maxX = std::max(extent.maxX, x);
                extent.maxY = std::max(extent.maxY, y);
                ++extent.count;
            }
        }
        return extent;
    }

    CScene* scene = nullptr;
    CAtlases atlases;
    SpriteTemplates* templates = nullptr;
    CoreSystems* systems = nullptr;
    CModelCache models;
    CSceneResources* resources = new CSceneResources();
    GenericSwitcher::AnimationController* controller = nullptr;
};

struct SCase
{
    const char* clip;
    const char* animation;
    // Frames of 1/60 s into the animation at which it is caught, and by which it has ended.
    int caughtAt;
    int endedBy;
    // What the caught frame shows against the rest pose.
    enum EChange
    {
        GROWN,
        RAISED,
        TURNED,
        SHRUNK
    } change;
};

// Pixels of clearly different colour in two frames.
int Differing(const SExtent& a, const SExtent& b)
{
    int count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
    {
        const int d = std::abs(a.pixels[i][0] - b.pixels[i][0]) + std::abs(a.pixels[i][1] - b.pixels[i][1]) +
                      std::abs(a.pixels[i][2] - b.pixels[i][2]);
        count += d > 60 ? 1 : 0;
    }
    return count;
}

// The text of every shipped entity file.
std::vector<std::string> ShippedEntityTexts()
{
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities/"))
    {
        std::ifstream file(entry.path());
        texts.emplace_back((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    return texts;
}

struct SFlight
{
    std::string clip;
    std::string animation;
};

// Each shipped entity that names the animation its collected copy plays on its way to the
// target's counter, with its movie clip.
std::vector<SFlight> ShippedFlights()
{
    static const std::regex flight("\"flyAnimationName\"\\s*:\\s*\"([^\"]*)\"");
    static const std::regex clipName("\"movieClipId\"\\s*:\\s*\"([^\"]+)\"");
    std::vector<SFlight> flights;
    for (const std::string& text : ShippedEntityTexts())
    {
        std::smatch name;
        std::smatch clip;
        if (std::regex_search(text, name, flight) && std::regex_search(text, clip, clipName))
            flights.push_back({clip[1].str(), name[1].str()});
    }
    return flights;
}

bool IsFlight(const CStringId& name)
{
    for (const SFlight& flight : ShippedFlights())
    {
        if (name == CStringId(flight.animation.c_str()))
            return true;
    }
    return false;
}

const SCase CASES[] = {
    {"item_carrot", "remove", 6, 24, SCase::GROWN},
    {"item_apple", "hint", 12, 54, SCase::RAISED},
    {"item_water_grumpy", "appear", 4, 27, SCase::SHRUNK},
    {"special_egg", "cracking", 20, 42, SCase::TURNED},
    {"special_rabbit", "rabbit_steal_carrot", 12, 48, SCase::RAISED},
    {"special_rabbit", "knockOut", 20, 36, SCase::TURNED},
};
} // namespace

TEST_F(PieceAnimationScreenshot, APieceCaughtMidAnimationHasLeftItsRestPoseAndEndsAfterItsLength)
{
    for (const SCase& test : CASES)
    {
        SCOPED_TRACE(std::string(test.clip) + " " + test.animation);
        const LogCapture log(CLog::LEVEL_WARNING);
        CSceneObject* object = Reload(test.clip);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
        for (const char* name : {"idle", "remove", "appear"})
            EXPECT_TRUE(controller->HasAnimation(CStringId(name))) << name;
        ASSERT_TRUE(controller->HasAnimation(CStringId(test.animation)));

        Frame(object);
        const SExtent rest = Draw(std::string("piece_") + test.clip + "_rest");
        ASSERT_GT(rest.count, 400);

        int ended = 0;
        const SExtent caught = PlayAndCatch(object, test.animation, test.caughtAt,
                                            std::string("piece_") + test.clip + "_" + test.animation, ended);
        EXPECT_GT(Differing(rest, caught), rest.count / 10);
        switch (test.change)
        {
        case SCase::GROWN:
            EXPECT_GT(caught.maxX - caught.minX, rest.maxX - rest.minX + 4);
            EXPECT_GT(caught.count, rest.count + rest.count / 5);
            break;
        case SCase::SHRUNK:
            EXPECT_LT(caught.count, rest.count - rest.count / 5);
            break;
        case SCase::RAISED:
            EXPECT_LT(caught.minY, rest.minY - 4);
            break;
        case SCase::TURNED:
            // Turned about its foot: the pixels differ, the area stays.
            EXPECT_NEAR(caught.count, rest.count, rest.count / 5);
            break;
        }
        ExpectEndedBy(object, test.caughtAt, test.endedBy, ended);
    }
}

// Every clip scene that carries a model: the model is skinned, each of its animations drives its
// bones, and those that start from rest (all but the ones that bring a piece in) start exactly on
// the bind pose, so the model takes over from the sprite without a jump; looped ones end where
// they start, so the loop does not hitch.
TEST_F(PieceAnimationScreenshot, EveryRiggedClipStartsItsAnimationsFromRestAndLoopsWithoutAJump)
{
    const std::string folder = std::string(GRELL_RES_DIR) + "/scenes/entities/";
    int rigged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        const std::string clip = entry.path().stem().string();
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (text.find("res/models/") == std::string::npos)
            continue;
        SCOPED_TRACE(clip);
        const LogCapture log(CLog::LEVEL_WARNING);
        CSceneObject* object = Reload(clip);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
        CSceneObject* model = object->Find(GenericSwitcher::AnimationController::MODEL_NAME);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->GetMesh(), nullptr);
        const CSkeletonData* skeleton = model->GetMesh()->GetData()->GetSkeletonData();
        ASSERT_NE(skeleton, nullptr);
        CSceneObjectBoneAnimations* animations = model->GetBoneAnimations();
        ASSERT_NE(animations, nullptr);
        EXPECT_GE(animations->GetAnimationCount(), 3);
        for (int i = 0; i < animations->GetAnimationCount(); ++i)
        {
            const CSceneObjectBoneAnimation* animation = animations->GetAnimation(i);
            const CBoneAnimationData& data = *animation->data;
            ASSERT_EQ(data.GetBoneCount(), skeleton->GetBoneCount());
            ASSERT_GE(data.GetFrameCount(), 2);
            const bool entering = animation->name == CStringId("appear") || animation->name == CStringId("appearing") ||
                                  animation->name == CStringId("rabbit_steal_carrot") ||
                                  animation->name == CStringId("rabbit_steal_apple") ||
                                  animation->name == CStringId("knockedOut");
            // The stages' idles the board loops too.
            const bool looped = animation->name == CStringId("idle") || animation->name == CStringId("knockedOut") ||
                                animation->name == CStringId("stage1") || animation->name == CStringId("stage2_loop") ||
                                animation->name == CStringId("stage3_loop") ||
                                animation->name == CStringId("grower_loopB") ||
                                animation->name == CStringId("grower_loopC") || IsFlight(animation->name);
            const Math::CMatrix4f* first = data.GetFrame(0);
            const Math::CMatrix4f* last = data.GetFrame(data.GetFrameCount() - 1);
            // A staged piece shows one stage at a time: the others' bones are shrunk to nothing.
            int hiddenBones = 0;
            for (int bone = 0; bone < data.GetBoneCount(); ++bone)
            {
                const bool hidden = std::abs(first[bone].m[0]) + std::abs(first[bone].m[1]) +
                                        std::abs(first[bone].m[4]) + std::abs(first[bone].m[5]) <
                                    1e-6f;
                hiddenBones += hidden ? 1 : 0;
                for (int k = 0; k < 16; ++k)
                {
                    if (!entering && !hidden)
                    {
                        EXPECT_NEAR(first[bone].m[k], skeleton->GetBindPose()[bone].m[k], 1e-4f)
                            << animation->name.GetId() << " bone " << bone;
                    }
                    if (looped)
                    {
                        EXPECT_NEAR(first[bone].m[k], last[bone].m[k], 1e-4f)
                            << animation->name.GetId() << " bone " << bone;
                    }
                }
            }
            EXPECT_TRUE(entering || hiddenBones < data.GetBoneCount() / 2)
                << animation->name.GetId() << " shows nothing";
        }
        // Whatever idles also blinks, so that the board gives it long pauses of its own.
        EXPECT_TRUE(!controller->HasAnimation(CStringId("idle")) || controller->HasAnimation(CStringId("blink")));
        ++rigged;
    }
    // The crops in their three forms and the board's other characters.
    EXPECT_GE(rigged, 18);
}

// Every animation a shipped entity names for its collected copy's flight is in its clip's scene,
// and played as the flight plays it the picture turns: the copy shows its model, not its still
// picture, and keeps turning past the animation's length.
TEST_F(PieceAnimationScreenshot, EveryFlightAnimationAnEntityNamesTurnsItsPictureOnTheWay)
{
    const std::vector<SFlight> flights = ShippedFlights();
    // The six crops and the chick.
    EXPECT_GE(flights.size(), 7u);
    for (const SFlight& flight : flights)
    {
        SCOPED_TRACE(flight.clip + " " + flight.animation);
        ASSERT_FALSE(flight.animation.empty());
        CSceneObject* object = Reload(flight.clip);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(controller->HasAnimation(CStringId(flight.animation.c_str())));

        // As a new copy is made: its still picture shown, its model hidden.
        ASSERT_TRUE(GenericSwitcher::AnimationController::ShowModelOrSpriteSpriteModelCombinedObject(*object, false));
        const SExtent rest = Draw("flight_" + flight.clip + "_rest");
        ASSERT_GT(rest.count, 400);
        // A name the clip lacks leaves the still picture flying.
        {
            const LogCapture quiet;
            EXPECT_FALSE(
                FlyToAndUpdateItemTargetHelper::PlayFlightAnimation(*object, CStringId("no_such_flight"), nullptr));
        }
        CSceneObject* model = object->Find(GenericSwitcher::AnimationController::MODEL_NAME);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
        EXPECT_TRUE(
            FlyToAndUpdateItemTargetHelper::PlayFlightAnimation(*object, CStringId(flight.animation.c_str()), nullptr));
        // A quarter turn in, then upside down past the animation's length.
        for (int frames : {6, 30})
        {
            for (int i = 0; i < frames; ++i)
                scene->UpdateAnimation(object, STEP);
            const SExtent caught = Draw("flight_" + flight.clip + "_" + flight.animation);
            EXPECT_GT(Differing(rest, caught), rest.count / 10);
            EXPECT_NEAR(caught.count, rest.count, rest.count / 5);
        }
    }
}

// Every destructible of several health stages (read from the shipped entities) has a model that
// plays each stage the damage steps ask for, the idles the board loops at its stages, and its
// removal; a stage change caught half-way has left the first stage's picture and ends after its
// length.
TEST_F(PieceAnimationScreenshot, EveryStagedPieceHasAModelThatPlaysItsStages)
{
    // The stages' idles the board starts, by clip.
    const struct
    {
        const char* clip;
        std::vector<const char*> idles;
    } loops[] = {
        {"special_grower", {"grower_loopB", "grower_loopC"}},
        {"special_fount_spent", {"stage1", "stage2_loop", "stage3_loop"}},
    };
    static const std::regex stages("\"healthStageAnimationNames\"\\s*:\\s*\\[([^\\]]*)\\]");
    static const std::regex clipName("\"movieClipId\"\\s*:\\s*\"([^\"]+)\"");
    static const std::regex quoted("\"([^\"]+)\"");
    int staged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities/"))
    {
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::smatch list;
        std::smatch clip;
        if (!std::regex_search(text, list, stages) || !std::regex_search(text, clip, clipName))
            continue;
        const std::string names = list[1].str();
        std::vector<std::string> wanted;
        for (std::sregex_iterator it(names.begin(), names.end(), quoted), end; it != end; ++it)
            wanted.push_back((*it)[1].str());
        if (wanted.size() < 2)
            continue;
        SCOPED_TRACE(clip[1].str());
        for (const auto& loop : loops)
        {
            if (clip[1].str() == loop.clip)
                wanted.insert(wanted.end(), loop.idles.begin(), loop.idles.end());
        }
        wanted.push_back("remove");
        CSceneObject* object = Reload(clip[1].str());
        ASSERT_NE(object, nullptr);
        for (const std::string& name : wanted)
            EXPECT_TRUE(controller->HasAnimation(CStringId(name.c_str()))) << name;
        // Neither an idle nor a blink: they would show the first stage whatever the health.
        EXPECT_FALSE(controller->HasAnimation(CStringId("idle")));
        EXPECT_FALSE(controller->HasAnimation(CStringId("blink")));

        // The second stage replaces the first: half-way the first has shrunk into its foot.
        controller->PlayAnimationOnce(CStringId(wanted[0].c_str()));
        Frame(object);
        const SExtent rest = Draw("staged_" + clip[1].str() + "_rest");
        ASSERT_GT(rest.count, 200);
        int ended = 0;
        const SExtent caught =
            PlayAndCatch(object, wanted[1].c_str(), 8, "staged_" + clip[1].str() + "_" + wanted[1], ended);
        EXPECT_LT(caught.count, rest.count - rest.count / 5);
        ExpectEndedBy(object, 8, 40, ended);
        ++staged;
    }
    // The grower, the fount once spent, the nest, the alligator and the anti-grass.
    EXPECT_GE(staged, 5);
}

// Hero mode's banner figures dance and its bird beats its wings as skinned models, as its steps
// ask: caught mid-animation the picture has moved, and each ends after its length.
TEST_F(PieceAnimationScreenshot, HeroModesFiguresDanceAndItsBirdFlaps)
{
    const struct
    {
        const char* object;
        const char* file;
        const char* animation;
        int caughtAt;
        int endedBy;
    } cases[] = {
        {"animal_1", "others/heroswipe", "dance", 15, 80},
        {"tootlet_heromode", "others/tootlet_heromode", "flying", 4, 70},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.object);
        CSceneObject* object = Reload(test.object, test.file);
        ASSERT_NE(object, nullptr);
        // Smaller, so that the whole figure stays in the frame.
        object->GetTransformation().scale = Math::CVector3f(0.5f, 0.5f, 1.0f);
        ASSERT_TRUE(controller->HasAnimation(CStringId(test.animation)));
        Frame(object);
        const SExtent rest = Draw(std::string("figure_") + test.object + "_rest");
        ASSERT_GT(rest.count, 400);

        int ended = 0;
        const SExtent caught = PlayAndCatch(object, test.animation, test.caughtAt,
                                            std::string("figure_") + test.object + "_" + test.animation, ended);
        EXPECT_GT(Differing(rest, caught), rest.count / 20);
        ExpectEndedBy(object, test.caughtAt, test.endedBy, ended);
    }
}
