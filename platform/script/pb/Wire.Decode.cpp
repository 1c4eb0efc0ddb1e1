#include <bit>

#include "platform/base/Error.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {
namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::io::CodedInputStream;

class Decoder {
public:
    Decoder(lua_State* lua, std::string_view bytes, const Options& options)
        : lua(lua),
          bytes(bytes),
          input(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size())),
          options(options) {
        input.PushLimit(static_cast<int>(bytes.size()));
        input.SetRecursionLimit(MaxDepth);
    }

    // Reads up to the current limit, into the table at the top of the stack.
    void ReadFields(const Descriptor& type, bool isMerging = false) {
        Check(input.IncrementRecursionDepth() && lua_checkstack(lua, LUA_MINSTACK), type);
        const size_t first = seen.size();
        seen.resize(first + type.field_count());
        while (input.BytesUntilLimit() > 0) {
            const uint32_t tag = input.ReadTag();
            const FieldDescriptor* field = FindField(type, WireFormat::GetTagFieldNumber(tag));
            if (!field) {
                Check(WireFormat::SkipField(&input, tag), type);
                continue;
            }
            const bool wasSeen = std::exchange(seen[first + field->index()], true) || isMerging;
            ReadField(*field, WireFormat::GetTagWireType(tag), wasSeen);
        }
        for (int i = 0; i < type.field_count() && !isMerging; ++i) {
            if (!seen[first + i] && GetsDefault(*type.field(i))) SetDefault(*type.field(i));
        }
        seen.resize(first);
        input.DecrementRecursionDepth();
    }

