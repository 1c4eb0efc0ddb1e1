// pb.buffer and pb.slice: the wire's primitives one by one, for scripts that read and write messages by hand.
#include "platform/script/pb/Call.h"

namespace Varnu::Pb {
namespace {

using Orvid::Error;

constexpr const char* BufferMetatable = "pb.Buffer";
constexpr const char* SliceMetatable = "pb.Slice";

template <class T>
T* UserdataAt(lua_State* lua, int index, const char* metatable) {
    // Light userdata and userdata without a metatable leave here, with nothing pushed. The pop
    // below is for the two metatables of the other path.
    if (lua_type(lua, index) != LUA_TUSERDATA || !lua_getmetatable(lua, index)) return nullptr;
    luaL_getmetatable(lua, metatable);
    // The same metatable object is what proves the type and makes the cast valid; the raw
    // comparison runs no metamethod.
    const bool isIt = lua_rawequal(lua, -1, -2);
    lua_pop(lua, 2);
    return isIt ? static_cast<T*>(lua_touserdata(lua, index)) : nullptr;
}

// `number` counts the arguments as the script sees them, and Call::At turns it into a stack index.
// The reference is into Lua's memory, so it holds while the userdata is reachable, as an argument
// is.
Buffer& CheckBuffer(const Call& call, int number) {
    Buffer* buffer = BufferAt(call.lua, Call::At(number));
    if (!buffer) throw Error("argument {} must be a buffer, got {}", number, Vm::Describe(call.lua, Call::At(number)));
    return *buffer;
}

Slice& CheckSlice(const Call& call, int number) {
    Slice* slice = SliceAt(call.lua, Call::At(number));
    if (!slice) throw Error("argument {} must be a slice, got {}", number, Vm::Describe(call.lua, Call::At(number)));
    return *slice;
}

// Each argument's value, taken from the argument `next` on.
class Arguments {
public:
    // Each method moves on by one argument before it checks the value, and keeps the old number
    // for the message. Arguments that no letter asks for are never looked at.
    Arguments(Call& call, int first) : call(call), next(first) {}

    // All 64 bits are given, and the format letter decides how many of them count.
    uint64_t Integer(char format) {
        const int number = next++;
        const std::optional<uint64_t> bits = IntegerAt(call.lua, Call::At(number));
        if (!bits) Refuse(number, format, "an integer");
        return *bits;
    }
    double Number(char format) {
        const int number = next++;
        if (lua_type(call.lua, Call::At(number)) != LUA_TNUMBER) Refuse(number, format, "a number");
        return lua_tonumber(call.lua, Call::At(number));
    }
    bool Truth(char format) {
        const int number = next++;
        const int index = Call::At(number);
        // Zero is false here, although Lua itself takes it for true. Other values must be
        // booleans, so a missing argument is an error and not a false.
        if (lua_type(call.lua, index) == LUA_TNUMBER) return lua_tonumber(call.lua, index) != 0;
        if (!lua_isboolean(call.lua, index)) Refuse(number, format, "a boolean");
        return lua_toboolean(call.lua, index);
    }
    std::string Bytes(char format) {
        const int number = next++;
        // A number is refused, unlike in Append, which would turn it into text.
        if (lua_type(call.lua, Call::At(number)) != LUA_TSTRING && !BufferAt(call.lua, Call::At(number)) &&
            !SliceAt(call.lua, Call::At(number)))
            Refuse(number, format, "a string");
        return std::string(call.Bytes(number));
    }

private:
    [[noreturn]] void Refuse(int number, char format, std::string_view wanted) const {
        throw Error("{} expected for format '{}' at argument {}, got {}", wanted, format, number,
                    Vm::Describe(call.lua, Call::At(number)));
    }

