#include "platform/render/Shader.h"

#include <malloc.h>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/Resources.h"
#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Program.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

using Words = std::span<const std::string>;

// The list is made on the first call, because BuiltInShader objects in other source files may be
// constructed before this file's own statics. It holds pointers, so the text must stay alive.
std::vector<const char*>& BuiltInSources() {
    static std::vector<const char*> sources;
    return sources;
}

struct BuiltInShaders {
    std::map<std::string, const char*, std::less<>> sources;
    std::map<const char*, Ref<Shader>> made;

    BuiltInShaders() {
        // A temporary shader is parsed just for its name, and nothing is compiled. Of two sources
        // with the same name the later one wins, and a source registered after this point is not
        // found.
        for (const char* source : BuiltInSources()) sources[Shader(source).Name()] = source;
    }
};

// The driver holds much memory for each program, and more for what it compiles of it at draw time. Once bundles have
// closed or unused assets were swept, the built-in shaders give back each program that the frame before did not
// draw with, so that what only a closed page drew does not stay compiled. The next use compiles it again.
const FrameStep releasing(Phase::Input, [] {
    static uint64_t seen = 0;
    const uint64_t now = AssetBundle::ClosedCount() + static_cast<uint64_t>(Resources::SweepCount());
    const bool hasClosed = std::exchange(seen, now) != now;
    bool released = false;
    for (const auto& [source, shader] : Global<BuiltInShaders>().made)
        if (shader) released = shader->ReleaseIdlePrograms(hasClosed) || released;
    // Asks the allocator to hand free memory back to the system, which is worth its cost only
    // after something was released.
    if (released) malloc_trim(0);
});

const BuiltInShader standard{
#include "platform/render/shaders/Default.shader.inc"
};
const BuiltInShader additive{
#include "platform/render/shaders/Additive.shader.inc"
};

std::vector<std::string> WordsOf(std::string_view line) {
    // Without a comment `find` gives npos and the whole line is kept. Repeated spaces yield empty
    // words, which are erased.
    std::vector<std::string> words = Split(Trim(line.substr(0, line.find("//"))), ' ');
    std::erase(words, "");
    return words;
}

BlendMode BlendModeNamed(std::string_view name) {
    if (name == "alpha") return BlendMode::Alpha;
    if (name == "additive") return BlendMode::Additive;
    if (name == "premultiplied") return BlendMode::Premultiplied;
    if (name == "replace") return BlendMode::Replace;
    throw Error("there is no blend mode \"{}\"", name);
}

Vector4 VectorOf(Words words) {
    // Numbers that are not given stay 0, so "0.5" becomes (0.5, 0, 0, 0).
    std::array<float, 4> numbers{};
    if (words.empty() || words.size() > numbers.size()) throw Error("a default has one to four numbers");
    std::ranges::transform(words, numbers.begin(), [](const std::string& word) {
        const std::optional<double> number = ParseNumber(word);
        if (!number) throw Error("\"{}\" is no number", word);
        return static_cast<float>(*number);
    });
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

ORVID_CLASS(Shader, "Orvid.Shader");

void Shader::Describe(Class<Shader>& type) {
    type.Base<Asset>().StaticMethod("Find", &Find).Property("isSupported", &Shader::IsSupported);
}

BuiltInShader::BuiltInShader(const char* source) {
    BuiltInSources().push_back(source);
}

Shader* Shader::Find(std::string_view name) {
    BuiltInShaders& builtIn = Global<BuiltInShaders>();
    const auto found = builtIn.sources.find(name);
    if (found == builtIn.sources.end()) return nullptr;
    Ref<Shader>& shader = builtIn.made[found->second];
    // A script may have destroyed it.
    if (!shader) shader = New<Shader>(found->second);
    return shader.Get();
}

Shader::Shader(std::string_view source) {
    // A pragma leaves its line empty, so that the compiler's line numbers are the file's.
    for (const std::string& line : Split(source, '\n')) {
        body += ReadPragma(line) ? "\n" : line + "\n";
        NoteUniforms(line);
    }
}

// "uniform highp vec4 _Tint, _Edge;" declares two properties; the prelude's two come with every shader.
void Shader::NoteUniforms(std::string_view line) {
    std::vector<std::string> words = WordsOf(line);
    // With the precision gone, the type is word 1 and the names start at word 2.
    std::erase_if(words,
                  [](const std::string& word) { return word == "lowp" || word == "mediump" || word == "highp"; });
    if (words.size() < 3 || words[0] != "uniform") return;
    // The rest is joined without spaces and split at commas: "_Tint, _Points[4];" gives "_Tint"
    // and "_Points". Only a declaration whose line starts with "uniform" is seen.
    for (const std::string& part : Split(fmt::to_string(fmt::join(words.begin() + 2, words.end(), "")), ',')) {
        const std::string name(Trim(part.substr(0, part.find_first_of("[;"))));
        if (!name.empty()) properties.insert(name);
    }
}

bool Shader::HasProperty(std::string_view property) const {
    return property == Material::MainTextureName || property == Material::ColorName || properties.contains(property);
}

// Defined here because the header only declares Program, and unique_ptr needs the full type to
// delete it.
Shader::~Shader() = default;

bool Shader::ReadPragma(std::string_view line) {
    const std::vector<std::string> words = WordsOf(line);
    // Three words guarantee at least one argument, so `arguments[0]` below exists.
    if (words.size() < 3 || words[0] != "#pragma") return false;
    const Words arguments = Words(words).subspan(2);
    if (words[1] == "name") {
        SetName(fmt::to_string(fmt::join(arguments, " ")));
    } else if (words[1] == "blend") {
        blend = BlendModeNamed(arguments[0]);
    } else if (words[1] == "default") {
        defaults[arguments[0]] = VectorOf(arguments.subspan(1));
    } else {
        return false;
    }
    return true;
}

Program& Shader::Compiled(bool cutsPixels) {
    std::unique_ptr<Program>& program = cutsPixels ? cutting : plain;
    // If the constructor throws, nothing is stored and the next call compiles again. The returned
    // reference lasts only until the program is released or replaced.
    if (!program || !program->IsUsable()) program = std::make_unique<Program>(body, cutsPixels);
    return *program;
}

bool Shader::ReleaseIdlePrograms(bool release) {
    bool released = false;
    for (std::unique_ptr<Program>* program : {&plain, &cutting}) {
        // The mark is taken before `release` is looked at, so it is reset at every call and covers
        // only the time since the one before.
        if (!*program || (*program)->TakeHasDrawn() || !release) continue;
        program->reset();
        released = true;
    }
    return released;
}

bool Shader::IsSupported() {
    // A failure is remembered, so later calls neither compile nor log again. Compiled does not
    // look at this flag.
    if (hasFailed) return false;
    try {
        Compiled();
    } catch (const Error& error) {
        hasFailed = true;
        Console::LogError(Name() + ": " + error.what());
    }
    return !hasFailed;
}

const Vector4* Shader::DefaultOf(std::string_view property) const {
    const auto found = defaults.find(property);
    return found == defaults.end() ? nullptr : &found->second;
}

void Shader::TearDown() {
    plain.reset();
    cutting.reset();
    Asset::TearDown();
}

}  // namespace Orvid
