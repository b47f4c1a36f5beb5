#pragma once
// Counts the dialogs open over every modal layer of the shell and the screens.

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