private:
    static void Check(bool holds, const Descriptor& type) {
        if (!holds) throw Orvid::Error("the bytes are no valid '{}'", type.full_name());
    }

    static const FieldDescriptor* FindField(const Descriptor& type, int number) {
        // Fields are mostly numbered as they are declared.
        const bool isInPlace =
            number >= 1 && number <= type.field_count() && type.field(number - 1)->number() == number;
        return isInPlace ? type.field(number - 1) : type.FindFieldByNumber(number);
    }

    void ReadField(const FieldDescriptor& field, WireFormat::WireType wireType, bool wasSeen) {
        const bool isPacked = wireType == WireFormat::WIRETYPE_LENGTH_DELIMITED && field.is_packable();
        Check(isPacked || wireType == WireTypeOf(field), *field.containing_type());
        if (field.real_containing_oneof()) ClearOtherChoices(field);
        PushText(lua, field.name());
        if (!field.is_repeated() && !field.message_type()) {
            PushScalar(field);
        } else {
            // A field that comes again adds to what it had.
            const bool isMerging = wasSeen && PushKnownTable();
            if (!isMerging) lua_createtable(lua, 0, field.is_repeated() ? 0 : field.message_type()->field_count());
            field.is_repeated() ? ReadElements(field, isPacked) : ReadMessage(*field.message_type(), isMerging);
        }
        lua_rawset(lua, -3);
    }

    // With a table and a key on the stack: pushes the table under that key, if it is one.
    bool PushKnownTable() {
        lua_pushvalue(lua, -1);
        lua_rawget(lua, -3);
        if (lua_istable(lua, -1)) return true;
        lua_pop(lua, 1);
        return false;
    }

    void ClearOtherChoices(const FieldDescriptor& field) {
        const auto& oneof = *field.real_containing_oneof();
        for (int i = 0; i < oneof.field_count(); ++i) {
            if (oneof.field(i) == &field) continue;
            PushText(lua, oneof.field(i)->name());
            lua_pushnil(lua);
            lua_rawset(lua, -3);
        }
    }

    int ReadLength(const Descriptor& type) {
        int length = 0;
        Check(input.ReadVarintSizeAsInt(&length) && length <= input.BytesUntilLimit(), type);
        return length;
    }

    void ReadMessage(const Descriptor& type, bool isMerging) {
        const CodedInputStream::Limit outer = input.PushLimit(ReadLength(type));
        ReadFields(type, isMerging);
        input.PopLimit(outer);
    }

    void ReadElements(const FieldDescriptor& field, bool isPacked) {
        if (field.is_map()) return ReadMapEntry(*field.message_type());
        int count = static_cast<int>(lua_objlen(lua, -1));
        if (isPacked) {
            const CodedInputStream::Limit outer = input.PushLimit(ReadLength(*field.containing_type()));
            for (; input.BytesUntilLimit() > 0; lua_rawseti(lua, -2, ++count)) PushScalar(field);
            return input.PopLimit(outer);
        }
        if (field.message_type()) {
            lua_createtable(lua, 0, field.message_type()->field_count());
            ReadMessage(*field.message_type(), false);
        } else {
            PushScalar(field);
        }
        lua_rawseti(lua, -2, count + 1);
    }

    void ReadMapEntry(const Descriptor& entry) {
        lua_createtable(lua, 0, 2);
        ReadMessage(entry, false);
        lua_getfield(lua, -1, "key");
        lua_getfield(lua, -2, "value");
        lua_rawset(lua, -4);
        lua_pop(lua, 1);
    }

    uint64_t ReadBits(const FieldDescriptor& field) {
        uint64_t bits = 0;
        uint32_t narrow = 0;
        const WireFormat::WireType wireType = WireTypeOf(field);
        const bool isWhole = wireType == WireFormat::WIRETYPE_VARINT    ? input.ReadVarint64(&bits)
                             : wireType == WireFormat::WIRETYPE_FIXED64 ? input.ReadLittleEndian64(&bits)
                                                                        : input.ReadLittleEndian32(&narrow);
        Check(isWhole, *field.containing_type());
        return bits | narrow;
    }

    void PushScalar(const FieldDescriptor& field) {
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            const int length = ReadLength(*field.containing_type());
            PushText(lua, bytes.substr(input.CurrentPosition(), length));
            input.Skip(length);
            return;
        }
        const uint64_t bits = ReadBits(field);
        const auto narrow = static_cast<uint32_t>(bits);
        switch (field.type()) {
            case FieldDescriptor::TYPE_DOUBLE: return lua_pushnumber(lua, std::bit_cast<double>(bits));
            case FieldDescriptor::TYPE_FLOAT: return lua_pushnumber(lua, std::bit_cast<float>(narrow));
            case FieldDescriptor::TYPE_BOOL: return lua_pushboolean(lua, bits != 0);
            case FieldDescriptor::TYPE_ENUM: return PushEnum(*field.enum_type(), static_cast<int32_t>(narrow));
            case FieldDescriptor::TYPE_SINT32: return lua_pushnumber(lua, WireFormat::ZigZagDecode32(narrow));
            case FieldDescriptor::TYPE_SINT64: return PushWide(WireFormat::ZigZagDecode64(bits));
            case FieldDescriptor::TYPE_INT32:
            case FieldDescriptor::TYPE_SFIXED32: return lua_pushnumber(lua, static_cast<int32_t>(narrow));
            case FieldDescriptor::TYPE_INT64:
            case FieldDescriptor::TYPE_SFIXED64: return PushWide(static_cast<int64_t>(bits));
            case FieldDescriptor::TYPE_UINT32:
            case FieldDescriptor::TYPE_FIXED32: return lua_pushnumber(lua, narrow);
            default: return PushWide(bits);
        }
    }

    template <class Wide>
    void PushWide(Wide value) {
        const bool isNarrow = std::in_range<int32_t>(value) || std::in_range<uint32_t>(value);
        if (isNarrow || options.int64 == Options::Int64::AsNumber)
            return lua_pushnumber(lua, static_cast<double>(value));
        if (options.int64 == Options::Int64::AsString) return PushText(lua, fmt::format("#{}", value));
        const bool isNegative = std::cmp_less(value, 0);
        const auto bits = static_cast<uint64_t>(value);
        PushText(lua, fmt::format("#{}0x{:X}", isNegative ? "-" : "", isNegative ? 0 - bits : bits));
    }

    void PushEnum(const EnumDescriptor& type, int number) {
        const auto* value = options.enumAsName ? type.FindValueByNumber(number) : nullptr;
        value ? PushText(lua, value->name()) : lua_pushinteger(lua, number);
    }

    bool GetsDefault(const FieldDescriptor& field) const {
        if (field.containing_type()->options().map_entry()) return true;
        if (options.defaults == Options::Defaults::Never || field.containing_oneof()) return false;
        if (field.message_type() && !field.is_repeated()) return false;
        return options.defaults == Options::Defaults::Always || field.file()->syntax() == FileDescriptor::SYNTAX_PROTO3;
    }

    void SetDefault(const FieldDescriptor& field) {
        PushText(lua, field.name());
        field.is_repeated() ? lua_newtable(lua) : PushDefault(field);
        lua_rawset(lua, -3);
    }

    void PushDefault(const FieldDescriptor& field) {
        switch (field.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: return lua_pushnumber(lua, field.default_value_int32());
            case FieldDescriptor::CPPTYPE_UINT32: return lua_pushnumber(lua, field.default_value_uint32());
            case FieldDescriptor::CPPTYPE_INT64: return PushWide(field.default_value_int64());
            case FieldDescriptor::CPPTYPE_UINT64: return PushWide(field.default_value_uint64());
            case FieldDescriptor::CPPTYPE_FLOAT: return lua_pushnumber(lua, field.default_value_float());
            case FieldDescriptor::CPPTYPE_DOUBLE: return lua_pushnumber(lua, field.default_value_double());
            case FieldDescriptor::CPPTYPE_BOOL: return lua_pushboolean(lua, field.default_value_bool());
            case FieldDescriptor::CPPTYPE_STRING: return PushText(lua, field.default_value_string());
            case FieldDescriptor::CPPTYPE_ENUM:
                return PushEnum(*field.enum_type(), field.default_value_enum()->number());
            case FieldDescriptor::CPPTYPE_MESSAGE:
                lua_newtable(lua);
                return Decode(lua, *field.message_type(), "", options);
        }
    }

    lua_State* lua;
    std::string_view bytes;
    CodedInputStream input;
    const Options& options;
    // A flag for each field of each message that is being read, the outermost first.
    std::vector<uint8_t> seen;
};

}  // namespace

void Decode(lua_State* lua, const Descriptor& type, std::string_view bytes, const Options& options) {
    Decoder(lua, bytes, options).ReadFields(type);
}

}  // namespace Varnu::Pb
