#pragma once
// How everything outside a tutorial refers to it: its id, its group, the overlay it shows and
// whether it runs.

class CString;

class ITutorial
{
public:
    virtual ~ITutorial() {}

    virtual int GetTutorialId() const = 0;
    virtual int GetTutorialGroupId() const = 0;
    virtual const CString& GetTutorialOverlayClassName() const = 0;
    // Started and not yet ended: waiting for its time, behind a panel or another lesson, shown,
    // or set aside by the back key.
    virtual bool IsActive() const = 0;
};
