/*
 * Checks the runtime descriptions of classes as a whole, and the behaviour of events that change
 * while they are raised. One test walks through the registered classes and follows the types of
 * their constructors, methods and variables down to the innermost part, so a newly described class
 * is covered without a test of its own.
 */
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// A null type passes, which ends the recursion. Visited types are not remembered, so the links
// from a type to its parts must not form a circle.
void ExpectDescribed(const Type* type, const std::string& member) {
    if (!type) return;
    EXPECT_TRUE(!type->classSlot || *type->classSlot) << member << " uses a class that has no description";
    EXPECT_TRUE(type->construct && type->assign) << member << " uses a type that cannot be made or copied";
    ExpectDescribed(type->element, member);
    ExpectDescribed(type->key, member);
    if (!type->signature) return;
    ExpectDescribed(type->signature->result, member);
    for (const Parameter& parameter : type->signature->parameters) ExpectDescribed(parameter.type, member);
}

void ExpectUsable(const Function& function) {
    const std::string member = function.owner->name + "." + function.name;
    ExpectDescribed(function.signature->result, member);
    for (size_t i = 0; const Parameter& parameter : function.signature->parameters) {
        ExpectDescribed(parameter.type, member);
        const Value* fallback = function.DefaultOf(i++);
        // The temporary lives until the end of the full expression, so the conversion has a valid
        // place to write to. A parameter without a default passes.
        EXPECT_TRUE(!fallback || Convert(*parameter.type, Temporary(*parameter.type).Data(), fallback->Content()))
            << member << " has a default of the wrong type";
    }
}

TEST(Descriptions, UseOnlyDescribedTypesAndFittingDefaults) {
    for (const ClassInfo* info : ClassInfo::All()) {
        std::ranges::for_each(info->constructors, ExpectUsable);
        std::ranges::for_each(info->methods, ExpectUsable);
        for (const Variable& variable : info->variables) {
            // Internal variables may use undescribed types, but their setters are still checked
            // below.
            if (variable.use != Internal) ExpectDescribed(variable.type, info->name + "." + variable.name);
            if (variable.setter) ExpectUsable(variable.setter);
        }
        const bool hidesTypeKey =
            info->IsA(ClassOf<Object>()) && std::ranges::count(info->storedVariables, "type", &Variable::name);
        EXPECT_FALSE(hidesTypeKey) << info->name << " stores \"type\", which in a file names the class";
    }
}

TEST(Events, MayBeChangedAndDestroyedWhileRaised) {
    auto event = std::make_unique<Event<int>>();
    Ref<Entity> owner = New<Entity>();
    std::string heard;
    // The first handler adds another, destroys the event and frees the owner of the second. The
    // raise must still reach the third, yet call neither the late nor the orphaned one. The
    // handler also goes on using its captures after the event is gone.
    event->Add([&](int) {
        heard += "first ";
        event->Add([&](int) { heard += "late "; });
        event.reset();
        owner = nullptr;
    });
    event->Add(*owner, [&](int) { heard += "orphan "; });
    event->Add([&](int number) { heard += std::to_string(number); });
    (*event)(7);
    EXPECT_EQ(heard, "first 7");
}

}  // namespace
}  // namespace Testing
