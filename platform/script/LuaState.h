// A LuaJIT state that sees the described classes. Several can live side by side. Main thread only.
//
// Whatever runs a script throws ScriptError when the script raises, and every member throws once the state is closed.
#pragma once

#include "platform/scene/Task.h"
#include "platform/script/LuaFileReader.h"
#include "platform/script/LuaReference.h"

namespace Varnu {

class LuaState final : public Orvid::Entity {
public:
    LuaState();
    ~LuaState() override { Dispose(); }

    // Closes the state; every reference into it tests false from here on. A script may cause this itself: it then runs
    // on to its end, and the state is freed after that.
    void Dispose();

    // Makes one of "pb", "lpeg", "bit", "socket.core", "cjson", "cjson.safe" and "struct" known to `require`.
    void OpenLibrary(const std::string& name);
    // The first six, in that order.
    void OpenAllLibraries();
    // This state's scripts come from the reader from here on, whichever reader is installed; empty restores that one.
    void SetFileReader(Orvid::Ref<LuaFileReader> reader);

    // Puts a described class or enumeration where its name says: "Morvane.QvUIDrag.DragMode".
    void RegisterClass(const std::string& name);
    // Every described class whose name begins with the module's and that is not preloaded.
    void RegisterModule(const std::string& module);
    // Registers the class only when a script requires its name.
    void Preload(const std::string& name);
    // A function at that path, which takes a function and perhaps a table for its self, and gives a callback.
    void RegisterCallbackType(const std::string& path);
    // Puts any value at a dotted path; a Callback becomes a function that scripts can call.
    template <class T>
    void Publish(const std::string& path, const T& value) {
        Helper("publish").Call(path, value);
    }

    // Off, the state's scripts are only interpreted. For work that runs once, such as registering hundreds of classes,
    // the compiler's traces cost more than they save.
    void SetCompiling(bool isOn);

    // The tasks that scripts start with Varnu.StartTask run on this behaviour.
    void HostTasksOn(Orvid::Behaviour& host);
    // Gives the scripts the global events UpdateBeat, LateUpdateBeat and FixedUpdateBeat, which a LuaLooper raises.
    void Start();

    // Through the LuaFileReader.
    void DoFile(const std::string& fileName);
    LuaFunction Compile(std::string_view source, const std::string& chunkName);
    template <class R = void>
    R DoString(std::string_view source) {
        return Compile(source, "=chunk").Call<R>();
    }
    // An unstarted task that runs the function, which may use the waits of Varnu.
    Orvid::Task NewTask(const LuaFunction& body);

    LuaTable Globals();
    LuaTable NewTable();
    // By a dotted path from the globals; empty when there is no function.
    LuaFunction GetFunction(const std::string& path);

    void CollectGarbage();
    size_t MemoryInUse() const;
    static size_t MemoryOfAllStates();
    // Of the functions and tables that C++ holds.
    size_t ReferenceCount() const;

    // Each with the scaled and the unscaled time of its frame or step.
    Orvid::Event<float, float> updateBeat, lateUpdateBeat, fixedUpdateBeat;

private:
    Vm& Open() const;
    LuaFunction Helper(const char* name);

    Vm* vm;
    std::vector<std::string> preloaded;
};

}  // namespace Varnu
