-- Every function, submodule and option of `pb`, against bytes worked out by hand. The tests run it in a Lua state of
-- their own and in the player; the global `compiler` is the path of the schema compiler that games ship.
local pb = require "pb"
local protoc = assert(loadfile(compiler))()
local hex, unhex = pb.tohex, pb.fromhex

local function check(actual, wanted, what)
    if actual ~= wanted then
        error(("%s: expected %s, got %s"):format(tostring(what), tostring(wanted), tostring(actual)), 2)
    end
end

local function fails(part, f, ...)
    local ok, message = pcall(f, ...)
    if ok then error("no error; expected one with " .. part, 2) end
    if not tostring(message):find(part, 1, true) then
        error(("expected an error with %q, got %s"):format(part, tostring(message)), 2)
    end
end

local function values(...) return { n = select("#", ...), ... } end

local function fresh()
    pb.clear()
    protoc.reload()
    assert(protoc:load([[
        syntax = "proto3"; package cases;
        enum Kind { option allow_alias = true; NONE = 0; FIRE = 1; ICE = 2; FROST = 2; }
        message Scalars {
            double d = 1; float f = 2; int64 i64 = 3; uint64 u64 = 4; int32 i32 = 5; fixed64 x64 = 6; fixed32 x32 = 7;
            bool b = 8; string s = 9; bytes by = 12; uint32 u32 = 13; Kind k = 14; sfixed32 y32 = 15; sfixed64 y64 = 16;
            sint32 j32 = 17; sint64 j64 = 18; repeated int32 packed = 19; repeated string names = 20;
            map<string, int32> counts = 21; oneof pick { int32 n = 22; string t = 23; } Scalars next = 24;
        }]], "cases.proto"))
    assert(protoc:load([[
        syntax = "proto2"; package cases;
        enum Level { LOW = 1; HIGH = 2; }
        message Old {
            optional int32 a = 1 [default = 7]; optional string s = 2 [default = "hi"];
            optional Level k = 3 [default = HIGH]; repeated int32 r = 4 [packed = true]; extensions 100 to 200;
        }
        extend Old { optional int32 more = 100; }]], "old.proto"))
end
fresh()

-- Each field type, both ways. The table of a row is what decoding its bytes gives back.
for _, row in ipairs {
    { { i32 = 150 }, "28 96 01" }, { { i32 = -1 }, "28 FF FF FF FF FF FF FF FF FF 01" },
    { { i64 = -2 }, "18 FE FF FF FF FF FF FF FF FF 01" }, { { u64 = 2^40 }, "20 80 80 80 80 80 20" },
    { { u32 = 4294967295 }, "68 FF FF FF FF 0F" }, { { j32 = -1 }, "88 01 01" }, { { j64 = -2 }, "90 01 03" },
    { { d = 1.5 }, "09 00 00 00 00 00 00 F8 3F" }, { { f = 1.5 }, "15 00 00 C0 3F" },
    { { x32 = 1 }, "3D 01 00 00 00" }, { { y32 = -1 }, "7D FF FF FF FF" },
    { { x64 = 1 }, "31 01 00 00 00 00 00 00 00" }, { { y64 = -1 }, "81 01 FF FF FF FF FF FF FF FF" },
    { { b = true }, "40 01" }, { { s = "hi" }, "4A 02 68 69" }, { { by = "\0\255" }, "62 02 00 FF" },
    { { k = "FROST" }, "70 02" }, { { k = 7 }, "70 07" }, { { n = 0, pick = "n" }, "B0 01 00" },
} do
    local fields, bytes = row[1], row[2]
    check(hex(pb.encode("cases.Scalars", fields)), bytes, "encode " .. bytes)
    pb.option("no_default_values")
    local decoded = pb.decode("cases.Scalars", unhex(bytes))
    for key, value in pairs(fields) do check(decoded[key], value, "decode " .. bytes .. " " .. key) end
    pb.option("auto_default_values")
end

