// The recogniser's source of input, and two fingers made of the mouse for scripts that want them. Finger 0 is the left
// button. With Alt, finger 1 mirrors it, to pinch and twist; with Control it moves alongside.
#pragma once

#include "ui/touch/Gesture.h"

namespace Morvane {

class SimpleTouchInput final : public Entity {
public:
    static void Describe(Class<SimpleTouchInput>& type);

    int TouchCount() const { return getTouchCount(true); }
    // The device's touches, or else the fingers made of the mouse.
    int getTouchCount(bool realTouch) const;
    // Fills in that record, or a new one, for this frame. Null while the finger is up. Throws for an index but 0 or 1.
    Ref<Finger> GetMouseTouch(int fingerIndex, Finger* myFinger);
    // (-1, -1) while neither key is held.
    Vector2 GetSecondFingerPosition();

private:
    struct Slot {
        Vector2 oldMousePosition;
        int tapCount = 0;
        double sampleTime = 0;
        double tapeTime = 0;  // Of the first press in a series of taps.
    };

    Vector2 GetPointerPosition(int fingerIndex);
    Vector2 GetComplex2finger();
    static void Press(Slot& slot, Finger& finger);
    static void Sample(const Slot& slot, Finger& finger, Vector2 position);

    Slot slots[2];
    // Both keys are held, and the offset of the second finger has been taken.
    bool bComplex = false;
    Vector2 deltaFingerPosition;
    Vector2 oldFinger2Position;
    // What the second finger is mirrored through; zero stands for the screen's centre.
    Vector2 complexCenter;
};

}  // namespace Morvane
