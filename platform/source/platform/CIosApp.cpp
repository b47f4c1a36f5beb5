/*
 * Runs the game for its host: it creates the game, its system and the GL surface, holds back the
 * game's initialisation until size and rotation are known, and then makes each GameLoop call one
 * frame. Touches and keys wait in fixed queues until they are polled. Input, resizing, rotation
 * and system events set redrawRequested, which forces the next frame to be drawn even if the game
 * sees no need. The order is CreateGame, then ResizeFromLayer and SetOrientation, then GameLoop
 * for as long as it returns true.
 */
#include "platform/CIosApp.h"

#include "core/base/CLog.h"
#include "core/image/CPngWriter.h"
#include "core/platform/CAppInitData.h"
#include "core/platform/CReachability.h"
#include "core/platform/CTime.h"
#include "core/platform/IApp.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "platform/CApplication.h"
#include "platform/CIosSystem.h"
#include "platform/IQGLContextIOS.h"

#include <cstdlib>
#include <cstring>
#include <vector>

CIosApp::CIosApp()
    : layerSizeKnown(false)
    , rotationKnown(false)
    , rotation(SCREEN_ROTATION_0)
    , glContext(nullptr)
    , fixedStep(0.0f)
    , awaitTransfers(true)
    , game(nullptr)
    , system(nullptr)
    , touchQueue(new CTouch[MAX_TOUCH_EVENTS])
    , touchWriteCount(0)
    , touchReadIndex(0)
    , keyWriteCount(0)
    , keyReadIndex(0)
    , debugKeysEnabled(false)
    , gameInitialized(false)
    , lastTickSecs(0.0)
    , framesRendered(0)
    , screenshotFailed(false)
    , frameListener(nullptr)
    , surfaceFailed(false)
{
    CTime::Init();
    // The first frame's measured step counts from this reading.
    lastTickSecs = CTime::GetSecs();
}

CIosApp::~CIosApp()
{
    // The game was created with a pointer to system, so it goes while the system and the GL
    // context still exist.
    if (game != nullptr)
    {
        game->Release();
        IApp::Release(game);
        game = nullptr;
    }
    delete system;
    system = nullptr;
    if (glContext != nullptr)
    {
        glContext->Deinit();
        delete glContext;
        glContext = nullptr;
    }
    delete[] touchQueue;
}

// Takes ownership of context even on failure, as the destructor deletes it. The game is created
// before the surface because platformData passes through its SetupPlatform before width and height
// are used. After a failure GameLoop returns false at once.
bool CIosApp::CreateGame(IQGLContextIOS* context, const char* commandLine, FCreateApp createApp)
{
    system = new CIosSystem(this, commandLine);
    game = createApp(system);
    game->SetupPlatform(platformData);
    glContext = context;
    if (glContext == nullptr || !glContext->Init(platformData.width, platformData.height))
    {
        CLog::Error("host: no OpenGL ES 2.0 surface of %d x %d; the game cannot start", platformData.width,
                    platformData.height);
        surfaceFailed = true;
        return false;
    }
    return true;
}

void CIosApp::ResizeFromLayer()
{
    if (glContext == nullptr)
        return;
    int width = 0;
    int height = 0;
    glContext->ResizeFromLayer(width, height);
    renderBufferSize = Math::CVector2i(width, height);
    layerSizeKnown = true;
    redrawRequested = true;
    if (game != nullptr && gameInitialized)
        game->UpdateScreenSize(renderBufferSize);
}

// Both values are treated as bit masks: with supported rotations 5 (binary 101), 4 passes and 2
// does not.
bool CIosApp::IsOrientationSupported(int value) const { return (value & ~platformData.supportedRotations) == 0; }

void CIosApp::SetOrientation(int value)
{
    // A refused value leaves rotationKnown as it was, so the game is not initialised before some
    // rotation has been accepted.
    if (!IsOrientationSupported(value))
        return;
    rotation = value;
    rotationKnown = true;
    redrawRequested = true;
    if (game != nullptr && gameInitialized)
        game->UpdateOrientation(static_cast<EScreenRotation>(rotation));
}

