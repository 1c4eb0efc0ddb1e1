// Forwarders of the UI event system's pointer events to scripts: a minimap that reports points on its map image, a
// handler that reports points on the root canvas, and one that adds press and click entries to an event trigger.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/controls/EventTrigger.h"
#include "second/Platform.h"

namespace Zelkin {

// Reports the press position, carried along by the drag's movement, as a point in the map's own space.
class MinimapInput final : public Behaviour,
                           public UI::PointerDownHandler,
                           public UI::DragHandler,
                           public UI::PointerUpHandler {
public:
    enum EventType { Down, Drag, Up };

    static void Describe(Class<MinimapInput>& type);

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;

    Vector2 pressPosition;
    Handle<Transform> map;
    Varnu::LuaFunction onPointerEvent;

private:
    void Report(const UI::PointerEventData& eventData, EventType type);
    void OnDestroy() override;
};

}  // namespace Zelkin

// Reports where the pointer is on the root canvas's plane, with its movement.
class InputHandler final : public Orvid::Behaviour,
                           public Orvid::UI::PointerDownHandler,
                           public Orvid::UI::DragHandler,
                           public Orvid::UI::PointerUpHandler,
                           public Orvid::UI::PointerClickHandler {
public:
    enum EventType { Down, Drag, Up, Click };

    static void Describe(Orvid::Class<InputHandler>& type);

    void OnPointerDown(Orvid::UI::PointerEventData& eventData) override { Report(eventData, Down); }
    void OnDrag(Orvid::UI::PointerEventData& eventData) override { Report(eventData, Drag); }
    void OnPointerUp(Orvid::UI::PointerEventData& eventData) override { Report(eventData, Up); }
    void OnPointerClick(Orvid::UI::PointerEventData& eventData) override { Report(eventData, Click); }

    Varnu::LuaFunction onPointerEvent;

private:
    void Report(const Orvid::UI::PointerEventData& eventData, EventType type);
    void OnDestroy() override;
};

// On its first frame, adds press and click entries to its object's event trigger that call the scripts.
class EventTriggerHandler final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<EventTriggerHandler>& type);

    void SetLuaTouchFunc(Varnu::LuaFunction began, Varnu::LuaFunction click);

    Orvid::Handle<Orvid::UI::EventTrigger> mEt;
    Varnu::LuaFunction mBeganFunc, mClickFunc;

private:
    void Start() override;
    void AddEntry(Orvid::UI::EventTriggerType eventID, Varnu::LuaFunction EventTriggerHandler::*function);
};
