// Opening a bundle and reading every asset through the finders, and unpacking an archive, against libzip alone.
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <random>
#include <thread>

#include "app/shell/QvMgrCenter.h"
#include "bench/Pair.h"
#include "packer/Packer.h"
#include "platform/base/Files.h"
#include "platform/scene/Engine.h"
#include "resource/QvResourceFinder.h"
#include "resource/QvResourceManager.h"

namespace {

using namespace Morvane;
namespace fs = std::filesystem;

constexpr int FileCount = 32;
constexpr size_t FileSize = 32 * 1024;
// Their names put them into the offset form and the XOR form.
constexpr const char* OffsetBundle = "tables";
constexpr const char* XorBundle = "my_lua_tables";

// A packed project with the same texts in both bundles.
struct Package {
    Package() {
        // The fixed seed makes the texts the same in every run, so that results can be compared.
        std::mt19937 random(1);
        for (int i = 0; i < FileCount; ++i) {
            std::string text;
            // Whole lines are added until the size is reached, so each text ends a little above 32
            // KiB rather than exactly on it.
            while (text.size() < FileSize)
                text += fmt::format("item[{}] = {{ price = {} }}\n", random() % 9999, random() % 99);
            names.push_back(fmt::format("table{}.txt", i));
            for (const char* bundle : {OffsetBundle, XorBundle})
                WriteFile(root / "client/Assets/Res" / bundle / names.back(), text);
        }
        WriteFile(root / "client/Assets/player.json", "{}");
        Packer::Pack(root, root / "out");
    }
    ~Package() { fs::remove_all(root); }

    // The members are initialised in this order before the constructor's body runs, and the next
    // two paths are built from this one. The process id keeps two running processes apart, but two
    // packages alive in one process would share the folder.
    const fs::path root = fs::temp_directory_path() / fmt::format("lumo-bench-{}", getpid());
    const fs::path archive = root / "out/bundles/tables.jet", target = root / "target";
    std::vector<std::string> names;
};

struct Client {
    // Lets the second constructor take any packed project by its root alone, as LoadLinked does
    // with a LinkedPackage.
    struct Folder {
        fs::path root;
    };
    explicit Client(const Package& package) : Client(Folder{package.root}) {}
    explicit Client(const Folder& package)
        : engine({.currentDirectory = package.root / "out", .step = 1.0 / 60, .drawsFrames = false}) {
        QvMgrCenter::ResLooper = SceneObject::Create("Root").AddComponent<QvResLooper>();
        manager->Initialize();
        manager->InitRes(nullptr);
    }

    // Declared before the manager, so the engine already exists when the manager is created and is
    // destroyed after it.
    Engine engine;
    Ref<QvResourceManager> manager = New<QvResourceManager>();
};

void LoadThroughFinder(benchmark::State& state, const std::string& bundle) {
    const Package package;
    const Client client(package);
    for (auto _ : state) {
        for (const std::string& name : package.names) {
            benchmark::DoNotOptimize(QvResourceFinder::Sync_FindTextAsset(bundle, name, "ui")->Content());
        }
        // Drops the bundle at the end of the round, so that the next round has to open it again
        // instead of finding it loaded. The manager is given the name with its ending, the finder
        // without.
        client.manager->ClearBundle(QvResClearMode::FreeClear, bundle + ".jet", true);
    }
}

// Hands each entry's name and content to `use`.
template <class Use>
void ReadWithLibrary(const fs::path& path, Use use) {
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t status;
        zip_stat_index(archive, index, 0, &status);
        // Asks for one byte more than the entry holds and then cuts the text to the count that was
        // read. An entry of 100 bytes is read with room for 101 and ends up 100 long.
        std::string content(status.size + 1, '\0');
        zip_file_t* entry = zip_fopen_index(archive, index, 0);
        content.resize(zip_fread(entry, content.data(), content.size()));
        zip_fclose(entry);
        // The content is handed over as a changeable string, so a caller may move it away, as
        // LoadFloor does. The name belongs to the archive and must be copied if it is needed after
        // zip_discard.
        use(status.name, content);
    }
    zip_discard(archive);
}

void LoadFloor(benchmark::State& state) {
    const Package package;
    for (auto _ : state) {
        std::vector<std::string> contents;
        ReadWithLibrary(package.archive,
                        [&](const char*, std::string& content) { contents.push_back(std::move(content)); });
        benchmark::DoNotOptimize(contents);
    }
}

