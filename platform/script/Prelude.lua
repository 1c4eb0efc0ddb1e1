-- The half of the binding that is written in Lua, where the JIT compiles it. It runs in every new state, is given the
-- C functions of Natives.cpp, and returns what the C++ half calls.
local native = ...
local ffi = require "ffi"
-- Scripts may replace the globals.
local error, pairs, rawget, rawset, select, setmetatable, tostring, type, unpack, loadstring =
    error, pairs, rawget, rawset, select, setmetatable, tostring, type, unpack, loadstring
local getmetatable, xpcall = getmetatable, xpcall
local create, resume, status, yield = coroutine.create, coroutine.resume, coroutine.status, coroutine.yield
local concat, traceback = table.concat, debug.traceback
local find, sub = string.find, string.sub

local pcall = pcall

-- The text of any value for a message. A __tostring that raises or gives no text gives a placeholder.
local function describe(value)
    local isWell, text = pcall(tostring, value)
    if isWell and type(text) == "string" then return text end
    return "(a " .. type(value) .. " value whose __tostring failed)"
end

local helpers = { tostring = describe }
local Varnu = { IsNull = native.isNull, FindType = native.findType }
_G.Varnu = Varnu

local function sealed(metatable, hasFinaliser)
    metatable.__metatable = false
    metatable.__eq = metatable.__eq or native.areSame
    metatable.__tostring = native.toText
    metatable.__gc = hasFinaliser and native.finalise or nil
    return metatable
end

-- Classes

local operators = { "__add", "__sub", "__mul", "__div", "__unm" }

-- A method that takes and gives numbers only. The JIT tests the arguments' types here, so that its native half need
-- not; anything else goes to the general half, which raises the usual errors.
local numericMethodMakers = {}
function helpers.numericMethod(count, native, general)
    if count == 0 then return native end
    local maker = numericMethodMakers[count]
    if not maker then
        local names, tests = {}, {}
        for index = 1, count do
            names[index] = "a" .. index
            tests[index] = "type(a" .. index .. ") == 'number'"
        end
        maker = loadstring("local native, general, type = ... return function(self, ...) local "
            .. concat(names, ", ") .. " = ... if " .. concat(tests, " and ")
            .. " then return native(self, ...) end return general(self, ...) end", "=[Varnu]")
        numericMethodMakers[count] = maker
    end
    return maker(native, general, type)
end

-- Gives the class table, the metatable of its instances, and the table in which an enumeration keeps its values.
function helpers.newClass(name, resolve, kind, hasFinaliser)
    local class, methods, getters, setters, statics = {}, {}, {}, {}, {}

    local function lookUp(key)
        if type(key) ~= "string" or methods[key] or getters[key] then return end
        methods[key], getters[key], setters[key], statics[key] = resolve(key)
    end

    local instance = sealed({}, hasFinaliser)
    function instance.__index(self, key)
        local method = methods[key]
        if method then return method end
        local getter = getters[key]
        if getter then return getter(self) end
        lookUp(key)
        if getters[key] then return getters[key](self) end
        return methods[key]
    end
    function instance.__newindex(self, key, value)
        if not setters[key] then lookUp(key) end
        local setter = setters[key] or error(name .. " has no variable " .. describe(key), 2)
        return setter(self, value)
    end

    if kind == "struct" then
        for _, operator in pairs(operators) do instance[operator] = resolve(operator) end
    elseif kind == "enum" then
        methods.ToInt, methods.ToString = native.toInt, native.toText
        function class.IntToEnum(number) return native.intToEnum(class, number) end
    end

    local construct
    setmetatable(class, {
        __metatable = false,
        __tostring = function() return name end,
        __call = function(_, ...)
            construct = construct or resolve(nil)
            return construct(...)
        end,
        __index = function(_, key)
            lookUp(key)
            if statics[key] then return getters[key](nil) end
            return methods[key]
        end,
        __newindex = function(_, key, value)
            lookUp(key)
            if statics[key] then return setters[key](nil, value) end
            rawset(class, key, value)
        end,
    })
    return class, instance, {}
end

