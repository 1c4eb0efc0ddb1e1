// The scripts' entry to HTTP. It keeps one loader for short requests and one for downloads, and hosts their tasks.
#pragma once

#include "app/net/QvHttpWWW.h"
#include "app/shell/QvBaseManager.h"

namespace Morvane {

class QvWebManager final : public QvBaseManager {
public:
    static void Describe(Class<QvWebManager>& type);

    QvWebManager() { gInstance = this; }
    static Ref<QvWebManager> Instance() { return gInstance; }

    // Each does nothing without its loader. The first three use WebLoader, the others UpdateLoader.
    static void HttpGetUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpGetUrl onHttpGetUrl);
    static void HttpPostUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpPostUrl onHttpPostUrl);
    static void HttpSignPost(const std::string& url, const std::string& content, HttpHeaderData* headerData,
                             QvHttpDelegate::OnHttpPostUrl onHttpPostUrl);
    static void HttpDownFile(const std::string& fileUrl, bool bFixTimestamp,
                             QvHttpDelegate::OnHttpDownFile onHttpDownFile);
    static void UpdateDownStream(const std::string& fileUrl, int64_t offset, int64_t length, int timeout,
                                 QvHttpDelegate::OnHttpDownStream onHttpDownStream);

    // Replaces both loaders.
    void Initialize() override;
    void OnUpdate(float) override {}
    // Requests under way are dropped without a callback. The loaders stay.
    void OnDispose() override;

    // On the web looper.
    Task StartCoroutine(Task routine) override;
    void StopCoroutine(const Task& routine);
    void StopAllCoroutines();

    static inline Ref<QvHttpWWW> WebLoader, UpdateLoader;

private:
    static inline Ref<QvWebManager> gInstance;
};

}  // namespace Morvane