// Each round unpacks into an empty folder.
template <class Extract>
void TimeExtraction(benchmark::State& state, const Package& package, Extract extract) {
    for (auto _ : state) {
        extract();
        // Removing the files is left out of the time, yet it has to happen in each round, or the
        // next one would write over existing files.
        state.PauseTiming();
        fs::remove_all(package.target);
        state.ResumeTiming();
    }
}

void ExtractClient(benchmark::State& state) {
    const Package package;
    Client client(package);
    TimeExtraction(state, package, [&] {
        bool hasEnded = false;
        client.manager->ExtractZipFile(package.archive, package.target, true, nullptr,
                                       [&](const std::string&, bool) { hasEnded = true; });
        // Frames run until the callback reports the end. The sleeps count towards the measured
        // time. The callback writes to a local variable, so this function must not return before
        // it has been called.
        while (!hasEnded) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            client.engine.RunFrame();
        }
    });
}

void ExtractFloor(benchmark::State& state) {
    const Package package;
    TimeExtraction(state, package, [&] {
        // The target was removed after the round before, and fopen does not create folders, so
        // this one is made anew each time.
        fs::create_directories(package.target / OffsetBundle);
        ReadWithLibrary(package.archive, [&](const char* name, const std::string& content) {
            std::FILE* file = std::fopen((package.target / name).c_str(), "wb");
            std::fwrite(content.data(), content.size(), 1, file);
            std::fclose(file);
        });
    });
}

constexpr int LinkedBundleCount = 1000;

std::string LinkedBundleName(int index) {
    return fmt::format("linked{}", index);
}

// Bundles that each hold a text and a file referring to the text of the bundle before (a chain) or of one common
// bundle.
struct LinkedPackage {
    explicit LinkedPackage(bool isChain) {
        WriteFile(root / "client/Assets/Res/common/item.txt", "common");
        for (int i = 0; i < LinkedBundleCount; ++i) {
            // In a chain, bundle 5 refers to linked4 and bundle 0 to the common one; otherwise
            // each refers to the common one. Both shapes have the same number of files and
            // references, so only the depth differs.
            const std::string before = isChain && i > 0 ? LinkedBundleName(i - 1) : "common";
            const fs::path folder = root / "client/Assets/Res" / LinkedBundleName(i);
            WriteFile(folder / "item.txt", LinkedBundleName(i));
            WriteFile(folder / "link.asset",
                      fmt::format(R"({{"needs": {{"asset": "Assets/Res/{}/item.txt"}}}})", before));
        }
        WriteFile(root / "client/Assets/player.json", "{}");
        Packer::Pack(root, root / "out");
    }
    ~LinkedPackage() { fs::remove_all(root); }

    const fs::path root = fs::temp_directory_path() / fmt::format("lumo-bench-linked-{}", getpid());
};

// Loads a text from every bundle in turn, then clears them from the last.
void LoadLinked(benchmark::State& state, bool isChain) {
    const LinkedPackage package(isChain);
    const Client client({.root = package.root});
    for (auto _ : state) {
        // Going upwards, the bundle that the next one refers to has already been asked for in this
        // round.
        for (int i = 0; i < LinkedBundleCount; ++i)
            benchmark::DoNotOptimize(QvResourceFinder::Sync_FindTextAsset(LinkedBundleName(i), "item.txt", "ui"));
        // Going downwards, a bundle is cleared before the one it refers to. The common bundle goes
        // last, since others refer to it in both shapes.
        for (int i = LinkedBundleCount - 1; i >= 0; --i)
            client.manager->ClearBundle(QvResClearMode::FreeClear, LinkedBundleName(i) + ".jet", true);
        client.manager->ClearBundle(QvResClearMode::FreeClear, "common.jet", true);
    }
    // A bundle still loaded here would mean that later rounds did not open everything again, so
    // the result is rejected.
    if (client.manager->GetBundleLoadedCount() != 0) state.SkipWithError("bundles were left open");
}

const Bench::Pair load(
    "BundleLoad", 1.3, [](benchmark::State& state) { LoadThroughFinder(state, OffsetBundle); }, LoadFloor);
// The floor is the same as for the other form and reads tables.jet. Since both bundles hold the
// same texts, the two results can be set side by side.
const Bench::Pair loadXor(
    "BundleLoadXor", 1.5, [](benchmark::State& state) { LoadThroughFinder(state, XorBundle); }, LoadFloor);
const Bench::Pair extract("ZipExtract", 1.25, ExtractClient, ExtractFloor);
// Each bundle of a chain needs all those before it.
const Bench::Pair chain(
    "BundleChain", 1.5, [](benchmark::State& state) { LoadLinked(state, true); },
    [](benchmark::State& state) { LoadLinked(state, false); });

}  // namespace
