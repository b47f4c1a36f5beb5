#pragma once
// The slides the root view's bars share: a bar starts hidden, comes in with its "SlideIn"
// track and leaves with "SlideOut", the object staying visible while the track moves it away.
// A request in the state the bar already has is ignored.

class CSceneObject;

class BarSlide
{
public:
    explicit BarSlide(CSceneObject* object);

    void SlideIn();
    void SlideOut();
    bool IsShown() const { return shown; }

private:
    CSceneObject* object;
    bool shown;
};
