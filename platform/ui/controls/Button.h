// The two controls that a click or the submit key works: a button, and a toggle that is on or off.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Orvid::UI {

class Clickable : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(EventData& eventData) override;

private:
    virtual void Activate() = 0;
};

class Button : public Clickable {
public:
    static void Describe(Class<Button>& type);

    Event<> onClick;

private:
    void Activate() override { onClick(); }
};

class Toggle : public Clickable {
public:
    static void Describe(Class<Toggle>& type);

    bool IsOn() const { return isOn; }
    void SetOn(bool value);
    void OnEnable() override;

    // Seen only while it is on.
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

private:
    void Activate() override { SetOn(!isOn); }
    void ShowMark() const;

    bool isOn = false;
};

}  // namespace Orvid::UI
