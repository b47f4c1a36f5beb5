#pragma once
// The alerts of a window run as SDL message boxes. A box holds the thread that shows it until
// the player answers, so the boxes are shown one after another on a thread of their own (SDL
// draws each on its own display connection) and the frame loop runs on meanwhile; each answer
// is kept for the main thread, and an SDL user event wakes a loop that waits for events.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SAlertView;

class CMessageBoxAlerts
{
public:
    // Shows one box and answers the index of the button pressed; -1 when no box could be shown.
    typedef std::function<int(const SAlertView& alert)> FShow;

    struct SAnswer
    {
        uint64_t id;
        int button;
    };

    // SDL's message box with the alert's one button; closing the box presses it.
    static int ShowWithSdl(const SAlertView& alert);
    // SDL sizes a box to its longest line: long texts break at spaces into lines of at most
    // `columns` characters (a longer word stands on a line of its own); breaks already there stay.
    static std::string WrapText(const std::string& text, size_t columns = MESSAGE_COLUMNS);
    static constexpr size_t MESSAGE_COLUMNS = 64;

    explicit CMessageBoxAlerts(FShow show);
    // A box still open stays with the player; its answer is dropped.
    ~CMessageBoxAlerts();
    CMessageBoxAlerts(const CMessageBoxAlerts&) = delete;
    CMessageBoxAlerts& operator=(const CMessageBoxAlerts&) = delete;

    // Queues the box and returns at once.
    void Show(uint64_t id, const SAlertView& alert);
    // The answers given since the last call, in the order given.
    std::vector<SAnswer> TakeAnswers();

private:
    struct SBox
    {
        uint64_t id;
        std::string title;
        std::string message;
        std::string button;
    };
    // Shared with the thread, which may outlive this object while a box is open.
    struct SShared
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<SBox> boxes;
        std::vector<SAnswer> answers;
        bool stop = false;
        bool showing = false;
        FShow show;
    };

    static void Run(std::shared_ptr<SShared> shared);

    std::shared_ptr<SShared> shared;
    std::thread worker;
};