// False tells the caller to stop. True can also mean that nothing was done yet, because the game
// is missing or still waits for its size or rotation.
bool CIosApp::GameLoop()
{
    if (surfaceFailed)
        return false;
    if (game == nullptr)
        return true;
    if (!gameInitialized)
    {
        if (!layerSizeKnown || !rotationKnown)
            return true;
        CAppInitData data;
        data.width = renderBufferSize.x;
        data.height = renderBufferSize.y;
        data.rotation = static_cast<EScreenRotation>(rotation);
        data.openGLVersion = platformData.openGLVersion;
        data.platform = PLATFORM_LINUX;
        game->Init(data);
        // GRELL_FULL_REDRAW draws every frame whole, to compare against.
        game->SetPictureKept(glContext->KeepsPicture() && std::getenv("GRELL_FULL_REDRAW") == nullptr);
        checkPartialFrames = std::getenv("GRELL_CHECK_PARTIAL") != nullptr;
        gameInitialized = true;
    }

    // Answers then reach the game in the frame after their request, not when the peer got to them.
    // A quit ends the wait: the transfers are cancelled on the way out.
    if (fixedStep > 0.0f && awaitTransfers &&
        !Http::CHttpCurlAsyncSender::WaitForTransfers(&CApplication::IsQuitSignalled))
    {
        CLog::Error("host: %d network transfers never ended; frames no longer wait for the network",
                    Http::CHttpCurlAsyncSender::GetTransfersInFlight());
        // Giving up the wait keeps a stuck transfer from holding up every later frame as well.
        awaitTransfers = false;
    }

    const double now = CTime::GetSecs();
    // The network's changes are taken in before the game's frame asks about it.
    Network::UpdateReachability(now);
    // With a fixed step each frame advances the game by the same time, however long it really
    // took.
    timer.Advance(fixedStep > 0.0f ? fixedStep : static_cast<float>(now - lastTickSecs));
    lastTickSecs = now;

    if (frameListener != nullptr)
        frameListener->OnFrameStart(framesRendered + 1);
    const bool running = game->Update(timer);
    // A picture that would not change is neither drawn nor presented: the last one stays on
    // screen (and in the headless framebuffer). A screenshot's frame is always drawn.
    const bool needed = game->NeedsRender();
    lastFrameDrawn = needed || redrawRequested || !screenshotPath.empty();
    // Requests raised during Update are already counted in lastFrameDrawn; one raised while
    // rendering stays set for the next frame.
    redrawRequested = false;
    if (lastFrameDrawn)
    {
        // A frame may count as unseen only when its pixels are not read back, so the partial check
        // and a screenshot both rule it out.
        game->SetFrameUnseen(framesUnseen && !checkPartialFrames && screenshotPath.empty());
        game->Render();
        if (checkPartialFrames)
            CheckFrameAgainstWhole();
        if (!screenshotPath.empty())
        {
            // Written before presenting, which may leave the contents of the buffer undefined. The
            // path is cleared even after a failure, so the write is tried once and
            // screenshotFailed remembers the outcome.
            if (!WriteScreenshot(screenshotPath.c_str()))
                screenshotFailed = true;
            screenshotPath.clear();
        }
        glContext->PresentRenderBuffer();
        ++framesDrawn;
    }
    // Counts skipped frames too, unlike framesDrawn.
    ++framesRendered;
    return running;
}

void CIosApp::OnTouch(const CTouch& touch)
{
    // The write count returns to 0 only when PollEvents finds the queue drained, so touches
    // already read still take up room until then. Further touches are dropped.
    if (touchWriteCount >= MAX_TOUCH_EVENTS)
    {
        CLog::Warning("MAX_TOUCH_EVENTS");
        return;
    }
    redrawRequested = true;
    touchQueue[touchWriteCount++] = touch;
}

// Callers have to read on until null: stopping early leaves the indexes where they are, and the
// queue fills up. A returned touch stays in place until the queue is rewound and written again.
const CTouch* CIosApp::PollEvents()
{
    if (touchReadIndex == touchWriteCount)
    {
        touchReadIndex = 0;
        touchWriteCount = 0;
        return nullptr;
    }
    return &touchQueue[touchReadIndex++];
}