    Call& call;
    int next;
};

// Appends as it goes, so an error halfway leaves the earlier values in `output`. Callers that must
// not keep them pass a string of their own, as BufferPack does.
void PackFormat(Call& call, std::string_view format, int first, std::string& output) {
    Arguments arguments(call, first);
    WireWriter writer{output};
    for (const char letter : format) {
        switch (letter) {
            // These three write the same bits; whether they are signed matters when they are read.
            case 'v':
            case 'I':
            case 'U': writer.Varint(arguments.Integer(letter)); break;
            // The 32-bit value is widened with its sign, as protobuf does for int32, so -1 takes
            // ten bytes and also reads correctly as a 64-bit integer.
            case 'i':
                writer.Varint(
                    static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(arguments.Integer(letter)))));
                break;
            // Only the low 32 bits are written: -1 becomes 4294967295, in five bytes.
            case 'u': writer.Varint(static_cast<uint32_t>(arguments.Integer(letter))); break;
            // Zigzag puts the sign in the lowest bit, so small negative numbers stay short: 0, -1,
            // 1 and -2 become 0, 1, 2 and 3.
            case 'j': writer.Varint(ZigZag32(static_cast<int32_t>(arguments.Integer(letter)))); break;
            case 'J': writer.Varint(ZigZag64(static_cast<int64_t>(arguments.Integer(letter)))); break;
            case 'b': writer.Varint(arguments.Truth(letter)); break;
            // One encoding for three letters, of the low 32 bits. UnpackFormat tells them apart:
            // it gives 'y' with its sign and the others without.
            case 'd':
            case 'x':
            case 'y': writer.Fixed32(static_cast<uint32_t>(arguments.Integer(letter))); break;
            case 'q':
            case 'X':
            case 'Y': writer.Fixed64(arguments.Integer(letter)); break;
            // The number is first rounded to a float, then written by its bit pattern, so a double
            // with more digits does not come back the same.
            case 'f': writer.Fixed32(std::bit_cast<uint32_t>(static_cast<float>(arguments.Number(letter)))); break;
            case 'F': writer.Fixed64(std::bit_cast<uint64_t>(arguments.Number(letter))); break;
            case 's': writer.Delimited(arguments.Bytes(letter)); break;
            // Raw bytes with no length before them, so a reader has to know the count, which 'c'
            // takes as an argument when unpacking.
            case 'c': output += arguments.Bytes(letter); break;
            case ' ':
            case '\t':
            case '\n': break;
            default: throw Error("invalid format '{}'", letter);
        }
    }
}

