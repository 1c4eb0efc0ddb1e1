// The finders: for each kind of asset, one that loads it now and one that answers later. Each takes a bundle path, the
// asset's name in that bundle, and the tag of the group that the bundle joins. Without a resource manager they do
// nothing.
#pragma once

#include "platform/assets/DataAssets.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/text/Settings.h"
#include "resource/QvResourceLoader.h"

namespace Morvane {

// Each public finder is a constant holding a pointer to one instance of the private templates, so
// a new kind of asset takes one line here and one in Describe. The templates stand first because
// auto needs their types to be known.
class QvResourceFinder {
    // Not a template, so that its body can stay in the .cpp and this header need not include the
    // resource manager.
    static Ref<Object> FindKind(const ClassInfo& kind, const std::string& abResPath, const std::string& assetName,
                                const std::string& resTag);
    static void FindKindAsync(const QvResourceLoader::Request& request, const std::string& resTag, int batchCnt);

    template <class T>
    static Ref<T> Find(const std::string& abResPath, const std::string& assetName, const std::string& resTag) {
        // The manager's answer is a plain Object, so it is cast back to the kind that was asked
        // for.
        return FindKind(ClassOf<T>(), abResPath, assetName, resTag).template As<T>();
    }
    // The full form, with a callback for C++ callers beside the two script functions.
    template <class T>
    static void FindAsyncForHost(const std::string& abResPath, const std::string& assetName,
                                 const Varnu::LuaFunction& luaFunc, const Varnu::LuaFunction& luaFuncExtra,
                                 const std::string& resTag, int batchCnt,
                                 const QvResourceLoader::ResLoaderCallback& loaderCallback) {
        // The values go in by position. The path and the name are both strings, and the two script
        // functions share a type, so a swap would still compile. The request is a temporary that
        // ends with this statement, so whatever answers later needs a copy of its own.
        FindKindAsync({&ClassOf<T>(), abResPath, assetName, luaFunc, luaFuncExtra, loaderCallback}, resTag, batchCnt);
    }
    template <class T>
    static void FindAsync(const std::string& abResPath, const std::string& assetName, const Varnu::LuaFunction& luaFunc,
                          const Varnu::LuaFunction& luaFuncExtra, const std::string& resTag, int batchCnt) {
        // The null stands for the C++ callback, which this form leaves out of its parameters.
        FindAsyncForHost<T>(abResPath, assetName, luaFunc, luaFuncExtra, resTag, batchCnt, nullptr);
    }

public:
    static void Describe(Class<QvResourceFinder>& type);

    // A scene's finders load its bundle and no asset.
    static constexpr auto Sync_FindTextAsset = Find<TextAsset>;
    static constexpr auto Sync_FindVexoFontAsset = Find<Vexo::FontAsset>;
    static constexpr auto Sync_FindGlenthSettings = Find<Vexo::Settings>;
    static constexpr auto Sync_FindSpriteAtlas = Find<SpriteAtlas>;
    // Asks for a Sprite and not for the atlas: in an atlas bundle, the record takes the sprite out
    // of the bundle's atlas.
    static constexpr auto Sync_FindSpriteInSpriteAtlas = Find<Sprite>;
    static constexpr auto Sync_FindMaterial = Find<Material>;
    static constexpr auto Sync_FindAudio = Find<AudioClip>;
    static constexpr auto Sync_FindVideo = Find<VideoClip>;
    static constexpr auto Sync_FindPrefab = Find<SceneObject>;
    static constexpr auto Sync_FindAsset = Find<DataAsset>;
    static constexpr auto Sync_FindSceneRes = Find<Object>;
    static constexpr auto Sync_FindTexture = Find<Texture>;
    static constexpr auto Sync_FindPlayableAsset = Find<PlayableAsset>;
    static constexpr auto Sync_FindShader = Find<Shader>;

    // A function pointer carries no default arguments, so C++ callers of the finders built from
    // FindAsyncForHost must pass all seven, the callback included. The default in Describe serves
    // scripts alone.
    static constexpr auto Async_FindTextAsset = FindAsyncForHost<TextAsset>;
    static constexpr auto Async_FindVexoFontAsset = FindAsync<Vexo::FontAsset>;
    static constexpr auto Async_FindSpriteAtlas = FindAsyncForHost<SpriteAtlas>;
    static constexpr auto Async_FindSpriteInSpriteAtlas = FindAsyncForHost<Sprite>;
    static constexpr auto Async_FindMaterial = FindAsync<Material>;
    static constexpr auto Async_FindAudio = FindAsync<AudioClip>;
    static constexpr auto Async_FindVideo = FindAsync<VideoClip>;
    static constexpr auto Async_FindPrefab = FindAsync<SceneObject>;
    static constexpr auto Async_FindAsset = FindAsync<DataAsset>;
    static constexpr auto Async_FindSceneRes = FindAsync<Object>;
    // The same function as Async_FindSceneRes under a second name, so nothing further down can
    // tell which of the two was called.
    static constexpr auto Async_FindScenePreload = FindAsync<Object>;
    static constexpr auto Async_FindTexture = FindAsync<Texture>;
    static constexpr auto Async_FindPlayableAsset = FindAsync<PlayableAsset>;
    static constexpr auto ASync_FindShader = FindAsync<Shader>;

    static bool IsAudioAnyWhere(const std::string& abResPath, const std::string& assetName);
    // From the loose files of the project that the editor runs; nothing anywhere else.
    static Ref<Object> FindResourceInEditor(const ClassInfo& kind, const std::string& bundlePath,
                                            const std::string& assetPath, bool bLogError);

    // Being inline, this is one object for all the files that include the header, made during
    // static initialisation. It is not null, so it can be told from a missing asset by comparing
    // pointers.
    static inline const Ref<Object> UndefObject = New<Placeholder>();
};

}  // namespace Morvane