-- Gives the table that holds the last name of a dotted path, and that name. Missing modules are made; empty sections
-- are passed over. Plain searches: every class is published through here while a state starts.
local function enter(path)
    local module, start = _G, 1
    while true do
        local dot = find(path, ".", start, true)
        if not dot then return module, sub(path, start) end
        if dot > start then
            local section = sub(path, start, dot - 1)
            if rawget(module, section) == nil then rawset(module, section, {}) end
            module = rawget(module, section)
        end
        start = dot + 1
    end
end

-- A module of that name, made earlier for nested types, becomes one with the class table.
function helpers.publish(path, value)
    local module, name = enter(path)
    local earlier = rawget(module, name)
    if type(earlier) == "table" and type(value) == "table" then
        for key, member in pairs(earlier) do rawset(value, key, member) end
    end
    rawset(module, name, value)
end

function helpers.preload(name)
    package.preload[name] = function()
        helpers.publish(name, native.findType(name))
        return native.findType(name)
    end
end

-- Callbacks

local bound = setmetatable({}, { __mode = "k" })

-- The same function and table give the same callback, so that a listener can be removed as it was added.
local function bind(callback, self)
    if type(callback) ~= "function" then error("a callback needs a function, got " .. type(callback), 3) end
    if self == nil then return callback end
    if type(self) ~= "table" then error("the self of a callback must be a table, got " .. type(self), 3) end
    bound[callback] = bound[callback] or setmetatable({}, { __mode = "kv" })
    local method = bound[callback][self] or function(...) return callback(self, ...) end
    bound[callback][self] = method
    return method
end

function helpers.publishCallbackType(path)
    helpers.publish(path, function(callback, self) return (bind(callback, self)) end)
end

helpers.callbackMetatable = sealed({ __call = native.invoke }, true)

local Event = { Invoke = native.invoke, RemoveAllListeners = native.clearListeners }
function Event:AddListener(listener, owner) native.addListener(self, bind(listener, owner)) return self end
function Event:RemoveListener(listener, owner) native.removeListener(self, bind(listener, owner)) return self end
helpers.eventMetatable = sealed({ __index = Event, __add = Event.AddListener, __sub = Event.RemoveListener }, true)

-- Lists, counted from 0 as the client counts, and maps

local count, get, erase, indexOf = native.count, native.get, native.erase, native.indexOf

local List = { Insert = native.insert, RemoveAt = erase, Clear = native.clear, IndexOf = indexOf }
List.ToString = native.bytesToString
function List:Add(element) native.insert(self, count(self), element) end
function List:Contains(element) return indexOf(self, element) >= 0 end
function List:Remove(element)
    local index = indexOf(self, element)
    if index >= 0 then erase(self, index) end
    return index >= 0
end
function List:ToTable()
    local sequence = {}
    for index = 1, count(self) do sequence[index] = get(self, index - 1) end
    return sequence
end

helpers.listMetatable = sealed({
    __len = function(self) return count(self) end,
    __newindex = native.set,
    __index = function(self, key)
        if key == "Count" or key == "Length" then return count(self) end
        if type(key) == "string" then return List[key] end
        return (get(self, key))
    end,
}, true)

local Map = { Clear = native.clear }
function Map:ContainsKey(key) return (select(2, get(self, key))) end
function Map:TryGetValue(key)
    local value, isThere = get(self, key)
    return isThere, value
end
function Map:Add(key, value)
    if Map.ContainsKey(self, key) then error("the map already has the key " .. describe(key), 2) end
    native.set(self, key, value)
end
function Map:Remove(key)
    local wasThere = Map.ContainsKey(self, key)
    erase(self, key)
    return wasThere
end
function Map:ToTable()
    local entries = {}
    for _, key in pairs(native.keys(self):ToTable()) do entries[key] = get(self, key) end
    return entries
end

helpers.mapMetatable = sealed({
    __len = function(self) return count(self) end,
    __newindex = native.set,
    __index = function(self, key)
        if key == "Count" then return count(self) end
        if key == "Keys" then return native.keys(self) end
        return Map[key] or (get(self, key))
    end,
}, true)

-- Integers beyond 53 bits