// Each letter pushes one value, but for the three that move the cursor.
int UnpackFormat(Call& call, Slice& slice, std::string_view format, int first) {
    // The reader works on its own copy of the cursor, and the view gets it back after the last
    // letter. An error on the way therefore leaves the cursor where it was.
    Slice::View& view = slice.views.back();
    WireReader reader(slice.bytes);
    reader.at = reader.begin + view.at;
    // The end is the view's, not that of the bytes, so no read runs out of a nested value into
    // what follows it.
    reader.end = reader.begin + view.end;
    const Options::Int64 mode = call.options.int64;
    int next = first;
    int pushed = 0;
    // Values that 'c', '*' and '+' need come from the arguments after the format, in the order of
    // the letters.
    const auto argument = [&](char letter) {
        const std::optional<uint64_t> bits = IntegerAt(call.lua, Call::At(next));
        if (!bits) throw Error("a number expected for format '{}' at argument {}", letter, next);
        ++next;
        return static_cast<int64_t>(*bits);
    };
    for (const char letter : format) {
        // A format can push more values than a C function is given room for, so room is asked for
        // at each letter.
        if (!lua_checkstack(call.lua, LUA_MINSTACK)) throw Error("too many values to unpack");
        uint64_t bits = 0;
        uint32_t narrow = 0;
        std::string_view bytes;
        bool isRead = true;
        // Counted in advance; the letters that push nothing take it back.
        ++pushed;
        switch (letter) {
            case 'v':
            case 'I':
                // The comma expression pushes only after a successful read, so a failed one
                // reaches the check below the switch with nothing pushed for the letter.
                isRead = reader.Varint(bits) && (PushWide(call.lua, static_cast<int64_t>(bits), mode), true);
                break;
            case 'U': isRead = reader.Varint(bits) && (PushWide(call.lua, bits, mode), true); break;
            case 'i':
                // The upper half is dropped, which undoes the widening in PackFormat: the ten
                // bytes of -1 give -1 again.
                isRead = reader.Varint(bits) && (lua_pushnumber(call.lua, static_cast<int32_t>(bits)), true);
                break;
            case 'u':
                isRead = reader.Varint(bits) && (lua_pushnumber(call.lua, static_cast<uint32_t>(bits)), true);
                break;
            case 'j':
                isRead =
                    reader.Varint(bits) && (lua_pushnumber(call.lua, UnZigZag32(static_cast<uint32_t>(bits))), true);
                break;
            case 'J': isRead = reader.Varint(bits) && (PushWide(call.lua, UnZigZag64(bits), mode), true); break;
            case 'b': isRead = reader.Varint(bits) && (lua_pushboolean(call.lua, bits != 0), true); break;
            case 'd':
            case 'x': isRead = reader.Fixed32(narrow) && (lua_pushnumber(call.lua, narrow), true); break;
            case 'y':
                // The same four bytes, all ones, are -1 here and 4294967295 for 'd' and 'x'.
                isRead = reader.Fixed32(narrow) && (lua_pushnumber(call.lua, static_cast<int32_t>(narrow)), true);
                break;
            case 'f':
                isRead = reader.Fixed32(narrow) && (lua_pushnumber(call.lua, std::bit_cast<float>(narrow)), true);
                break;
            // Signed for these two, unsigned for 'X' below. How a 64-bit value appears in Lua
            // depends on the call's int64 option.
            case 'q':
            case 'Y':
                isRead = reader.Fixed64(bits) && (PushWide(call.lua, static_cast<int64_t>(bits), mode), true);
                break;
            case 'X': isRead = reader.Fixed64(bits) && (PushWide(call.lua, bits, mode), true); break;
            case 'F':
                isRead = reader.Fixed64(bits) && (lua_pushnumber(call.lua, std::bit_cast<double>(bits)), true);
                break;
            case 's': isRead = reader.Delimited(bytes) && (PushText(call.lua, bytes), true); break;
            case 'c': {
                const int64_t count = argument(letter);
                // The count is checked against what is left of the view before it serves as a
                // length. Zero is allowed and gives an empty string.
                isRead = count >= 0 && count <= reader.end - reader.at;
                if (isRead) {
                    PushText(call.lua, std::string_view(reinterpret_cast<const char*>(reader.at), count));
                    reader.at += count;
                }
                break;
            }
            // Positions are told from 1 and within the view: with the view at 10 and the cursor at
            // 14, this gives 5.
            case '@': lua_pushnumber(call.lua, static_cast<double>(reader.at - reader.begin - view.begin + 1)); break;
            case '*':
            case '+': {
                --pushed;
                const int64_t offset = argument(letter);
                // '*' sets a position counted from 1, '+' moves from the cursor and may go back.
                // In a view from 10 to 20, '*' with 1 gives 9 + 1 = 10, its first byte.
                const int64_t base = letter == '*' ? static_cast<int64_t>(view.begin) - 1 : reader.at - reader.begin;
                const int64_t target = base + offset;
                // The end itself is a valid place, for a cursor with nothing left to read: in that
                // view '*' with 11 reaches 20, while 12 is refused.
                if (target < static_cast<int64_t>(view.begin) || target > static_cast<int64_t>(view.end))
                    throw Error("the position {} lies outside the view", offset);
                reader.at = reader.begin + target;
                break;
            }
            case ' ':
            case '\t':
            case '\n': --pushed; break;
            default: throw Error("invalid format '{}'", letter);
        }
        if (!isRead)
            throw Error("the bytes end before format '{}' at offset {}", letter,
                        reader.at - reader.begin - view.begin + 1);
    }
    view.at = static_cast<size_t>(reader.at - reader.begin);
    return pushed;
}

// The arguments from `first` on, each appended.
void Append(Call& call, std::string& bytes, int first) {
    for (int number = first; number <= call.Count(); ++number) {
        // A number is appended as Lua writes it, so 12 adds the two characters "12". The
        // conversion also changes the argument on the stack into a string.
        if (lua_type(call.lua, Call::At(number)) == LUA_TNUMBER) {
            bytes += TextAt(call.lua, Call::At(number));
            continue;
        }
        bytes += call.Bytes(number);
    }
}

int NewBuffer(Call& call) {
    // The bytes are collected before the userdata exists, so a refused argument leaves no object
    // behind. They move in once the metatable is set, when the finaliser can free them.
    std::string bytes;
    Append(call, bytes, 1);
    auto* buffer = new (lua_newuserdata(call.lua, sizeof(Buffer))) Buffer;
    luaL_getmetatable(call.lua, BufferMetatable);
    lua_setmetatable(call.lua, -2);
    buffer->bytes = std::move(bytes);
    return 1;
}

