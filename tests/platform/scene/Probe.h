// A behaviour that notes its callbacks, for the tests of the scene layer.
#pragma once

#include "tests/support/EngineTest.h"

namespace Testing {

class Probe : public Orvid::Behaviour {
public:
    struct Link {
        static void Describe(Orvid::Class<Link>& type);

        Orvid::Handle<Orvid::Transform> target;
    };
    struct Group : Orvid::Entity {
        static void Describe(Orvid::Class<Group>& type);
        void OnAfterDeserialize() override { ++loadCount; }

        std::vector<Link> links;
        int loadCount = 0;
    };

    static void Describe(Orvid::Class<Probe>& type);
    // What every probe has noted since the last call: "A.Awake A.OnEnable".
    static std::string TakeTrail();

    void Note(const std::string& event);

    // Called after each note.
    static inline std::function<void(Probe&, const std::string& event)> react;
    int number = 0;
    Orvid::Handle<Orvid::SceneObject> partner;
    Orvid::Ref<Group> group;
    Orvid::Event<std::string> onCall;

private:
    void Awake() override { Note(number ? "Awake" + std::to_string(number) : "Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

}  // namespace Testing
