#pragma once
// The friends' toplist of a level dialog: one row per entry ("ToplistEntry1" …, each with
// "Name" and "Score"), or, without a toplist, the no-connection object with its connect button.
// Names and numbers come from the backend: they are printed through fixed buffers and cut.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

#include <functional>
#include <memory>

class CSceneObject;
class CTimer;
class GrellSharedToplistEntry;
class ICoreSystems;

namespace GenericSwitcher
{
class ButtonViewController;
}

class ToplistViewController
{
public:
    static const int MAX_ROWS = 5;
    // A name keeps at most this many bytes; longer ones are cut.
    static const int NAME_BUFFER_SIZE = 24;
    static const int SCORE_BUFFER_SIZE = 16;

    // Either object may be null; onConnect runs when the connect button is tapped.
    ToplistViewController(CSceneObject* container, CSceneObject* noConnection, ICoreSystems* coreSystems,
                          std::function<void()> onConnect);
    ~ToplistViewController();
    ToplistViewController(const ToplistViewController&) = delete;
    ToplistViewController& operator=(const ToplistViewController&) = delete;

    // Rows are filled one per update, from the top.
    void StartPopulate(const CVector<SP<GrellSharedToplistEntry>>& entries);
    void HideTopListEntriesAndShowConnectButton();
    void Update(const CTimer& timer);

    bool IsShowingConnectButton() const { return showingConnect; }
    int GetFilledRowCount() const { return filled; }
    const char* GetRowName(int row) const { return row >= 0 && row < MAX_ROWS ? names[row] : ""; }
    const char* GetRowScore(int row) const { return row >= 0 && row < MAX_ROWS ? scores[row] : ""; }
    GenericSwitcher::ButtonViewController* GetConnectButton() const { return connectButton.get(); }

private:
    void FillRow(int row);
    CSceneObject* Row(int row) const;

    CSceneObject* container;
    CSceneObject* noConnection;
    ICoreSystems* coreSystems;
    std::function<void()> onConnect;
    std::unique_ptr<GenericSwitcher::ButtonViewController> connectButton;
    unsigned long connectListener;
    CVector<SP<GrellSharedToplistEntry>> entries;
    int filled;
    bool showingConnect;
    char names[MAX_ROWS][NAME_BUFFER_SIZE];
    char scores[MAX_ROWS][SCORE_BUFFER_SIZE];
};