// pb.buffer(...) makes one too; its first argument is the module table then.
int CallBuffer(Call& call) {
    // Removing the table shifts the other arguments down, so NewBuffer finds its first one at 1.
    lua_remove(call.lua, Call::At(1));
    return NewBuffer(call);
}

int ResetBuffer(Call& call) {
    // Checked at once, so that a wrong object is reported before any wrong argument.
    CheckBuffer(call, 1);
    // Collected apart from the old bytes, because the buffer may be among its own arguments:
    // resetting it to itself and "x" appends "x" to what it held. An error leaves the buffer
    // unchanged.
    std::string bytes;
    Append(call, bytes, 2);
    CheckBuffer(call, 1).bytes = std::move(bytes);
    // Returning the object lets scripts chain calls.
    lua_pushvalue(call.lua, Call::At(1));
    return 1;
}

int BufferHex(Call& call) {
    PushText(call.lua, Hex(Range(call, CheckBuffer(call, 1).bytes, 2)));
    return 1;
}

int BufferResult(Call& call) {
    PushText(call.lua, Range(call, CheckBuffer(call, 1).bytes, 2));
    return 1;
}

int BufferPack(Call& call) {
    CheckBuffer(call, 1);
    const std::string format(call.Text(2));
    // Packed apart, then appended in one step, so an error in the format or an argument adds
    // nothing. A buffer holding "ab" that packs itself with 's' gains a length of 2 and "ab", its
    // content from before the call.
    std::string output;
    PackFormat(call, format, 3, output);
    CheckBuffer(call, 1).bytes += output;
    lua_pushvalue(call.lua, Call::At(1));
    return 1;
}

int BufferLength(Call& call) {
    lua_pushnumber(call.lua, static_cast<double>(CheckBuffer(call, 1).bytes.size()));
    return 1;
}

int DeleteBuffer(Call& call) {
    // The swap gives the memory back, which clear() need not do. The object stays valid as an
    // empty buffer, and the finaliser can still run on it.
    std::string().swap(CheckBuffer(call, 1).bytes);
    return 0;
}

int BufferText(Call& call) {
    lua_pushfstring(call.lua, "pb.Buffer: %p", lua_touserdata(call.lua, Call::At(1)));
    return 1;
}

int NewSlice(Call& call) {
    // The slice gets a copy of its own, so a buffer that served as the source can change or go
    // without touching it.
    std::string bytes = call.IsAbsent(1) ? std::string() : std::string(Range(call, call.Bytes(1), 2));
    SetView(PushSlice(call.lua), std::move(bytes));
    return 1;
}

int CallSlice(Call& call) {
    lua_remove(call.lua, Call::At(1));
    return NewSlice(call);
}

int ResetSlice(Call& call) {
    CheckSlice(call, 1);
    // Copied before SetView replaces anything, since the source may be this slice itself. All
    // entered views are dropped with the old bytes.
    std::string bytes = call.IsAbsent(2) ? std::string() : std::string(Range(call, call.Bytes(2), 3));
    SetView(CheckSlice(call, 1), std::move(bytes));
    lua_pushvalue(call.lua, Call::At(1));
    return 1;
}

int SliceResult(Call& call) {
    const Slice& slice = CheckSlice(call, 1);
    const Slice::View& view = slice.views.back();
    // The range is taken from the whole view, wherever the cursor stands, and its positions count
    // from the view's beginning.
    PushText(call.lua, Range(call, std::string_view(slice.bytes).substr(view.begin, view.end - view.begin), 2));
    return 1;
}

// The count of views; for a view's number, its first position, its cursor and its last, in the whole bytes.
int SliceLevel(Call& call) {
    const Slice& slice = CheckSlice(call, 1);
    if (call.IsAbsent(2)) {
        lua_pushnumber(call.lua, static_cast<double>(slice.views.size()));
        return 1;
    }
    const std::optional<uint64_t> bits = IntegerAt(call.lua, Call::At(2));
    auto level = static_cast<int64_t>(bits.value_or(0));
    // Negative numbers count from the innermost view: with three views, -1 becomes -1 + 3 + 1 = 3.
    // Zero, a number out of range and a value that is no integer give no result.
    if (level < 0) level += static_cast<int64_t>(slice.views.size()) + 1;
    if (level < 1 || level > static_cast<int64_t>(slice.views.size())) return 0;
    const Slice::View& view = slice.views[static_cast<size_t>(level - 1)];
    lua_pushnumber(call.lua, static_cast<double>(view.begin + 1));
    lua_pushnumber(call.lua, static_cast<double>(view.at + 1));
    // The end is one past the last byte counted from 0, which is the last byte's position counted
    // from 1, so nothing is added. A view from 10 to 20 with its cursor at 12 gives 11, 13 and 20.
    lua_pushnumber(call.lua, static_cast<double>(view.end));
    return 3;
}