local int64, uint64 = ffi.typeof("int64_t"), ffi.typeof("uint64_t")
function helpers.newInt64() return int64() end
function helpers.newUInt64() return uint64() end
function helpers.isSignedInteger(value)
    if ffi.istype(uint64, value) then return false end
    return ffi.istype(int64, value) or nil
end

-- Tables and globals, for C++

function helpers.get(container, key) return container[key] end
function helpers.set(container, key, value) container[key] = value end
function helpers.length(container) return #container end
function helpers.same(value) return value end
function helpers.newTable() return {} end
function helpers.globals() return _G end
function helpers.getFunction(container, key)
    local value = container[key]
    return type(value) == "function" and value or nil
end
function helpers.findFunction(path)
    local value = _G
    for section in path:gmatch("[^.]+") do value = type(value) == "table" and value[section] or nil end
    return type(value) == "function" and value or nil
end

function print(...)
    local parts = { ... }
    for index = 1, select("#", ...) do parts[index] = describe(parts[index]) end
    native.log(concat(parts, "\t"))
end

-- Mistakes that would end the program

-- These call back into the script on the C stack, which LuaJIT does not watch.
local function watched(action)
    return function(...)
        native.checkStack()
        return action(...)
    end
end

local wrap = coroutine.wrap
function coroutine.wrap(body) return watched(wrap(body)) end
coroutine.resume, string.gsub, table.sort = watched(resume), watched(string.gsub), watched(table.sort)

-- A collection can begin where nothing would catch an error, so the error of a script's finaliser is only logged.
local guardsFinaliser = {}
function guardsFinaliser.__newindex(metatable, key, value)
    rawset(metatable, key, key == "__gc" and value and function(proxy)
        local isWell, problem = xpcall(value, traceback, proxy)
        if not isWell then native.logError(type(problem) == "string" and problem or "a finaliser failed") end
    end or value)
end

local newUnguardedProxy = newproxy
function newproxy(model)
    local proxy = newUnguardedProxy(model)
    if model == true then setmetatable(getmetatable(proxy), guardsFinaliser) end
    return proxy
end

-- Script files

function helpers.compile(source, chunkName)
    local chunk, problem = loadstring(source, chunkName)
    return chunk or error(problem, 0)
end

function loadfile(fileName)
    local source = native.readScript(fileName)
    if not source then return nil, "cannot open " .. describe(fileName) end
    return loadstring(source, "@" .. fileName)
end

local loadScript = loadfile
function dofile(fileName)
    local chunk, problem = loadScript(fileName)
    return (chunk or error(problem, 0))()
end
helpers.doFile = dofile

package.loaders = {
    package.loaders[1],
    function(module)
        local path = module:gsub("%.", "/")
        local source = native.readScript(path)
        return source and helpers.compile(source, "@" .. path .. ".lua") or "\n\tno script '" .. path .. "'"
    end,
}

-- Tasks

local taskHost
function helpers.setTaskHost(host) taskHost = host end

local function waits() return native.findType("Orvid.Wait") end

function Varnu.NewTask(body, ...)
    local thread, arguments, argumentCount = create(body), { ... }, select("#", ...)
    return native.newTask(function()
        local isWell, awaited = resume(thread, unpack(arguments, 1, argumentCount))
        argumentCount = 0
        if not isWell then error(traceback(thread, type(awaited) == "string" and awaited or describe(awaited)), 0) end
        if status(thread) ~= "dead" then return awaited or waits().NextFrame() end
    end)
end
helpers.newTask = Varnu.NewTask

function Varnu.StartTask(body, ...)
    if Varnu.IsNull(taskHost) then error("no component hosts the tasks of this state", 2) end
    return taskHost:StartCoroutine(Varnu.NewTask(body, ...))
end
function Varnu.StopTask(task)
    if not Varnu.IsNull(taskHost) then taskHost:StopCoroutine(task) end
end

function Varnu.WaitFrame() yield() end
function Varnu.WaitEndOfFrame() yield(waits().EndOfFrame()) end
function Varnu.WaitSeconds(seconds) yield(waits().Seconds(seconds)) end
function Varnu.WaitRealSeconds(seconds) yield(waits().RealSeconds(seconds)) end
-- For a request or another task.
function Varnu.WaitFor(awaited) yield(awaited) end

return helpers
