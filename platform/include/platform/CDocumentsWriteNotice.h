#pragma once
// Tells the player once per run that progress cannot be kept, and why: at start when the
// documents folder cannot be written (read-only, or no folder can be made there), otherwise at
// the first write into it that fails (a full disk). The game plays on either way. Headless the
// words go to the standard error; in a window run into a pop-up. One notice at a time listens
// to the writes of the process.

#include <memory>
#include <string>

class CPopUpPlatform;

class CDocumentsWriteNotice
{
public:
    explicit CDocumentsWriteNotice(bool headless);
    ~CDocumentsWriteNotice();
    CDocumentsWriteNotice(const CDocumentsWriteNotice&) = delete;
    CDocumentsWriteNotice& operator=(const CDocumentsWriteNotice&) = delete;

    // Notes a documents folder that cannot be written now, without writing into it.
    void CheckFolder();
    // On the main thread, every frame: says what was noted, the first time only.
    void Deliver();

    // What was said; empty before.
    const std::string& GetSaid() const { return said; }

private:
    static void OnWriteFailed(const char* path, const char* reason);

    bool headless;
    std::string said;
    std::unique_ptr<CPopUpPlatform> popUp;
};
