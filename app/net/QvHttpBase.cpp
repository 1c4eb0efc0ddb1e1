#include "app/net/QvHttpBase.h"

#include "app/net/QvCertificateHandler.h"
#include "app/net/QvWebManager.h"
#include "app/net/QvWebRet.h"
#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "core/QvTime.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "platform/web/Url.h"

namespace Morvane {
namespace {

Ref<WebRequest> RequestForLocation(const std::string& location) {
    const bool isUrl = location.find("://") != std::string::npos;
    return WebRequest::Get(isUrl || location.empty() ? location : Url::FromFilePath(location));
}

void ReportLoadedFile(const std::string& url, const WebRequest& request, const QvHttpDelegate::OnWWWLoadFile& report) {
    if (request.IsSuccess()) return report(url, QvWebRet::ok, request.Text(), request.Data());
    QvLog::LogError(request.ErrorText());
    report(url, QvWebRet::Error, request.ErrorText(), nullptr);
}

}  // namespace

ORVID_CLASS(QvHttpBase, "Morvane.QvHttpBase");

void QvHttpBase::Describe(Class<QvHttpBase>& type) {
    type.Constructor<>()
        .Field("HttpConnectTimeout", &QvHttpBase::HttpConnectTimeout)
        .Field("HttpRequestTimeout", &QvHttpBase::HttpRequestTimeout)
        .Field("HttpDownFileTimeout", &QvHttpBase::HttpDownFileTimeout)
        .Field("HttpRetryCountMax", &QvHttpBase::HttpRetryCountMax)
        .Field("HttpRetryDelayTime", &QvHttpBase::HttpRetryDelayTime)
        .Field("HttpNeedProgress", &QvHttpBase::HttpNeedProgress)
        .Field("HttpStreamFragSize", &QvHttpBase::HttpStreamFragSize)
        .StaticField("WWWDownFileTimeout", &WWWDownFileTimeout)
        .StaticField("HttpFixTimestampField", &HttpFixTimestampField)
        .StaticField("UpdateStreamHeadTimeout", &UpdateStreamHeadTimeout)
        .StaticField("UpdateStreamIndexTimeout", &UpdateStreamIndexTimeout)
        .StaticField("UpdateStreamBlockTimeout", &UpdateStreamBlockTimeout)
        .StaticField("IsCustomCertificate", &IsCustomCertificate)
        .StaticMethod("CheckCustomCertificate", &CheckCustomCertificate)
        .StaticMethod("StartWebCoroutine", &StartWebCoroutine)
        .StaticMethod("FixUrlTimestamp", &FixUrlTimestamp)
        .StaticMethod("WWWLoadFile", &WWWLoadFile)
        .StaticMethod("WWWLoadFileAsync", &WWWLoadFileAsync)
        .StaticMethod("MergeHttpStreamFrag", &MergeHttpStreamFrag)
        .StaticMethod("SaveHttpCacheFile", &SaveHttpCacheFile)
        .StaticMethod("UrlToCacheFilePath", &UrlToCacheFilePath);
}

void QvHttpBase::CheckCustomCertificate(WebRequest* webReq) {
    if (!webReq || !IsCustomCertificate || !webReq->Url().starts_with("https://")) return;
    webReq->certificateHandler = New<QvCertificateHandler>();
}

Ref<WebRequest> QvHttpBase::Prepare(Ref<WebRequest> request, int timeout) {
    request->timeout = timeout;
    CheckCustomCertificate(request.Get());
    return request;
}

void QvHttpBase::StartWebCoroutine(Task routine) {
    if (const Ref<QvWebManager> manager = QvWebManager::Instance()) manager->StartCoroutine(std::move(routine));
}

std::string QvHttpBase::FixUrlTimestamp(const std::string& url) {
    if (url.find(HttpFixTimestampField) != std::string::npos) return url;
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    return QvString::StringConcat(url, separator, HttpFixTimestampField, QvTime::GetTimestamp());
}

NamedTexts QvHttpBase::UrlToWWWForm(std::string_view url) {
    NamedTexts fields;
    const size_t mark = url.find('?');
    if (mark == std::string_view::npos) return fields;
    for (const std::string& pair : Split(url.substr(mark + 1), '&')) {
        if (pair.empty()) continue;
        const std::vector<std::string> pieces = Split(pair, '=');
        fields.emplace_back(pieces[0], pieces.size() > 1 ? pieces[1] : "");
    }
    return fields;
}

void QvHttpBase::WWWLoadFile(std::string url, QvHttpDelegate::OnWWWLoadFile csFunc) {
    const Ref<WebRequest> request = Prepare(RequestForLocation(url), WWWDownFileTimeout);
    request->SendAndWait();
    ReportLoadedFile(url, *request, csFunc);
}

Task QvHttpBase::WWWLoadFileAsync(std::string url, QvHttpDelegate::OnWWWLoadFile csFunc) {
    const Ref<WebRequest> request = Prepare(RequestForLocation(url), WWWDownFileTimeout);
    const ScopeExit dispose([&] { request->Dispose(); });
    co_await request->Send();
    ReportLoadedFile(url, *request, csFunc);
}

Bytes QvHttpBase::MergeHttpStreamFrag(const Array<Bytes>& fragments) {
    if (!fragments || fragments->empty()) return nullptr;
    if (fragments->size() == 1) return fragments->front();
    std::vector<uint8_t> merged;
    for (const Bytes& fragment : *fragments) merged.insert(merged.end(), fragment->begin(), fragment->end());
    return NewArray(std::move(merged));
}

void QvHttpBase::SaveHttpCacheFile(const std::string& cacheFilePath, const Array<Bytes>& fragments, int& writeCnt) {
    if (!fragments || fragments->empty()) return;
    if (writeCnt == std::numeric_limits<int>::max()) throw Error("the write count {} cannot grow", writeCnt);
    const Bytes merged = MergeHttpStreamFrag(fragments);
    const std::string_view content = ViewOf(*merged);
    if (writeCnt == 0 && !QvFileUtil::FileWriteText(cacheFilePath, "", false)) {
        throw Error("cannot begin the cache file \"{}\"", cacheFilePath);
    }
    AppendToFile(cacheFilePath, content);
    ++writeCnt;
}

std::string QvHttpBase::UrlToCacheFilePath(const std::string& url) {
    return AppVariant::AppUpdateCachePath() + QvFileUtil::PathGetTitle(url) + AppConst::UpdateCacheFileExt;
}

}  // namespace Morvane
