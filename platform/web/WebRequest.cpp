/*
 * Implements the script-visible web request: it is configured, sent once, and finished on the main
 * thread. Begin freezes the settings and hands web addresses to the transfer thread, while local
 * ones wait to be read in FinishIfAnswered. Send leaves the finishing to a step in the frame's
 * Requests phase, whereas SendAndWait blocks and finishes by itself. Answers, read errors and
 * aborts all go through Finish, which sets the result and completes the operation.
 */
#include "platform/web/WebRequest.h"

#include "platform/assets/ZipArchive.h"
#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"
#include "platform/web/TransferThread.h"
#include "platform/web/Url.h"

namespace Orvid {

// Keeps each request that was sent until it is done, whether or not anyone else does.
class PendingRequests {
public:
    void Add(WebRequest& request) { requests.emplace_back(request); }

    void FinishAnswered() {
        // The loop runs over a copy, because completing a request may lead to another being sent,
        // and Add would then invalidate the iterators. Such a newcomer stays in the list for the
        // next frame.
        for (const Ref<WebRequest>& request : std::vector(requests)) request->FinishIfAnswered();
        std::erase_if(requests, [](const Ref<WebRequest>& request) { return request->IsDone(); });
    }

    // Started by the first request that needs it.
    TransferThread& Thread() { return thread ? *thread : thread.emplace(); }

private:
    std::optional<TransferThread> thread;
    std::vector<Ref<WebRequest>> requests;
};

namespace {

PendingRequests& Pending() {
    return Global<PendingRequests>();
}

const FrameStep finishRequests(Phase::Requests, [] { Pending().FinishAnswered(); });

bool IsHeaderName(std::string_view name) {
    constexpr std::string_view Separators = "\"(),/:;<=>?@[\\]{}";
    const auto isToken = [&](char c) { return c > ' ' && c <= '~' && Separators.find(c) == std::string_view::npos; };
    return !name.empty() && std::ranges::all_of(name, isToken);
}

bool IsHeaderValue(std::string_view value) {
    // A line break in the value would end the header line and let the rest pass as another header.
    return std::ranges::none_of(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

HttpResponse ReadLocal(const std::string& url, const HttpRequest& message) {
    try {
        const std::string content = ReadLocation(Url::ToFilePath(url));
        if (!message.bodyFile.empty()) {
            WriteFile(message.bodyFile, content);
            return {.status = HttpResponse::Ok};
        }
        return {.status = HttpResponse::Ok, .body = {content.begin(), content.end()}};
    } catch (const std::exception& error) {
        // The status stays 0, so ResultOf reports an unreadable file as a ConnectionError.
        return {.error = error.what()};
    }
}

// The error text decides on failure and the status on its kind: an error with status 404 is a
// ProtocolError, one with status 0 a ConnectionError.
WebRequest::Result ResultOf(const HttpResponse& response) {
    if (response.error.empty()) return WebRequest::Result::Success;
    return response.status != 0 ? WebRequest::Result::ProtocolError : WebRequest::Result::ConnectionError;
}

}  // namespace

ORVID_CLASS(WebRequest, "Orvid.WebRequest");
ORVID_ENUM(WebRequest::Result, "Orvid.WebRequest.Result", InProgress, Success, ConnectionError, ProtocolError);

void WebRequest::Describe(Class<WebRequest>& type) {
    type.Base<AsyncOperation>()
        .StaticMethod("Get", &Get)
        .StaticMethod("Post", &Post)
        .Field("timeout", &WebRequest::timeout)
        .Field("downloadFile", &WebRequest::downloadFile)
        .StaticField("bodyLimit", &WebRequest::bodyLimit)
        .Field("certificateHandler", &WebRequest::certificateHandler)
        .Property("url", &WebRequest::Url)
        .Property("result", &WebRequest::GetResult)
        .Property("error", &WebRequest::ErrorText)
        .Property("responseCode", &WebRequest::ResponseCode)
        .Property("data", &WebRequest::Data)
        .Property("text", &WebRequest::Text)
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader)
        .Method("Send", &WebRequest::Send)
        .Method("Abort", &WebRequest::Abort)
        .Method("Dispose", &WebRequest::Dispose);
}

WebRequest::WebRequest(std::string url) : url(std::move(url)) {
    // The parameter has been moved from by now, so the member must be read. For a local URL
    // message.url stays empty, as no transfer will use it.
    if (!Url::IsLocal(this->url)) message.url = Url::Normalize(this->url);
}

WebRequest::~WebRequest() = default;

Ref<WebRequest> WebRequest::Get(std::string url) {
    return New<WebRequest>(std::move(url));
}

Ref<WebRequest> WebRequest::Post(std::string url, std::string body) {
    Ref<WebRequest> request = Get(std::move(url));
    request->message.body = std::move(body);
    return request;
}

Ref<WebRequest> WebRequest::PostForm(std::string url, const NamedTexts& fields) {
    Ref<WebRequest> request = Post(std::move(url), Url::EncodeForm(fields));
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (isSent) throw Error("the request was sent already");
    if (!IsHeaderName(name) || !IsHeaderValue(value)) throw Error("invalid request header {:?}", name);
    // Names match in any case, and a repeated one replaces the value in place: "accept" set after
    // "Accept" keeps the first spelling and position.
    for (auto& header : message.headers) {
        if (!EqualsIgnoreCase(header.first, name)) continue;
        header.second = value;
        return;
    }
    message.headers.emplace_back(name, value);
}

Ref<WebRequest> WebRequest::Send() {
    Begin();
    Pending().Add(*this);
    return this;
}

void WebRequest::SendAndWait() {
    Begin();
    // A local request has no transfer to wait for; the call below reads it at once.
    if (transfer) transfer->WaitUntilDone();
    FinishIfAnswered();
}

// Copies the settings into the message, so later changes to the public fields do not affect this
// request. A negative bodyLimit becomes 0. isSent is set last, so if making the transfer throws,
// the request still counts as unsent.
void WebRequest::Begin() {
    if (isSent || IsDone()) throw Error("the request was sent or aborted already");
    message.bodyFile = downloadFile;
    message.bodyLimit = std::max<int64_t>(bodyLimit, 0);
    if (!Url::IsLocal(url)) {
        TransferThread& thread = Pending().Thread();
        transfer = std::make_shared<HttpTransfer>(message, timeout, certificateHandler);
        thread.Start(transfer);
    }
    isSent = true;
}

void WebRequest::FinishIfAnswered() {
    // An aborted request may still be in the pending list; without this check it would be
    // completed again.
    if (IsDone()) return;
    if (!transfer) return Finish(ReadLocal(url, message));
    if (transfer->IsDone()) Finish(transfer->TakeResponse());
}

void WebRequest::Finish(HttpResponse answer) {
    if (answer.isOverLimit) Console::LogError(fmt::format("{} | {}", answer.error, url));
    transfer = nullptr;
    response = std::move(answer);
    // The result is set before the body moves into data, and Complete comes last, so whoever it
    // wakes finds everything in place. The status and error text stay in response for the getters.
    result = ResultOf(response);
    data = NewArray(std::move(response.body));
    Complete();
}

void WebRequest::Abort() {
    if (IsDone()) return;
    // The cancellation is merely queued. Finish does not wait for the thread, which shares
    // ownership of the transfer until it has dealt with the order.
    if (transfer) Pending().Thread().Cancel(transfer);
    Finish({.error = "Request aborted"});
}

void WebRequest::Dispose() {
    // Completing the aborted request may release the last other reference; this one keeps the
    // object alive until its members are cleared.
    const AnyRef held(this);
    Abort();
    data = nullptr;
    certificateHandler = nullptr;
}

float WebRequest::Progress() const {
    return transfer ? transfer->Progress() : AsyncOperation::Progress();
}

std::string WebRequest::Text() const {
    return std::string(data ? WithoutByteOrderMark(ViewOf(*data)) : "");
}

}  // namespace Orvid