-- Containers, nested messages, extensions, and the conversions that scripts rely on.
for _, row in ipairs {
    { "cases.Scalars", { packed = { 1, 300 } }, "9A 01 03 01 AC 02" },
    { "cases.Scalars", { names = { "a", "b" } }, "A2 01 01 61 A2 01 01 62" },
    { "cases.Scalars", { counts = { a = 1 } }, "AA 01 05 0A 01 61 10 01" },
    { "cases.Scalars", { next = { i32 = 1 } }, "C2 01 02 28 01" },
    { "cases.Scalars", { i32 = 1.9, u32 = -1.5 }, "28 01 68 FF FF FF FF 0F" },
    { "cases.Scalars", { i32 = 2^32 + 5, b = 2, k = "ICE" }, "28 05 40 01 70 02" },
    { "cases.Scalars", { i64 = "#-2", u64 = "#0xFFFFFFFFFFFFFFFF" },
        "18 FE FF FF FF FF FF FF FF FF 01 20 FF FF FF FF FF FF FF FF FF 01" },
    { "cases.Scalars", { i32 = 0, s = "", b = false, packed = {}, stray = print }, "" },
    { "cases.Old", { a = 0, s = "", more = 1 }, "08 00 12 00 A0 06 01" },
} do
    check(hex(pb.encode(row[1], row[2])), row[3], "encode " .. row[3])
end
local decoded = pb.decode("cases.Scalars", unhex("9A 01 03 01 AC 02 98 01 05 AA 01 03 0A 01 62 C2 01 02 28 01"))
check(table.concat(decoded.packed, ","), "1,300,5", "packed and unpacked")
check(decoded.counts.b, 0, "an entry without its value"); check(decoded.next.i32, 1, "nested")
check(pb.decode("cases.Scalars", unhex("B0 01 01 BA 01 01 78")).pick, "t", "the last member names the oneof")
check(pb.decode("cases.Old", unhex("A0 06 05")).more, 5, "an extension")

for _, row in ipairs {
    { "a string expected for field 'cases.Scalars.s'", { s = 5 } }, { "an integer", { i32 = "x" } },
    { "an integer", { i32 = 0/0 } }, { "a boolean", { b = "yes" } }, { "a name of its enumeration", { k = "HOT" } },
    { "a table", { next = 5 } }, { "a table", { names = "a" } }, { "a number", { d = {} } },
    { "a string", { names = { 1 } } }, { "a string", { counts = { [1] = 1 } } },
} do
    fails(row[1], pb.encode, "cases.Scalars", row[2])
end
fails("does not exist", pb.encode, "cases.Nobody", {})
fails("an enumeration", pb.decode, "cases.Kind", "")
fails("no valid 'cases.Scalars': field 's' has a value cut short at offset 1", pb.decode, "cases.Scalars", "\74\5hi")
fails("the wrong wire type", pb.decode, "cases.Scalars", "\42\0")
fails("a bad tag at offset 3", pb.decode, "cases.Scalars", "\40\1\255")

