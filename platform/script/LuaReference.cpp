/*
 * Ties each reference to a registry slot of its state and to the state's set of live references,
 * which it joins when made and leaves in Release.
 */
#include "platform/script/LuaReference.h"

#include "platform/script/Vm.h"

namespace Varnu {

LuaReference::LuaReference(Vm& vm, int slot, const void* identity) : vm(&vm), slot(slot), identity(identity) {
    takesNumbers = true;
    vm.references.insert(this);
}

void LuaReference::Release() {
    // A null `vm` marks a reference already released, so the destructor may follow an explicit
    // Release without freeing the slot twice.
    if (!vm) return;
    luaL_unref(vm->Running(), LUA_REGISTRYINDEX, slot);
    std::exchange(vm, nullptr)->references.erase(this);
    MarkDestroyed();
}

void LuaReference::Invoke(std::span<const Orvid::Argument> arguments, const Orvid::Type* resultType, void* result) {
    vm->Call(slot, arguments, resultType, result);
}

void LuaReference::InvokeWithNumbers(std::span<const double> numbers) {
    vm->CallWithNumbers(slot, numbers);
}

bool LuaReference::IsSameAs(const Callable& other) const {
    const auto* reference = dynamic_cast<const LuaReference*>(&other);
    // Two references with different slots still count as the same when their identity pointers
    // match.
    return reference && reference->identity == identity;
}

std::string LuaReference::ToString() const {
    LuaTable self;
    static_cast<Orvid::AnyRef&>(self) = Orvid::AnyRef(this);
    return vm->Helper("tostring").Call<std::string>(self);
}

LuaFunction LuaTable::Operation(const char* name) const {
    return (*this)->vm->Helper(name);
}

}  // namespace Varnu
