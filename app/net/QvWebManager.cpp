#include "app/net/QvWebManager.h"

#include "app/shell/QvMgrCenter.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr int WebRequestTimeout = 2, UpdateRequestTimeout = 60;

}  // namespace

ORVID_CLASS(QvWebManager, "Morvane.QvWebManager");

void QvWebManager::Describe(Class<QvWebManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .StaticField("WebLoader", &WebLoader)
        .StaticField("UpdateLoader", &UpdateLoader)
        .StaticMethod("HttpGetUrl", &HttpGetUrl)
        .StaticMethod("HttpPostUrl", &HttpPostUrl)
        .StaticMethod("HttpSignPost", &HttpSignPost)
        .StaticMethod("HttpDownFile", &HttpDownFile)
        .StaticMethod("UpdateDownStream", &UpdateDownStream)
        .Method("StopCoroutine", &QvWebManager::StopCoroutine)
        .Method("StopAllCoroutines", &QvWebManager::StopAllCoroutines);
}

void QvWebManager::HttpGetUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpGetUrl onHttpGetUrl) {
    if (WebLoader) WebLoader->DoHttpGetUrl(url, bFixTimestamp, std::move(onHttpGetUrl));
}

void QvWebManager::HttpPostUrl(const std::string& url, bool bFixTimestamp,
                               QvHttpDelegate::OnHttpPostUrl onHttpPostUrl) {
    if (WebLoader) WebLoader->DoHttpPostUrl(url, bFixTimestamp, std::move(onHttpPostUrl));
}

void QvWebManager::HttpSignPost(const std::string& url, const std::string& content, HttpHeaderData* headerData,
                                QvHttpDelegate::OnHttpPostUrl onHttpPostUrl) {
    if (WebLoader) WebLoader->DoHttpSignPost(url, content, headerData, std::move(onHttpPostUrl));
}

void QvWebManager::HttpDownFile(const std::string& fileUrl, bool bFixTimestamp,
                                QvHttpDelegate::OnHttpDownFile onHttpDownFile) {
    if (UpdateLoader) UpdateLoader->DoHttpDownFile(fileUrl, bFixTimestamp, std::move(onHttpDownFile));
}

void QvWebManager::UpdateDownStream(const std::string& fileUrl, int64_t offset, int64_t length, int timeout,
                                    QvHttpDelegate::OnHttpDownStream onHttpDownStream) {
    if (UpdateLoader) UpdateLoader->DoHttpDownStream(fileUrl, offset, length, timeout, std::move(onHttpDownStream));
}

void QvWebManager::Initialize() {
    WebLoader = New<QvHttpWWW>();
    WebLoader->HttpRequestTimeout = WebRequestTimeout;
    UpdateLoader = New<QvHttpWWW>();
    UpdateLoader->HttpRequestTimeout = UpdateRequestTimeout;
    UpdateLoader->HttpNeedProgress = true;
}

void QvWebManager::OnDispose() {
    StopAllCoroutines();
    gInstance = nullptr;
}

Task QvWebManager::StartCoroutine(Task routine) {
    return QvMgrCenter::WebLooper->StartCoroutine(std::move(routine));
}

void QvWebManager::StopCoroutine(const Task& routine) {
    if (QvMgrCenter::WebLooper) QvMgrCenter::WebLooper->StopCoroutine(routine);
}

void QvWebManager::StopAllCoroutines() {
    if (QvMgrCenter::WebLooper) QvMgrCenter::WebLooper->StopAllCoroutines();
}

}  // namespace Morvane
