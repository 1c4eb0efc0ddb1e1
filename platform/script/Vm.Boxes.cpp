// The boxes of entities. While scripts can reach an entity's box, every push of the entity gives that box, so that it
// compares equal and serves as a key.
//
// Records tie boxes to entities: an entity names its first record, and the records of one entity link on, one for
// each state that holds a box of it. A state's weak table holds each box at its record's number, so that finding an
// entity's box takes no hashing, and a box needs no finaliser: once in each collection cycle, a sentinel's finaliser
// lets go of the entities whose boxes the collection has cleared. Records, like handles, are for the main thread.
#include <limits>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/script/Vm.h"

namespace Varnu {
namespace {

constexpr uint64_t FewestBoxSlots = 64;
// Within the largest array part that a table may have, a little over 2^27 slots; numbers past it are hashed.
constexpr uint32_t MostBoxSlots = uint32_t{1} << 26;

struct Record {
    const Vm* vm = nullptr;
    // Null once the entity is gone: one that the scene owns may go before its box.
    Entity* entity = nullptr;
    // Of an entity that the scene does not own.
    Orvid::AnyRef keeper;
    // The entity's next record, or 0.
    uint32_t next = 0;
    // In the state's list of its records.
    uint32_t place = 0;
};

struct Records {
    // Number 0 ends a chain, and is never given out.
    std::vector<Record> all{Record{}};
    std::vector<uint32_t> free;
};

// Never destroyed: statics of other files may let go of their entities after this file's are gone.
Records& TheRecords() {
    static auto* const records = new Records;
    return *records;
}

void Unlink(Records& records, uint32_t number) {
    Entity* entity = records.all[number].entity;
    if (!entity) return;
    uint32_t* link = &entity->BindingRecord();
    while (*link != number) link = &records.all[*link].next;
    *link = records.all[number].next;
}

void ForgetEntity(Entity& entity) {
    Records& records = TheRecords();
    for (uint32_t number = std::exchange(entity.BindingRecord(), 0); number != 0;) {
        Record& record = records.all[number];
        record.entity = nullptr;
        number = std::exchange(record.next, 0);
    }
}

}  // namespace

void Vm::SetUpBoxes(lua_State* lua) {
    Orvid::Detail::forgetBindingRecords = ForgetEntity;
    // Weak in its values; its slots come with the first record.
    lua_newtable(lua);
    lua_createtable(lua, 0, 1);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    boxesByEntity = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_newtable(lua);
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, SweepAtCycleEnd, 1);
    lua_setfield(lua, -2, "__gc");
    sweepMetatable = luaL_ref(lua, LUA_REGISTRYINDEX);
    ArmSweep(lua);
}

bool Vm::PushKnownBox(lua_State* lua, Entity* entity) {
    const Records& records = TheRecords();
    uint32_t number = entity->BindingRecord();
    while (number != 0 && records.all[number].vm != this) number = records.all[number].next;
    if (number == 0) return false;
    // The newest record of this state comes first. When its box is gone, any older one's is gone too.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, boxesByEntity);
    lua_rawgeti(lua, -1, static_cast<int>(number));
    lua_remove(lua, -2);
    const Box* box = Box::At(lua, -1);
    if (box && box->GetEntity() == entity) return true;
    lua_pop(lua, 1);
    return false;
}

// Slots past the table's array part would go to its hash part, whose rehash, when it fills, counts the slots in use
// and may shrink the array part while collections keep clearing it: then every box is set and found by hashing. So
// the table is replaced, in twice the size, by one whose array part holds the number. Making the table may run a
// collection, whose sweep may record boxes and grow the table itself, so the table copied is the one current after.
void Vm::GrowBoxes(lua_State* lua, uint32_t number) {
    const auto slots = static_cast<uint32_t>(std::min<uint64_t>(
        std::max<uint64_t>({number + uint64_t{1}, uint64_t{boxSlots} * 2, FewestBoxSlots}), MostBoxSlots));
    if (!lua_checkstack(lua, 3)) throw Orvid::Error("the script stack is full");
    lua_createtable(lua, static_cast<int>(slots), 0);
    if (slots <= boxSlots) return lua_pop(lua, 1);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, boxesByEntity);
    lua_getmetatable(lua, -1);
    lua_setmetatable(lua, -3);
    for (uint32_t i = 1; i < boxSlots; ++i) {
        lua_rawgeti(lua, -1, static_cast<int>(i));
        lua_rawseti(lua, -3, static_cast<int>(i));
    }
    lua_pop(lua, 1);
    lua_rawseti(lua, LUA_REGISTRYINDEX, boxesByEntity);
    boxSlots = slots;
}

