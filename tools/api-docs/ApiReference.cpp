#include "tools/api-docs/ApiReference.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/lua/LuaBinder.h"
#include "platform/base/Error.h"
#include "platform/scene/Component.h"
#include "platform/types/ClassInfo.h"

namespace ApiDocs {
namespace {

using namespace Orvid;
using Morvane::LuaBinder;

constexpr const char* IndexPage = "README.md";

// The page of a class: its first namespace, but "Orvid.UI" has a page of its own.
std::string PageOf(std::string_view name) {
    if (name.starts_with("Orvid.UI.")) return "Orvid.UI";
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return "Globals";
    // A class nested in a class is on its outer class's page.
    const std::string outer(name.substr(0, dot));
    return ClassInfo::Find(outer) ? PageOf(outer) : outer;
}

// As Markdown viewers make anchors of headings.
std::string AnchorOf(std::string_view heading) {
    std::string anchor;
    for (const char c : heading) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            anchor.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return anchor;
}

std::string ClassName(const Type& type) {
    try {
        return type.GetClass().name;
    } catch (const std::exception&) {
        return "object";
    }
}

std::string SignatureText(const Signature& signature, const Function* defaultsOf, bool hasResult = true);

// What a script hands over or gets back, as the reference writes it.
std::string TypeText(const Type& type) {
    switch (type.kind) {
        case Kind::Bool: return "boolean";
        case Kind::Integer: return "integer";
        case Kind::Float:
        case Kind::Double: return "number";
        case Kind::Text:
        case Kind::Text16: return "string";
        case Kind::Optional: return TypeText(*type.element) + " or nil";
        case Kind::Shared: return TypeText(*type.element);
        case Kind::List:
            return type.element->kind == Kind::Integer && type.element->size == 1
                       ? "bytes"
                       : "list of " + TypeText(*type.element);
        case Kind::Map: return fmt::format("map of {} to {}", TypeText(*type.key), TypeText(*type.element));
        case Kind::Callback: return "function" + SignatureText(*type.signature, nullptr);
        case Kind::Event: return "event" + SignatureText(*type.signature, nullptr);
        case Kind::Class: return "class";
        case Kind::Any: return "any";
        case Kind::Variadic: return "...";
        case Kind::ScriptFunction: return "function";
        case Kind::ScriptTable: return "table";
        default: return ClassName(type);
    }
}

std::string DefaultText(const Value& value) {
    if (value.IsNull()) return "nil";
    if (value.Is<std::string>()) return fmt::format("\"{}\"", value.ToText());
    if (value.Is<bool>()) return value.As<bool>() ? "true" : "false";
    return value.ToText();
}

// "(integer, number = 1) → string"; the object itself, of a method that has one, is not among the parameters.
std::string SignatureText(const Signature& signature, const Function* defaultsOf, bool hasResult) {
    std::vector<std::string> parameters;
    for (size_t i = 0; i < signature.parameters.size(); ++i) {
        const Parameter& parameter = signature.parameters[i];
        std::string text = (parameter.isOut ? "out " : "") + TypeText(*parameter.type);
        const Value* given = defaultsOf ? defaultsOf->DefaultOf(i) : nullptr;
        if (given) text += " = " + DefaultText(*given);
        parameters.push_back(std::move(text));
    }
    std::string text = fmt::format("({})", fmt::join(parameters, ", "));
    if (signature.result && hasResult) text += " → " + TypeText(*signature.result);
    return text;
}

std::string FunctionText(const Function& function, bool hasResult = true) {
    return SignatureText(*function.signature, &function, hasResult);
}

// Backslashes and bars would end a table's cell.
std::string Cell(std::string text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '|') escaped += "\\";
        escaped.push_back(c);
    }
    return escaped;
}

std::string KindOf(const ClassInfo& info) {
    if (info.IsEnum()) return "An enumeration";
    if (info.valueType) return "A value type, copied when it is passed; a table with its fields serves as one too";
    if (info.IsA(ClassOf<Component>())) return "A component";
    if (info.IsA(ClassOf<Object>())) return "An object";
    return "A class";
}