// Into the delimited value at the cursor, or into the positions i..j of the view.
int EnterView(Call& call) {
    Slice& slice = CheckSlice(call, 1);
    // This refers into the vector, so it must not be used after push_back below, which may move
    // the elements.
    Slice::View& outer = slice.views.back();
    Slice::View inner;
    if (call.IsAbsent(2)) {
        WireReader reader(slice.bytes);
        reader.at = reader.begin + outer.at;
        reader.end = reader.begin + outer.end;
        std::string_view content;
        if (!reader.Delimited(content)) throw Error("no delimited value at offset {}", outer.at - outer.begin + 1);
        // The content is a view into the slice's own bytes, so the distance between the pointers
        // is its offset.
        inner.begin = inner.at = static_cast<size_t>(reinterpret_cast<const uint8_t*>(content.data()) - reader.begin);
        inner.end = inner.begin + content.size();
        // The outer cursor goes past the value now, so that reading continues behind it after the
        // view is left. With the cursor at 4 and a one-byte length of 3, the inner view is 5 to 8
        // and the outer cursor 8.
        outer.at = inner.end;
    } else {
        const std::string_view whole = std::string_view(slice.bytes).substr(outer.begin, outer.end - outer.begin);
        const std::string_view part = Range(call, whole, 2);
        // An empty part need not point into the bytes, so its place is not computed from its
        // pointer; the view then lies at the outer one's end. Entering by positions leaves the
        // outer cursor alone.
        inner.begin = inner.at = outer.begin + (part.empty() ? whole.size() : part.data() - whole.data());
        inner.end = inner.begin + part.size();
    }
    if (slice.views.size() >= MaxDepth * 10) throw Error("the views are nested too deeply");
    slice.views.push_back(inner);
    lua_pushvalue(call.lua, Call::At(1));
    return 1;
}

int LeaveView(Call& call) {
    Slice& slice = CheckSlice(call, 1);
    const std::optional<uint64_t> bits =
        call.IsAbsent(2) ? std::optional<uint64_t>(1) : IntegerAt(call.lua, Call::At(2));
    // At least one view has to stay, since the other functions take views.back() without asking.
    // With three views, leaving five is cut to two. A count that is no integer stands for 1.
    const auto count = std::clamp<int64_t>(static_cast<int64_t>(bits.value_or(1)), 0, slice.views.size() - 1);
    slice.views.resize(slice.views.size() - static_cast<size_t>(count));
    lua_pushvalue(call.lua, Call::At(1));
    lua_pushnumber(call.lua, static_cast<double>(slice.views.size()));
    return 2;
}

int SliceUnpack(Call& call) {
    Slice& slice = CheckSlice(call, 1);
    const std::string format(call.Text(2));
    return UnpackFormat(call, slice, format, 3);
}

// What is left of the view, and the whole view.
int SliceLength(Call& call) {
    // As __len this gives `#slice` the first number alone, the bytes still to be read.
    const Slice::View& view = CheckSlice(call, 1).views.back();
    lua_pushnumber(call.lua, static_cast<double>(view.end - view.at));
    lua_pushnumber(call.lua, static_cast<double>(view.end - view.begin));
    return 2;
}

int DeleteSlice(Call& call) {
    // SetView leaves one empty view, so a deleted slice can still be asked and reset.
    SetView(CheckSlice(call, 1), {});
    return 0;
}

int SliceText(Call& call) {
    lua_pushfstring(call.lua, "pb.Slice: %p", lua_touserdata(call.lua, Call::At(1)));
    return 1;
}

// The object was built in place in Lua's memory, so its destructor is called by hand and the block
// is left to the collector.
template <class T>
int Collect(lua_State* lua) {
    static_cast<T*>(lua_touserdata(lua, 1))->~T();
    return 0;
}