uint32_t Vm::NextBoxNumber(lua_State* lua) {
    Records& records = TheRecords();
    for (;;) {
        if (records.free.empty()) {
            if (records.all.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
                throw Orvid::Error("there are too many objects in scripts");
            }
            records.free.push_back(static_cast<uint32_t>(records.all.size()));
            records.all.emplace_back();
        }
        const uint32_t number = records.free.back();
        if (number < boxSlots || boxSlots == MostBoxSlots) return number;
        GrowBoxes(lua, number);
    }
}

void Vm::RecordBox(lua_State* lua, Entity* entity, bool keeps) {
    Records& records = TheRecords();
    const uint32_t number = NextBoxNumber(lua);
    // No collection can run from here to the end, so the sweep cannot find the record before its box.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, boxesByEntity);
    lua_pushvalue(lua, -2);
    lua_rawseti(lua, -2, static_cast<int>(number));
    lua_pop(lua, 1);
    records.free.pop_back();
    records.all[number] = {this, entity, keeps ? Orvid::AnyRef(entity) : Orvid::AnyRef(), entity->BindingRecord(),
                           static_cast<uint32_t>(boxRecords.size())};
    entity->BindingRecord() = number;
    boxRecords.push_back(number);
}

Orvid::AnyRef Vm::DropRecord(uint32_t number) {
    Records& records = TheRecords();
    Unlink(records, number);
    const uint32_t place = records.all[number].place, last = boxRecords.back();
    boxRecords[place] = last;
    records.all[last].place = place;
    boxRecords.pop_back();
    Orvid::AnyRef keeper = std::move(records.all[number].keeper);
    records.all[number] = {};
    records.free.push_back(number);
    return keeper;
}

void Vm::SweepBoxes(lua_State* lua) {
    // Let go of only after the walk, since a destructor may push entities. The list's storage serves the next sweep
    // too, as a block that large would make the heap gather its free pieces each time it went back.
    std::vector<Orvid::AnyRef> released = std::move(sweptKeepers);
    lua_checkstack(lua, LUA_MINSTACK);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, boxesByEntity);
    for (size_t i = 0; i < boxRecords.size();) {
        lua_rawgeti(lua, -1, static_cast<int>(boxRecords[i]));
        const bool isCleared = lua_isnil(lua, -1);
        lua_pop(lua, 1);
        if (isCleared) {
            released.push_back(DropRecord(boxRecords[i]));
        } else {
            ++i;
        }
    }
    lua_pop(lua, 1);
    released.clear();
    sweptKeepers = std::move(released);
}

void Vm::ForgetBoxes() {
    std::vector<Orvid::AnyRef> released;
    while (!boxRecords.empty()) released.push_back(DropRecord(boxRecords.back()));
}

void Vm::ArmSweep(lua_State* lua) {
    if (isClosing) return;
    lua_newuserdata(lua, 0);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, sweepMetatable);
    lua_setmetatable(lua, -2);
    lua_pop(lua, 1);
}

// An error raised by a finaliser would leave the collection at the place that allocated, so none is.
int Vm::SweepAtCycleEnd(lua_State* lua) {
    Vm& vm = *static_cast<Vm*>(lua_touserdata(lua, lua_upvalueindex(1)));
    if (vm.isClosing) return 0;
    try {
        vm.SweepBoxes(lua);
    } catch (const std::exception& error) {
        Orvid::Console::LogError(error.what());
    }
    vm.ArmSweep(lua);
    return 0;
}

}  // namespace Varnu