class PageWriter {
public:
    PageWriter(const std::set<std::string>& registered, const std::set<std::string>& documented,
               const std::set<std::string>& preloaded,
               const std::map<std::string, std::vector<std::string>>& callbackTypes)
        : registered(registered), documented(documented), preloaded(preloaded), callbackTypes(callbackTypes) {}

    std::string Write(const std::string& page, const std::vector<const ClassInfo*>& classes) {
        text = fmt::format("# {}\n\nWritten from the classes' descriptions by `tools/api-docs.sh`; do not edit.\n"
                           "[All modules](README.md).\n",
                           page);
        for (const ClassInfo* info : classes) WriteClass(*info);
        WriteOwnerlessCallbackTypes(page);
        return std::move(text);
    }

    std::string LinkTo(std::string_view name) const {
        if (!documented.contains(std::string(name))) return fmt::format("`{}`", name);
        return fmt::format("[{}]({}.md#{})", name, PageOf(name), AnchorOf(name));
    }

private:
    void WriteClass(const ClassInfo& info) {
        text += fmt::format("\n## {}\n\n{}", info.name, KindOf(info));
        if (info.base) text += "; its base is " + LinkTo(info.base->name);
        text += ".";
        if (info.IsA(ClassOf<Component>()) && info.create) text += " Scenes and `AddComponent` name it by its type.";
        if (preloaded.contains(info.name)) text += fmt::format(" Scripts `require \"{}\"` before using it.", info.name);
        if (!registered.contains(info.name) && !preloaded.contains(info.name))
            text += fmt::format(" It has no name in the modules: scripts find it with `Varnu.FindType(\"{}\")`.",
                                info.name);
        text += "\n";
        if (info.IsEnum()) return WriteEnumeration(info);
        WriteConstructors(info);
        WriteVariables(info);
        WriteMethods(info);
        WriteCallbackTypes(info);
    }

    void WriteEnumeration(const ClassInfo& info) {
        text += "\n| Value | Number |\n|---|---|\n";
        for (const ClassInfo::EnumValue& value : info.enumValues)
            text += fmt::format("| `{}` | {} |\n", value.name, value.value);
        text += "\nScripts may give the name, as a string, or the number wherever one is taken.";
        if (info.isOpenEnum) text += " Numbers without a name are taken too.";
        text += "\n";
    }

    void WriteConstructors(const ClassInfo& info) {
        std::vector<std::string> forms;
        for (const Function& constructor : info.constructors) {
            if (constructor.use & Scripted)
                forms.push_back(fmt::format("`{}{}`", info.name, FunctionText(constructor, false)));
        }
        if (!forms.empty()) text += fmt::format("\nMade by calling the class: {}.\n", fmt::join(forms, ", "));
    }

    void WriteVariables(const ClassInfo& info) {
        std::vector<std::string> rows;
        for (const Variable& variable : info.variables) {
            if (!(variable.use & (Scripted | Stored))) continue;
            const bool isScripted = variable.use & Scripted;
            const std::string access = !isScripted                                         ? "scenes only"
                                       : variable.CanWrite() && !(variable.use & ReadOnly) ? "read and write"
                                                                                           : "read only";
            rows.push_back(fmt::format("| `{}` | {}{} | {} | {} | {} |", variable.name,
                                       variable.isStatic ? "static " : "", variable.IsField() ? "field" : "property",
                                       Cell(TypeText(*variable.type)), access, variable.use & Stored ? "stored" : ""));
        }
        if (rows.empty()) return;
        text += "\n| Name | Kind | Type | Scripts | Scenes |\n|---|---|---|---|---|\n";
        text += fmt::format("{}\n", fmt::join(rows, "\n"));
    }

    void WriteMethods(const ClassInfo& info) {
        std::vector<std::string> rows;
        for (const Function& method : info.methods) {
            if (!(method.use & Scripted)) continue;
            rows.push_back(
                fmt::format("| {}`{}{}` |", method.hasSelf ? "" : "static ", method.name, Cell(FunctionText(method))));
        }
        if (rows.empty()) return;
        text += "\n| Method |\n|---|\n";
        text += fmt::format("{}\n", fmt::join(rows, "\n"));
    }