void CIosApp::OnKey(int key, bool down)
{
    if (keyWriteCount >= MAX_KEY_EVENTS)
    {
        CLog::Warning("MAX_KEY_EVENTS");
        return;
    }
    redrawRequested = true;
    keyQueue[keyWriteCount].key = key;
    keyQueue[keyWriteCount].down = down;
    ++keyWriteCount;
}

const CIosApp::SKeyEvent* CIosApp::PollKeyEvents()
{
    if (keyReadIndex == keyWriteCount)
    {
        keyReadIndex = 0;
        keyWriteCount = 0;
        return nullptr;
    }
    return &keyQueue[keyReadIndex++];
}

void CIosApp::OnSystemEvent(ESystemEvent event)
{
    redrawRequested = true;
    // Events that arrive before the game is initialised are dropped, not kept for later.
    if (game == nullptr || !gameInitialized)
        return;
    // On a device the context is gone before the loss is reported; here the loss is only ever
    // scripted, so a surface that can really lose its context does so first.
    if (event == SYSTEM_EVENT_CONTEXT_LOST && glContext != nullptr)
        glContext->LoseContext();
    game->OnSystemEvent(event);
}

void CIosApp::RequestLayerSize(const Math::CVector2i& size)
{
    if (glContext == nullptr)
        return;
    glContext->SetLayerSize(size.x, size.y);
    // Asks the context for its size again, so the game hears the size it reports and not the one
    // requested.
    ResizeFromLayer();
}

// Only stores the path; the next frame that GameLoop runs is drawn and written to it. A second
// request before then replaces the first, and null cancels it.
void CIosApp::RequestScreenshot(const char* path) { screenshotPath = path != nullptr ? path : ""; }

bool CIosApp::CaptureFrame(const char* path)
{
    if (game == nullptr || !gameInitialized)
    {
        CLog::Error("host: no frame drawn; no screenshot written to %s", path);
        return false;
    }
    // The last frame may have been drawn as unseen, so the picture is drawn anew as a seen one. It
    // is neither presented nor counted.
    game->SetFrameUnseen(false);
    game->Render();
    return WriteScreenshot(path);
}

// Has to run after Render and before presenting, while the buffer still holds the picture to be
// checked. It leaves the second drawing in the buffer.
void CIosApp::CheckFrameAgainstWhole()
{
    int width = 0;
    int height = 0;
    // Used here just to learn the size; renderBufferSize and the game are not touched.
    glContext->ResizeFromLayer(width, height);
    if (width <= 0 || height <= 0)
        return;
    std::vector<unsigned char> drawn(static_cast<size_t>(width) * height * 4);
    std::vector<unsigned char> whole(drawn.size());
    if (!glContext->ReadRenderBuffer(drawn.data()))
        return;
    // Drawn again without asking what changed: the whole picture.
    game->Render();
    if (!glContext->ReadRenderBuffer(whole.data()))
        return;
    int differing = 0;
    // The box starts inside out, so the first differing pixel sets all four edges: a single one at
    // (3, 7) gives (3, 7)-(3, 7).
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * width + x) * 4;
            if (std::memcmp(&drawn[at], &whole[at], 4) == 0)
                continue;
            ++differing;
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
    if (differing > 0)
        CLog::Error("host: frame %d drawn in part differs from the whole picture in %d pixels within (%d, %d)-(%d, %d)",
                    framesRendered + 1, differing, left, top, right, bottom);
}

bool CIosApp::WriteScreenshot(const char* path)
{
    int width = 0;
    int height = 0;
    glContext->ResizeFromLayer(width, height);
    if (width <= 0 || height <= 0)
    {
        CLog::Error("host: empty render buffer; no screenshot written to %s", path);
        return false;
    }
    // Four bytes per pixel; the cast makes the product a size_t before it can overflow an int.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    if (!glContext->ReadRenderBuffer(rgba.data()))
    {
        CLog::Error("host: cannot read the frame for %s", path);
        return false;
    }
    if (!CPngWriter::Write(path, width, height, rgba.data()))
        return false;
    CLog::Info("host: screenshot %d x %d written to %s", width, height, path);
    return true;
}
