#pragma once
// The state machine behind every touchable button: from touches that begin, move and end, each
// with whether it is inside the button, it decides when the button is pressed and when a
// release is a click. It follows one touch at a time and knows nothing of geometry; its owner
// does the hit test. A touch id of -1 stands for any touch.

class CButtonLogic
{
public:
    enum EState
    {
        STATE_UP = 0,
        STATE_PRESSED = 1,
        STATE_DISABLED = 2,
    };

    // True when the press is accepted.
    bool Down(bool inside, int touch);
    // With capture on enter, a touch moving onto a free button is taken. Moving off makes the
    // button up (and lets the touch go with release on leave).
    bool Move(bool inside, int touch);
    // True for a click: the followed touch ends inside a button that is neither inactive nor
    // disabled. The touch is let go in any case.
    bool Up(bool inside, int touch);
    // Disabling always lets the touch go; enabling only leaves the disabled state.
    void SetEnabled(bool enabled);

    bool IsPressed() const { return state == STATE_PRESSED; }

    // Reset to 0 on every change of state, for the owner's animations.
    int stateWord = 0;
    int state = STATE_UP;
    // While false the touch calls answer false and change at most the followed touch.
    bool active = true;
    bool releaseOnLeave = false;
    bool captureOnEnter = false;
    // The followed touch; -1 for none.
    int trackedTouch = -1;

private:
    void ChangeState(int newState);
};