    void WriteCallbackTypes(const ClassInfo& info) {
        const auto found = callbackTypes.find(info.name);
        if (found == callbackTypes.end()) return;
        std::vector<std::string> names;
        for (const std::string& name : found->second) names.push_back(fmt::format("`{}`", name));
        text += fmt::format("\nCallback types, each called with a function (and the table that is its self): {}.\n",
                            fmt::join(names, ", "));
    }

    // Those of classes that scripts do not see themselves.
    void WriteOwnerlessCallbackTypes(const std::string& page) {
        std::vector<std::string> rows;
        for (const auto& [owner, names] : callbackTypes) {
            if (registered.contains(owner) || PageOf(owner) != page) continue;
            for (const std::string& name : names) rows.push_back(fmt::format("- `{}`", name));
        }
        if (rows.empty()) return;
        text +=
            "\n## Other callback types\n\nEach is called with a function (and the table that is its self) and gives "
            "the callback that a member of the same name takes.\n\n";
        text += fmt::format("{}\n", fmt::join(rows, "\n"));
    }

    const std::set<std::string>& registered;
    const std::set<std::string>& documented;
    const std::set<std::string>& preloaded;
    const std::map<std::string, std::vector<std::string>>& callbackTypes;
    std::string text;
};

std::string WriteIndex(const std::map<std::string, std::vector<const ClassInfo*>>& pages, const PageWriter& writer) {
    std::string text =
        "# The classes that scripts see\n\n"
        "Written from the classes' descriptions by `tools/api-docs.sh`; do not edit. Each class is described once, "
        "beside its code, and that description serves scripts, scene files and this reference alike.\n\n"
        "- A class is called to make one, where it has constructors: `Orvid.Vector3(1, 2, 3)`.\n"
        "- Static members are reached through the class, `Orvid.Time.deltaTime`; the others through an object, "
        "`image.color`, and methods with a colon, `object:SetActive(false)`.\n"
        "- *stored* members are those that scene and template files set by name.\n"
        "- A function serves wherever a callback is taken, a sequence wherever a list is, a string wherever bytes are, "
        "and a name or a number wherever an enumeration is. Out arguments come back as further results.\n"
        "- The functions of `Varnu` (tasks and waits, `IsNull`) and the driver's `Driver` are described in "
        "[scripting.md](../scripting.md).\n";
    for (const auto& [page, classes] : pages) {
        std::vector<std::string> links;
        for (const ClassInfo* info : classes) links.push_back("- " + writer.LinkTo(info->name));
        text += fmt::format("\n## [{}]({}.md)\n\n{}\n", page, page, fmt::join(links, "\n"));
    }
    return text;
}

}  // namespace

std::map<std::string, std::string> WriteReference() {
    ClassInfo::DescribeAll();
    const LuaBinder::Listing listing = LuaBinder::Registered();
    const std::set<std::string> registered(listing.classes.begin(), listing.classes.end()),
        preloaded(listing.preloaded.begin(), listing.preloaded.end());
    std::map<std::string, std::vector<std::string>> callbackTypes;
    for (const std::string& path : listing.callbackTypes)
        callbackTypes[path.substr(0, path.rfind('.'))].push_back(path);

    std::map<std::string, std::vector<const ClassInfo*>> byPage;
    for (const std::string& name : listing.classes) {
        const ClassInfo* info = ClassInfo::Find(name);
        if (!info) throw Error("{} is registered but has no description", name);
        byPage[PageOf(name)].push_back(info);
    }
    // Then those that scripts reach only by their type name, in the order of their names.
    std::vector<const ClassInfo*> byName;
    for (const ClassInfo* info : ClassInfo::All()) {
        if (!registered.contains(info->name)) byName.push_back(info);
    }
    std::ranges::sort(byName, {}, &ClassInfo::name);
    std::set<std::string> documented = registered;
    for (const ClassInfo* info : byName) {
        byPage[PageOf(info->name)].push_back(info);
        documented.insert(info->name);
    }
    PageWriter writer(registered, documented, preloaded, callbackTypes);
    std::map<std::string, std::string> pages;
    for (const auto& [page, classes] : byPage) pages[page + ".md"] = writer.Write(page, classes);
    pages[IndexPage] = WriteIndex(byPage, writer);
    return pages;
}

}  // namespace ApiDocs
