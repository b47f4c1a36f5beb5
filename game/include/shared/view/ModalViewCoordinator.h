#pragma once
// Counts the dialogs open over every modal layer of the shell and the screens. Until the shell
// and the level screen land, no dialog is ever added and the count stays 0.

class ModalViewCoordinator
{
public:
    ModalViewCoordinator() : numberOfModalViews(0) {}

    void ModalViewAdded() { ++numberOfModalViews; }
    void ModalViewRemoved()
    {
        if (numberOfModalViews > 0)
            --numberOfModalViews;
    }
    bool HasModalViews() const { return numberOfModalViews > 0; }

private:
    int numberOfModalViews;
};
