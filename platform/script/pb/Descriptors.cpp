// Reads descriptor sets into the schema. By hand, so that a failure can say where reading stopped, and so that
// nothing is refused that the scripts' own schema compiler writes.
#include <charconv>
#include <cmath>
#include <set>

#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {

namespace {

// Turns the bytes of a descriptor set into types, enums and extensions of a new schema, leaving
// the schema it started from unchanged. `Schema::With` copies that schema and lets a
// DescriptorReader fill the copy, going down from set to file to message to field while `ForEach`
// splits the bytes into records. Files and messages gather their parts before working on them, so
// the order of records does not matter. The parts are views into the set, and a failure anywhere
// throws a Stop with its place there, which `With` catches. Extended types are rebuilt once the
// whole set is read.
constexpr int32_t MaxFieldNumber = (1 << 29) - 1;

// One field of a descriptor message, as it stands on the wire.
struct Record {
    uint32_t number = 0;
    WireType wireType = Varint;
    // Filled for varints and both fixed widths; `bytes` is filled for delimited records only.
    uint64_t integer = 0;
    std::string_view bytes;
};

// Where reading stopped, 1-based.
struct Stop {
    size_t offset;
};

struct FileContext {
    // A view into the descriptor set, so it lasts no longer than the set's bytes.
    std::string_view package;
    bool isProto3 = false;
};

std::optional<double> ParseNumber(std::string_view text) {
    if (text == "inf" || text == "+inf") return HUGE_VAL;
    if (text == "-inf") return -HUGE_VAL;
    if (text == "nan" || text == "-nan") return NAN;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5x" stops at the x and gives nothing, as do an empty text
    // and a number out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The escapes that descriptor sets use for a bytes field's default.
std::string Unescape(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char next = text[++i];
        if (next >= '0' && next <= '7') {
            int value = 0;
            // Takes up to three octal digits: "\101" goes 1, 8, 65 and gives "A".
            for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
                value = value * 8 + (text[i] - '0');
            bytes += static_cast<char>(value);
            // The loop above ends one past the last digit, and the outer loop steps on again;
            // without this step back a character would be lost.
            --i;
            continue;
        }
        static constexpr std::string_view From = "abfnrtv", To = "\a\b\f\n\r\t\v";
        const size_t simple = From.find(next);
        // From and To match by position: "n" is at 3, and so is the newline. Other characters
        // stand for themselves, which covers escaped quotes and backslashes.
        bytes += simple == std::string_view::npos ? next : To[simple];
    }
    return bytes;
}

// A default that does not parse is no default.
std::optional<Default> ParseDefault(FieldType type, std::string_view text) {
    // The scripts' schema compiler writes "nil" for a field with options but no default.
    if (text == "nil") return std::nullopt;
    Default value{.text = std::string(text)};
    switch (type) {
        case FieldType::String: return value;
        case FieldType::Bytes: value.text = Unescape(text); return value;
        case FieldType::Enum: return text.empty() ? std::nullopt : std::optional(value);
        case FieldType::Bool:
            if (text != "true" && text != "false") return std::nullopt;
            value.truth = text == "true";
            return value;
        case FieldType::Float:
        case FieldType::Double: {
            const std::optional<double> number = ParseNumber(text);
            if (!number) return std::nullopt;
            // Rounded to what a float field can carry, so a default of 0.1 becomes about
            // 0.100000001 and equals the same value read from the wire.
            value.number = type == FieldType::Float ? static_cast<float>(*number) : *number;
            return value;
        }
        case FieldType::Message:
        case FieldType::Group: return std::nullopt;
        default: {
            const std::optional<uint64_t> bits = ParseWideInteger(text);
            if (!bits || text.starts_with('#')) return std::nullopt;
            value.bits = *bits;
            const bool isUnsigned = type == FieldType::Uint64 || type == FieldType::Fixed64;
            // `bits` keeps the exact value, while a double rounds beyond 2^53. The type decides
            // the sign: with all 64 bits set, it is -1 for a signed type and about 1.8e19 for
            // Uint64 and Fixed64.
            value.number = isUnsigned ? static_cast<double>(*bits) : static_cast<double>(static_cast<int64_t>(*bits));
            return value;
        }
    }
}

std::string_view LastName(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

class DescriptorReader {
public:
    DescriptorReader(Schema& schema, std::string_view set) : schema(schema), set(set) {}

    void ReadSet() {
        ForEach(set, [&](const Record& record) {
            if (record.number == 1) ReadFile(Bytes(record));
        });
    }

private:
    [[noreturn]] void StopAt(std::string_view where) const {
        // Works by pointer difference, so `where` must be a view into `set`, never into a copy.
        // The set's first byte gives 1.
        throw Stop{static_cast<size_t>(where.data() - set.data()) + 1};
    }

    // Calls the visitor with each record of a message, which it may ignore.
    template <class Visit>
    void ForEach(std::string_view bytes, Visit visit) {
        WireReader reader(bytes);
        while (!reader.AtEnd()) {
            const auto* start = reader.at;
            // One byte at the record's start, used only for its position.
            const auto here = [&] { return std::string_view(reinterpret_cast<const char*>(start), 1); };
            uint64_t tag = 0;
            Record record;
            // Field number 0 is not valid in the wire format, and a number over 32 bits would be
            // cut short by the cast below.
            if (!reader.Varint(tag) || (tag >> 3) == 0 || (tag >> 3) > UINT32_MAX) StopAt(here());
            record.number = static_cast<uint32_t>(tag >> 3);
            record.wireType = static_cast<WireType>(tag & 7);
            bool isRead = false;
            uint32_t narrow = 0;
            switch (record.wireType) {
                case Varint: isRead = reader.Varint(record.integer); break;
                case Delimited: isRead = reader.Delimited(record.bytes); break;
                case Fixed32Bits: isRead = reader.Fixed32(narrow), record.integer = narrow; break;
                case Fixed64Bits: isRead = reader.Fixed64(record.integer); break;
                default: isRead = reader.Skip(record.wireType);
            }
            if (!isRead) StopAt(here());
            // Set before the visit, so that `Bytes` and `Integer` can point at this record if its
            // wire type is wrong. A nested `ForEach` overwrites it, so both must be called on a
            // record before going into its contents.
            currentRecord = here();
            visit(record);
        }
    }

    std::string_view Bytes(const Record& record) const {
        if (record.wireType != Delimited) StopAt(currentRecord);
        return record.bytes;
    }

    uint64_t Integer(const Record& record) const {
        if (record.wireType != Varint) StopAt(currentRecord);
        return record.integer;
    }

    void ReadFile(std::string_view bytes) {
        FileContext file;
        std::vector<std::string_view> messages, enums, extensions;
        ForEach(bytes, [&](const Record& record) {
            switch (record.number) {
                case 2: file.package = Bytes(record); break;
                case 4: messages.push_back(Bytes(record)); break;
                case 5: enums.push_back(Bytes(record)); break;
                case 7: extensions.push_back(Bytes(record)); break;
                case 12: file.isProto3 = Bytes(record) == "proto3"; break;
            }
        });
        // Full names start with a dot: message M of package a.b becomes ".a.b.M", and without a
        // package ".M".
        const std::string prefix = file.package.empty() ? "" : "." + std::string(file.package);
        for (const std::string_view message : messages) ReadMessage(message, prefix, file);
        for (const std::string_view enumeration : enums) ReadEnum(enumeration, prefix);
        // A null owner marks an extension, which must then name the type that it extends.
        for (const std::string_view extension : extensions) AddExtension(ReadField(extension, file, nullptr));
    }

    std::string NameIn(std::string_view bytes, const std::string& prefix) {
        std::string_view name;
        // Goes through the records for the name alone; callers go through the same bytes again for
        // the rest. If the name occurs twice, the last one counts.
        ForEach(bytes, [&](const Record& record) {
            if (record.number == 1) name = Bytes(record);
        });
        if (name.empty()) StopAt(bytes);
        return prefix + "." + std::string(name);
    }

    void ReadMessage(std::string_view bytes, const std::string& prefix, const FileContext& file) {
        Type type{.name = NameIn(bytes, prefix), .isProto3 = file.isProto3};
        type.baseName = LastName(type.name);
        std::vector<std::string_view> fields, nested, enums, extensions;
        ForEach(bytes, [&](const Record& record) {
            switch (record.number) {
                case 2: fields.push_back(Bytes(record)); break;
                case 3: nested.push_back(Bytes(record)); break;
                case 4: enums.push_back(Bytes(record)); break;
                case 6: extensions.push_back(Bytes(record)); break;
                case 7:
                    // Option 7 marks the entry type that stands behind a map field.
                    ForEach(Bytes(record), [&](const Record& option) {
                        if (option.number == 7) type.isMap = Integer(option) != 0;
                    });
                    break;
                // Only the bare name is wanted: `NameIn` gives ".choice" for the empty prefix, and
                // `LastName` takes the dot off.
                case 8: type.oneofs.emplace_back(LastName(NameIn(Bytes(record), ""))); break;
            }
        });
        // Must come after the loop above, since `ReadField` checks a field's oneof index against
        // the complete `type.oneofs`.
        for (const std::string_view field : fields) type.declared.push_back(ReadField(field, file, &type));
        for (const std::string_view message : nested) ReadMessage(message, type.name, file);
        for (const std::string_view enumeration : enums) ReadEnum(enumeration, type.name);
        for (const std::string_view extension : extensions) AddExtension(ReadField(extension, file, nullptr));
        // Comes last, because the nested types use `type.name` as their prefix and the move would
        // empty it.
        schema.Put(std::move(type));
    }

    void ReadEnum(std::string_view bytes, const std::string& prefix) {
        Type type{.name = NameIn(bytes, prefix), .isEnum = true};
        type.baseName = LastName(type.name);
        ForEach(bytes, [&](const Record& record) {
            if (record.number != 2) return;
            EnumValue value;
            ForEach(Bytes(record), [&](const Record& part) {
                if (part.number == 1) value.name = Bytes(part);
                // Negative values stand on the wire as 64-bit varints; the cast takes the low 32
                // bits, so that all bits set gives -1.
                if (part.number == 2) value.number = static_cast<int32_t>(Integer(part));
            });
            if (value.name.empty()) StopAt(record.bytes);
            type.values.push_back(std::move(value));
        });
        schema.Put(std::move(type));
    }

    // Of a message, or of a file or message's extensions when `owner` is null.
    Field ReadField(std::string_view bytes, const FileContext& file, const Type* owner) {
        Field field;
        // A field without a label is a single one; 3 means repeated.
        uint64_t label = 1, type = 0;
        std::optional<bool> packed;
        std::optional<std::string_view> defaultText;
        bool isProto3Optional = false;
        ForEach(bytes, [&](const Record& record) {
            switch (record.number) {
                case 1: field.name = Bytes(record); break;
                case 2: field.extendee = FullName(Bytes(record)); break;
                case 3: field.number = static_cast<int32_t>(Integer(record)); break;
                case 4: label = Integer(record); break;
                case 5: type = Integer(record); break;
                case 6: field.typeName = FullName(Bytes(record)); break;
                case 7: defaultText = Bytes(record); break;
                case 8:
                    ForEach(Bytes(record), [&](const Record& option) {
                        if (option.number == 2) packed = Integer(option) != 0;
                    });
                    break;
                case 9: field.oneof = static_cast<int>(static_cast<int32_t>(Integer(record))); break;
                case 17: isProto3Optional = Integer(record) != 0; break;
            }
        });
        // A field that names a type but leaves out its kind is taken as a message.
        if (type == 0 && !field.typeName.empty()) type = static_cast<uint64_t>(FieldType::Message);
        const bool isKnownType = type >= 1 && type <= static_cast<uint64_t>(FieldType::Sint64);
        // The upper limit is 2^29 - 1, because a tag gives three of its 32 bits to the wire type.
        if (field.name.empty() || field.number <= 0 || field.number > MaxFieldNumber || !isKnownType) StopAt(bytes);
        field.type = static_cast<FieldType>(type);
        if ((field.IsMessage() || field.type == FieldType::Enum) && field.typeName.empty()) StopAt(bytes);
        if (!field.IsMessage() && field.type != FieldType::Enum) field.typeName.clear();
        // The target is fetched by name, so a field may refer to a type that is read later, such
        // as one nested in its own message.
        if (!field.typeName.empty()) field.target = schema.SlotOf(field.typeName);
        if (!owner && field.extendee.empty()) StopAt(bytes);
        const bool inOneof = owner && field.oneof >= 0 && static_cast<size_t>(field.oneof) < owner->oneofs.size();
        // A proto3 optional field sits in a oneof made up for it alone. It is not shown as a
        // member, but `inOneof` stays as it was for the presence below.
        field.oneof = inOneof && !isProto3Optional ? field.oneof : -1;
        field.isRepeated = label == 3;
        // An explicit packed option wins; without one, packable repeated fields are packed in
        // proto3 and not in proto2.
        field.isPacked = field.isRepeated && IsPackable(field.type) && packed.value_or(file.isProto3);
        // A plain proto3 int32 has no presence, so unset and 0 look alike; with `optional` or in a
        // oneof it has. Every single proto2 field has it.
        field.hasPresence = !field.isRepeated && (!file.isProto3 || isProto3Optional || inOneof || field.IsMessage());
        if (defaultText && !field.isRepeated) field.declaredDefault = ParseDefault(field.type, *defaultText);
        return field;
    }

    void AddExtension(Field field) {
        extendees.insert(field.extendee);
        auto& fields = schema.extensions[field.extendee];
        // An extension of the same name replaces the old one, so loading a set twice does not list
        // it twice.
        std::erase_if(fields, [&](const Field& old) { return old.name == field.name; });
        fields.push_back(std::move(field));
    }

    Schema& schema;
    std::string_view set;
    std::string_view currentRecord;

public:
    // Of the extensions that were read: their types are made again at the end.
    std::set<std::string> extendees;
};

// Returns a new schema, or null with `stop` at the 1-based offset of the failure. What was read
// before a failure goes away with the copy.
std::shared_ptr<const Schema> Schema::With(std::string_view descriptorSet, size_t& stop) const {
    auto next = std::make_shared<Schema>(*this);
    DescriptorReader reader(*next, descriptorSet);
    try {
        reader.ReadSet();
    } catch (const Stop& where) {
        stop = where.offset;
        return nullptr;
    }
    // Only now are all extensions known, since a later file may extend a type from an earlier one.
    // The set of names makes each type be rebuilt once.
    for (const std::string& extendee : reader.extendees) next->Rebuild(extendee);
    // One past the last byte: a set of 10 bytes gives 11.
    stop = descriptorSet.size() + 1;
    return next;
}

}  // namespace Varnu::Pb
