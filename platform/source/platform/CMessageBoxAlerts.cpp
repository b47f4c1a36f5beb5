/*
 * Shows alerts one after another in message boxes on a worker thread, so the caller of Show does
 * not wait for the player. Show queues a box under the shared mutex and wakes Run, which calls the
 * show function with the mutex released and stores the answer until TakeAnswers collects it. The
 * queue, answers and flags live in a block the worker co-owns, so they outlast this object when
 * the destructor has to leave an open box behind.
 */
#include "platform/CMessageBoxAlerts.h"

#include "core/base/CLog.h"
#include "platform/PopUpWrapper.h"

#include <SDL.h>

// Breaks only between words, so a word longer than the limit stays whole on its own line; lengths
// are bytes, not characters. Runs of spaces shrink to one, while newlines in the text are kept.
// With 10 columns, "one two three" puts "one two" (7) on a line; 7 + 1 + 5 = 13 exceeds 10, so
// "three" starts the next.
std::string CMessageBoxAlerts::WrapText(const std::string& text, size_t columns)
{
    std::string wrapped;
    size_t lineLength = 0;
    size_t at = 0;
    while (at < text.size())
    {
        if (text[at] == '\n')
        {
            wrapped += '\n';
            lineLength = 0;
            ++at;
            continue;
        }
        if (text[at] == ' ')
        {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        const size_t length = end - at;
        if (lineLength > 0 && lineLength + 1 + length > columns)
        {
            wrapped += '\n';
            lineLength = 0;
        }
        else if (lineLength > 0)
        {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped.append(text, at, length);
        lineLength += length;
        at = end;
    }
    return wrapped;
}

int CMessageBoxAlerts::ShowWithSdl(const SAlertView& alert)
{
    SDL_MessageBoxButtonData button{};
    button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    button.buttonid = 0;
    button.text = alert.cancelButtonText.c_str();
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = alert.title.c_str();
    // Needs a named local: data.message points into it until the box is closed.
    const std::string message = WrapText(alert.message);
    data.message = message.c_str();
    data.numbuttons = 1;
    data.buttons = &button;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
    {
        CLog::Error("pop-up \"%s\": no message box could be shown (%s)", alert.title.c_str(), SDL_GetError());
        return -1;
    }
    // A box closed by its window's close button counts as the one button pressed.
    return pressed >= 0 ? pressed : 0;
}

CMessageBoxAlerts::CMessageBoxAlerts(FShow show) : shared(std::make_shared<SShared>())
{
    shared->show = show ? show : FShow(&ShowWithSdl);
}

CMessageBoxAlerts::~CMessageBoxAlerts()
{
    if (!worker.joinable())
        return;
    bool showing = false;
    {
        // Setting stop and reading showing under one lock leaves the worker no gap in which to
        // open another box unnoticed.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->stop = true;
        showing = shared->showing;
    }
    shared->wake.notify_all();
    // A box waiting for the player cannot be taken back: its thread ends when it is answered.
    if (showing)
        worker.detach();
    else
        worker.join();
}

void CMessageBoxAlerts::Show(uint64_t id, const SAlertView& alert)
{
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->boxes.push_back(SBox{id, alert.title, alert.message, alert.cancelButtonText});
    }
    shared->wake.notify_all();
    if (!worker.joinable())
        worker = std::thread(&CMessageBoxAlerts::Run, shared);
}

std::vector<CMessageBoxAlerts::SAnswer> CMessageBoxAlerts::TakeAnswers()
{
    std::lock_guard<std::mutex> lock(shared->mutex);
    std::vector<SAnswer> answers;
    answers.swap(shared->answers);
    return answers;
}

void CMessageBoxAlerts::Run(std::shared_ptr<SShared> shared)
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;)
    {
        shared->wake.wait(lock, [&] { return shared->stop || !shared->boxes.empty(); });
        // Stop wins over boxes still queued; they are dropped unseen.
        if (shared->stop)
            return;
        const SBox box = shared->boxes.front();
        shared->boxes.pop_front();
        shared->showing = true;
        // Held while the box is open, the mutex would block Show, TakeAnswers and the destructor
        // until the player answers.
        lock.unlock();
        const int button = shared->show(SAlertView{box.title, box.message, box.button});
        lock.lock();
        shared->showing = false;
        // A negative button means no box appeared, so there is no answer to report. After a stop,
        // the next wait returns at once and the thread ends.
        if (button < 0 || shared->stop)
            continue;
        shared->answers.push_back(SAnswer{box.id, button});
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}
