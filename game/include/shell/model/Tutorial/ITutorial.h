#pragma once
// How everything outside a tutorial refers to it: its id, its group and the overlay it shows.

class CString;

class ITutorial
{
public:
    virtual ~ITutorial() {}

    virtual int GetTutorialId() const = 0;
    virtual int GetTutorialGroupId() const = 0;
    virtual const CString& GetTutorialOverlayClassName() const = 0;
};
