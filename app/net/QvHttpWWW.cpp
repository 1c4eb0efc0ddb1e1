#include "app/net/QvHttpWWW.h"

#include "app/net/QvWebRet.h"
#include "core/QvLog.h"
#include "platform/base/Math.h"
#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

std::string RangeHeader(int64_t offset, int64_t length) {
    return fmt::format("bytes={}-{}", offset, __int128_t{offset} + length - 1);
}

}  // namespace

ORVID_CLASS(QvHttpWWW, "Morvane.QvHttpWWW");

void QvHttpWWW::Describe(Class<QvHttpWWW>& type) {
    type.Base<QvHttpBase>()
        .Constructor<>()
        .Method("DoHttpGetUrl", &QvHttpWWW::DoHttpGetUrl)
        .Method("DoHttpPostUrl", &QvHttpWWW::DoHttpPostUrl)
        .Method("DoHttpDownFile", &QvHttpWWW::DoHttpDownFile)
        .Method("DoHttpDownStream", &QvHttpWWW::DoHttpDownStream)
        .Method("DoHttpSignPost", &QvHttpWWW::DoHttpSignPost);
}

void QvHttpWWW::DoHttpGetUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpGetUrl onHttpGetUrl) {
    FetchText(url, bFixTimestamp, std::nullopt, std::move(onHttpGetUrl));
}

void QvHttpWWW::DoHttpPostUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpPostUrl onHttpPostUrl) {
    FetchText(url, bFixTimestamp, UrlToWWWForm(url), std::move(onHttpPostUrl));
}

void QvHttpWWW::FetchText(const std::string& url, bool bFixTimestamp, std::optional<NamedTexts> form,
                          QvHttpDelegate::Report<> report) {
    const auto makeRequest = [this, form](const std::string& requestUrl) {
        return Prepare(form ? WebRequest::PostForm(requestUrl, *form) : WebRequest::Get(requestUrl),
                       HttpRequestTimeout);
    };
    const auto read = [](const WebRequest& request) { return Outcome{.text = request.Text()}; };
    const auto reportText = [report](const std::string& url, int webRet, const std::string& result, const Bytes&) {
        report(url, webRet, result);
    };
    StartWebCoroutine(CoAttempt({url, bFixTimestamp, makeRequest, read, reportText}));
}

void QvHttpWWW::DoHttpDownFile(const std::string& url, bool bFixTimestamp,
                               QvHttpDelegate::OnHttpDownFile onHttpDownFile) {
    const auto makeRequest = [this](const std::string& requestUrl) {
        return Prepare(WebRequest::Get(requestUrl), HttpDownFileTimeout);
    };
    const auto read = [](const WebRequest& request) { return Outcome{.bytes = request.Data()}; };
    const auto report = [=](const std::string& url, int webRet, const std::string& result, const Bytes& bytes) {
        onHttpDownFile(url, webRet, result, webRet == QvWebRet::ok ? 1.0f : 0.0f, bytes);
    };
    const auto poll = [this, url, onHttpDownFile](float progress) {
        if (HttpNeedProgress) onHttpDownFile(url, QvWebRet::Loading, "", progress, nullptr);
    };
    StartWebCoroutine(CoAttempt({url, bFixTimestamp, makeRequest, read, report, poll}));
}

void QvHttpWWW::DoHttpDownStream(const std::string& url, int64_t offset, int64_t length, int timeout,
                                 QvHttpDelegate::OnHttpDownStream onHttpDownStream) {
    const auto makeRequest = [=](const std::string& requestUrl) {
        Ref<WebRequest> request = Prepare(WebRequest::Get(requestUrl), timeout);
        request->SetRequestHeader("Range", RangeHeader(offset, length));
        return request;
    };
    const auto read = [=](const WebRequest& request) { return ReadRange(request, offset, length); };
    StartWebCoroutine(CoAttempt({url, true, makeRequest, read, std::move(onHttpDownStream)}));
}

QvHttpWWW::Outcome QvHttpWWW::ReadRange(const WebRequest& request, int64_t offset, int64_t length) {
    const Bytes body = request.Data();
    if (request.ResponseCode() == HttpResponse::PartialContent) return {.bytes = body};

    // The server has ignored the range and sent the whole file.
    const int64_t size = std::ssize(*body);
    if (offset < 0 || offset >= size)
        return {.error = fmt::format("a file of {} bytes has no offset {}", size, offset)};
    const auto first = body->begin() + offset;
    return {.bytes = NewArray(std::vector(first, first + Clamp<int64_t>(length, 0, size - offset)))};
}

Task QvHttpWWW::CoAttempt(Operation operation, std::string lastError, int retryCnt) {
    const std::string& url = operation.url;
    co_await Wait::EndOfFrame();
    if (retryCnt > 0) {
        QvLog::LogWarning(lastError, " | cs_retry=", retryCnt - 1, "/", HttpRetryCountMax, " | ", url);
        if (retryCnt >= HttpRetryCountMax) co_return operation.report(url, QvWebRet::Error, lastError, nullptr);
    }

    const Ref<WebRequest> request = operation.makeRequest(operation.bFixTimestamp ? FixUrlTimestamp(url) : url);
    const ScopeExit dispose([&] { request->Dispose(); });
    request->Send();
    while (operation.poll && !request->IsDone()) {
        operation.poll(request->Progress());
        co_await Wait::EndOfFrame();
    }
    if (!request->IsDone()) co_await request;

    Outcome outcome{.error = request->ErrorText()};
    if (request->IsSuccess()) outcome = operation.read(*request);
    if (outcome.error.empty()) co_return operation.report(url, QvWebRet::ok, outcome.text, outcome.bytes);
    if (HttpRetryDelayTime > 0) co_await Wait::Seconds(HttpRetryDelayTime);
    StartWebCoroutine(CoAttempt(operation, outcome.error, retryCnt + 1));
}

void QvHttpWWW::DoHttpSignPost(const std::string& url, const std::string& content, HttpHeaderData* header,
                               QvHttpDelegate::OnHttpPostUrl onHttpPostUrl) {
    StartWebCoroutine(CoSignPost(url, content, header, std::move(onHttpPostUrl)));
}

Task QvHttpWWW::CoSignPost(std::string url, std::string content, Ref<HttpHeaderData> header,
                           QvHttpDelegate::OnHttpPostUrl report) {
    co_await Wait::EndOfFrame();
    const Ref<WebRequest> request = Prepare(WebRequest::Post(url, std::move(content)), HttpRequestTimeout);
    const ScopeExit dispose([&] { request->Dispose(); });
    if (header && header->mHeaderDic) {
        for (const auto& [name, value] : *header->mHeaderDic) request->SetRequestHeader(name, value);
    }
    co_await request->Send();
    if (request->IsSuccess()) co_return report(url, QvWebRet::ok, request->Text());
    report(url, QvWebRet::Error, request->ErrorText());
}

}  // namespace Morvane