constexpr Function BufferFunctions[] = {
    {"new", Enter<NewBuffer>},       {"reset", Enter<ResetBuffer>}, {"tohex", Enter<BufferHex>},
    {"result", Enter<BufferResult>}, {"pack", Enter<BufferPack>},   {"len", Enter<BufferLength>},
    {"delete", Enter<DeleteBuffer>},
};
constexpr Function BufferMetamethods[] = {{"__len", Enter<BufferLength>}, {"__tostring", Enter<BufferText>}};

constexpr Function SliceFunctions[] = {
    {"new", Enter<NewSlice>},       {"reset", Enter<ResetSlice>}, {"result", Enter<SliceResult>},
    {"level", Enter<SliceLevel>},   {"enter", Enter<EnterView>},  {"leave", Enter<LeaveView>},
    {"unpack", Enter<SliceUnpack>}, {"len", Enter<SliceLength>},  {"delete", Enter<DeleteSlice>},
};
constexpr Function SliceMetamethods[] = {{"__len", Enter<SliceLength>}, {"__tostring", Enter<SliceText>}};

// What SetClass needs for one submodule. `metatable` is the registry key that UserdataAt compares
// with and also the prefix of the label for `construct`, which becomes the submodule's __call;
// `collect` becomes the objects' __gc.
struct Class {
    const char* name;
    const char* metatable;
    std::span<const Function> functions, metamethods;
    lua_CFunction construct, collect;
};

// Objects find their methods in the submodule's table, and calling that table makes one. The metatable stays hidden,
// so that no script can call the finaliser.
void SetClass(lua_State* lua, int slot, const Class& type) {
    // Expects the module's table at the top of the stack, where the submodule is stored in the
    // end. `slot` has to be an index that pushing does not shift, since it is used with several
    // values above it.
    lua_newtable(lua);
    SetFunctions(lua, slot, type.metatable, type.functions);
    luaL_newmetatable(lua, type.metatable);
    SetFunctions(lua, slot, type.metatable, type.metamethods);
    lua_pushvalue(lua, -2);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, type.collect);
    lua_setfield(lua, -2, "__gc");
    // getmetatable gives scripts this name in place of the table, and setmetatable refuses to
    // replace it.
    lua_pushstring(lua, type.metatable);
    lua_setfield(lua, -2, "__metatable");
    lua_pop(lua, 1);
    // A second metatable, for the submodule's table itself: __call has to be found there, not in
    // the metatable of its objects.
    lua_createtable(lua, 0, 1);
    lua_pushvalue(lua, slot);
    lua_pushfstring(lua, "%s.new", type.metatable);
    lua_pushcclosure(lua, type.construct, 2);
    lua_setfield(lua, -2, "__call");
    lua_setmetatable(lua, -2);
    MarkLoaded(lua, type.name);
    lua_setfield(lua, -2, type.name);
}

}  // namespace

Buffer* BufferAt(lua_State* lua, int index) {
    return UserdataAt<Buffer>(lua, index, BufferMetatable);
}

Slice* SliceAt(lua_State* lua, int index) {
    return UserdataAt<Slice>(lua, index, SliceMetatable);
}

void SetView(Slice& slice, std::string bytes) {
    // The bytes move in first, because the view takes its end from their new size. Replacing the
    // list with a single view also ends every nested one, whose offsets meant the old bytes.
    slice.bytes = std::move(bytes);
    slice.views.assign(1, Slice::View{0, 0, slice.bytes.size()});
}

// The slice has no bytes yet; NewSlice gives it some with SetView straight away. The reference
// holds as long as Lua can reach the userdata, which is left on the stack.
Slice& PushSlice(lua_State* lua) {
    auto* slice = new (lua_newuserdata(lua, sizeof(Slice))) Slice;
    luaL_getmetatable(lua, SliceMetatable);
    lua_setmetatable(lua, -2);
    return *slice;
}

void SetBufferClasses(lua_State* lua, int slot) {
    SetClass(lua, slot,
             {"buffer", BufferMetatable, BufferFunctions, BufferMetamethods, Enter<CallBuffer>, Collect<Buffer>});
    SetClass(lua, slot, {"slice", SliceMetatable, SliceFunctions, SliceMetamethods, Enter<CallSlice>, Collect<Slice>});
}

}  // namespace Varnu::Pb