-- Options: the first of each holds at the start, and each changes what it says.
check(pb.decode("cases.Scalars", "").i32, 0, "auto_default_values for proto3")
check(pb.decode("cases.Old", "").a, nil, "auto_default_values for proto2")
check(type(pb.decode("cases.Scalars", "").packed), "table", "auto_default_values gives arrays")
for _, row in ipairs {
    { "enum_as_value", function() check(pb.decode("cases.Scalars", "\112\2").k, 2) end },
    { "enum_as_name", function() check(pb.decode("cases.Scalars", "\112\2").k, "FROST") end },
    { "int64_as_string", function() check(pb.decode("cases.Scalars", unhex("20 FF FF FF FF FF FF FF FF FF 01")).u64, "#18446744073709551615") end },
    { "int64_as_hexstring", function() check(pb.decode("cases.Scalars", unhex("20 80 80 80 80 80 20")).u64, "#0x10000000000") end },
    { "int64_as_number", function() check(pb.decode("cases.Scalars", unhex("20 80 80 80 80 80 20")).u64, 2^40) end },
    { "no_default_values", function() check(pb.decode("cases.Scalars", "").i32, nil); check(pb.decode("cases.Scalars", "").packed, nil) end },
    { "decode_default_array", function() check(type(pb.decode("cases.Old", "").r), "table") end },
    { "no_decode_default_array", function() check(pb.decode("cases.Old", "").r, nil) end },
    { "use_default_values", function()
        local old = pb.decode("cases.Old", "")
        check(old.a, 7); check(old.s, "hi"); check(old.k, "HIGH"); check(pb.decode("cases.Scalars", "").s, "")
    end },
    { "use_default_metatable", function()
        local old = pb.decode("cases.Old", ""); check(rawget(old, "a"), nil); check(old.a, 7)
    end },
    { "decode_default_message", function()
        local scalars = pb.decode("cases.Scalars", ""); check(scalars.next.i32, 0); check(scalars.next.next, nil)
    end },
    { "no_decode_default_message", function() check(pb.decode("cases.Scalars", "").next, nil) end },
    { "encode_default_values", function() check(hex(pb.encode("cases.Scalars", { i32 = 0 })), "28 00") end },
    { "no_encode_default_values", function() check(hex(pb.encode("cases.Scalars", { i32 = 0 })), "") end },
    { "encode_order", function()
        check(hex(pb.encode("cases.Scalars", { counts = { b = 2, a = 1 } })), "AA 01 05 0A 01 61 10 01 AA 01 05 0A 01 62 10 02")
    end },
    { "no_encode_order", function() check(#pb.encode("cases.Scalars", { counts = { b = 2, a = 1 } }), 16) end },
    { "auto_default_values", function() end },
} do
    pb.option(row[1])
    row[2]()
end
fails("invalid option 'fast'", pb.option, "fast")

-- Hooks: how classes are attached to messages.
local Class = {}
check(pb.hook("cases.Scalars", function(t) return setmetatable(t, Class) end), nil, "no hook at first")
check(getmetatable(pb.decode("cases.Scalars", "")), nil, "hooks are off at first")
pb.option("enable_hooks")
local scalars = pb.decode("cases.Scalars", unhex("C2 01 00"))
check(getmetatable(scalars), Class, "decode hook"); check(getmetatable(scalars.next), Class, "on nested messages")
check(type(pb.hook("cases.Scalars", nil)), "function", "the old hook comes back")
pb.hook("cases.Scalars", function() error("refused") end)
fails("refused", pb.decode, "cases.Scalars", "")
pb.hook("cases.Scalars", nil)
pb.option("disable_hooks")
pb.encode_hook("cases.Scalars", function(value) if type(value) == "number" then return { i32 = value } end end)
fails("a table expected for 'cases.Scalars'", pb.encode, "cases.Scalars", 150)
pb.option("enable_enchooks")
check(hex(pb.encode("cases.Scalars", { next = 150 })), "C2 01 03 28 96 01", "encode hook")
pb.option("disable_enchooks")
check(type(pb.encode_hook("cases.Scalars")), "function", "the hook in force")

-- Defaults.
local defaults = pb.defaults("cases.Old")
check(defaults.a, 7); check(defaults.k, "HIGH"); check(defaults.r, nil); check(defaults.more, nil)
check(pb.defaults("cases.Scalars").i32, 0); check(pb.defaults("cases.Scalars").next, nil)
pb.defaults("cases.Old", { a = 9 })
pb.option("use_default_metatable")
check(pb.decode("cases.Old", "").a, 9, "the defaults that a script set")
check(pb.defaults("cases.Old", nil).a, 9, "gives the defaults that it replaces")
check(pb.decode("cases.Old", "").a, 7, "the declared defaults again")
pb.option("auto_default_values")

-- Describing types.
local function line(...) local parts = values(...); for i = 1, parts.n do parts[i] = tostring(parts[i]) end; return table.concat(parts, " ") end
local function all(next, state, first)
    local names = {}
    for name in next, state, first do names[#names + 1] = name end
    return table.concat(names, " ")
end
check(line(pb.type("cases.Scalars")), ".cases.Scalars Scalars message")
check(line(pb.type(".cases.Scalars.CountsEntry")), ".cases.Scalars.CountsEntry CountsEntry map")
check(line(pb.type("cases.Kind")), ".cases.Kind Kind enum"); check(pb.type("Scalars"), nil)
check(line(pb.field("cases.Old", "k")), "k 3 .cases.Level HIGH optional")
check(line(pb.field("cases.Scalars", 19)), "packed 19 int32 nil packed")
check(line(pb.field("cases.Scalars", "names")), "names 20 string nil repeated")
check(line(pb.field("cases.Scalars", "t")), "t 23 string nil optional pick 1")
check(line(pb.field("cases.Kind", 2)), "FROST 2"); check(pb.field("cases.Scalars", 99), nil)
check(all(pb.fields("cases.Old")), "a s k r more"); check(all(pb.fields("cases.Level")), "LOW HIGH")
check(pb.enum("cases.Kind", 2), "FROST", "the last of aliases"); check(pb.enum("cases.Kind", "ICE"), 2)
check(pb.enum("cases.Kind", 9), nil)
check(all(pb.types()):find(".cases.Kind .cases.Level .cases.Old .cases.Scalars .cases.Scalars.CountsEntry", 1, true) ~= nil, true)
check(pb.typefmt("sint64"), "J"); check(pb.typefmt("j"), "sint32"); fails("no type", pb.typefmt, "word")

-- Whole messages as arguments and results.
check(hex(pb.pack("cases.Old", 1, "x", nil, { 2 })), "08 01 12 01 78 22 01 02")
check(line(pb.unpack(unhex("08 01 12 01 78 A0 06 03"), "cases.Old")), "1 x nil nil 3")
check(line(pb.unpack(unhex("FF 08 01 FF"), "cases.Old", 2, 3)), "1 nil nil nil nil")
check(hex("abc", 2, 3), "62 63"); check(hex("abc", -1), "63"); check(unhex("08 96:01"), "\8\150\1")
fails("odd number", unhex, "089")

-- Loading and clearing.
check(line(pb.load("")), "true 1"); check(line(pb.load("\10\5abc")), "false 1")
check(line(pb.load("\10\4\34\2\8\1")), "false 5"); check(line(pb.load("\10\2\34\0")), "false 5")
check(pb.loadfile("/nowhere/at/all.pb"), nil)
pb.clear("cases.Old", "s"); check(pb.field("cases.Old", "s"), nil); check(hex(pb.encode("cases.Old", { s = "x" })), "")
pb.clear("cases.Old"); check(pb.type("cases.Old"), nil); assert(pb.type("cases.Scalars"))
fresh(); check(pb.field("cases.Old", "s"), "s", "loaded again")

-- States: types, options and hooks swap together.
pb.option("enum_as_value"); pb.option("enable_hooks")
pb.hook("cases.Scalars", function(t) t.hooked = true end)
local old = pb.state(nil)
check(pb.type("cases.Scalars"), nil, "a new state has no types")
protoc.reload(); assert(protoc:load("syntax = 'proto3'; enum Mine { ZERO = 0; } message Only { Mine m = 1; }"))
check(pb.decode("Only", "").m, "ZERO", "a new state has the first options")
local mine = pb.state(old)
check(pb.type("Only"), nil); check(pb.state(), old)
local back = pb.decode("cases.Scalars", "\112\2"); check(back.k, 2); check(back.hooked, true)
check(pb.state(mine), old); assert(pb.type("Only")); pb.state(old)
fails("a state of pb", pb.state, {})
pb.option("enum_as_name"); pb.option("disable_hooks")

-- The buffer and the slice: each format written, and read back.
for _, row in ipairs {
    { "v", 150, "96 01" }, { "d", 1, "01 00 00 00" }, { "q", 1, "01 00 00 00 00 00 00 00" }, { "s", "hi", "02 68 69" },
    { "b", true, "01" }, { "f", 1.5, "00 00 C0 3F" }, { "F", 1.5, "00 00 00 00 00 00 F8 3F" },
    { "i", -1, "FF FF FF FF FF FF FF FF FF 01" }, { "j", -1, "01" }, { "u", 4294967295, "FF FF FF FF 0F" },
    { "x", 4294967295, "FF FF FF FF" }, { "y", -2, "FE FF FF FF" }, { "I", -1, "FF FF FF FF FF FF FF FF FF 01" },
    { "J", -2, "03" }, { "U", 2^63, "80 80 80 80 80 80 80 80 80 01" }, { "X", 2, "02 00 00 00 00 00 00 00" },
    { "Y", -1, "FF FF FF FF FF FF FF FF" },
} do
    local format, value, bytes = row[1], row[2], row[3]
    check(pb.buffer.new():pack(format, value):tohex(), bytes, "pack " .. format)
    check(pb.slice.new(unhex(bytes)):unpack(format), value, "unpack " .. format)
end
local buffer = pb.buffer("ab", 1)
check(buffer:result(), "ab1"); check(#buffer, 3); check(buffer:len(), 3); check(buffer:result(2, -2), "b")
check(tostring(buffer):match("^pb.Buffer: "), "pb.Buffer: ")
check(pb.result(buffer:reset("x"):pack("c v", "yz", 1)), "xyz\1")
check(hex(pb.encode("cases.Scalars", { i32 = 1 }, buffer):result()), "78 79 7A 01 28 01", "encode onto a buffer")
check(pb.decode("cases.Scalars", pb.buffer.new():pack("vv", 40, 3)).i32, 3, "decode a buffer")
buffer:delete(); check(#buffer, 0)
fails("a string expected for format 's'", buffer.pack, buffer, "s", {})
fails("invalid format 'w'", buffer.pack, buffer, "w", 1)
fails("must be a buffer", pb.buffer.len, {})

local slice = pb.slice.new(unhex("0A 03 08 96 01 10 05"))
check(slice:level(), 1); check(slice:unpack("v"), 10); check(slice:enter(), slice); check(slice:level(), 2)
check(line(slice:level(2)), "3 3 5"); check(slice:result(), "\8\150\1"); check(pb.decode("cases.Old", slice).a, 150)
check(line(slice:unpack("v@v@")), "8 2 150 4"); check(line(slice:len()), "0 3")
check(line(slice:leave()), line(slice, 1)); check(line(slice:unpack("vv")), "16 5")
check(line(slice:unpack("*v+v", 1, 1)), "10 8"); check(slice:unpack("*c", 1, 2), "\10\3")
check(line(slice:enter(3, 4):unpack("vc", 0)), "8 "); slice:leave()
fails("outside the view", slice.unpack, slice, "*", 99)
fails("the bytes end before format 'q'", slice.unpack, slice, "*q", 1)
fails("no delimited value", slice.enter, slice:reset("\10\9"))
check(pb.result(pb.slice("abc", 2)), "bc"); check(tostring(slice):match("^pb.Slice: "), "pb.Slice: ")
slice:delete(); check(#slice, 0)
check(require "pb.slice", pb.slice); check(require "pb.buffer", pb.buffer)

-- Conversions of single values.
local conv = pb.conv
for _, row in ipairs {
    { "encode_int32", -1, -1 }, { "decode_int32", 4294967295, -1 }, { "encode_uint32", -1, 4294967295 },
    { "decode_uint32", 2^32 + 1, 1 }, { "encode_sint32", -1, 1 }, { "decode_sint32", 3, -2 },
    { "encode_sint64", -2, 3 }, { "decode_sint64", 3, -2 }, { "encode_float", 1.5, 0x3FC00000 },
    { "decode_float", 0x3FC00000, 1.5 }, { "encode_double", 1.5, 0x3FF8000000000000 },
    { "decode_double", 0x3FF8000000000000, 1.5 },
} do
    check(conv[row[1]](row[2]), row[3], row[1])
end

-- Files, and the forms that take a length.
local path = os.tmpname()
check(pb.io.dump(path, "a", pb.buffer("b")), true); check(pb.io.read(path), "ab"); os.remove(path)
check(pb.io.read(path), nil, "a missing file"); check(pb.io.write(""), true)
check(pb.unsafe.decode("cases.Scalars", "\40\1\40\2", 2).i32, 1); check(pb.unsafe.slice("\1\2", 1):unpack("v"), 1)
fails("within the bytes", pb.unsafe.decode, "cases.Scalars", "", 5)
fails("not offered", pb.unsafe.touserdata, "x"); fails("not offered", pb.unsafe.use, "global")
fresh()
return true
