#include "second/assets/AssetManagerTest.h"

#include "platform/base/Console.h"
#include "platform/types/Class.h"
#include "second/assets/AssetManager.h"

namespace Pelgra {

ORVID_CLASS(AssetManagerTest, "Pelgra.AssetManagerTest");

void AssetManagerTest::Describe(Class<AssetManagerTest>& type) {
    type.Base<Behaviour>();
}

void AssetManagerTest::Start() {
    if (!AssetManager::Initialize()) Console::LogError("AssetManager.Initialize falied.");
    StartCoroutine(Run());
}

void AssetManagerTest::ShowCopy(Object* prefab) {
    auto* original = dynamic_cast<SceneObject*>(prefab);
    if (!original) return;
    const Ref<SceneObject> copy = Object::Instantiate(*original);
    Object::Destroy(copy.Get(), 1);
}

Task AssetManagerTest::Run() {
    co_await Wait::NextFrame();
    Console::Log("------------------ LoadAsset ------------------");
    for (int i = 0; i < 2; ++i) {
        ShowCopy(AssetManager::LoadAsset<SceneObject>(PanelPath).Get());
        AssetManager::UnloadAsset(PanelPath);
        co_await Wait::EndOfFrame();
    }
    Console::Log("------------------ LoadAssetAsync ------------------");
    for (int i = 0; i < 2; ++i) {
        const Ref<AssetRequest> request = AssetManager::LoadAssetAsync(PanelPath, ClassOf<SceneObject>());
        if (!request) continue;
        // The request outlives the wait, so the condition need not hold a count of its own.
        AssetRequest* pending = request.Get();
        co_await Wait::Until([pending] { return pending->isDone(); });
        ShowCopy(request->asset.Get());
        request->Unload();
        co_await Wait::EndOfFrame();
    }
}

}  // namespace Pelgra
