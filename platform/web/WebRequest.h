// One request for a location: "http:" and "https:", which run in the background, and "file:" and "jar:", which are read
// when the next frame begins. Main thread only.
//
//   const Ref<WebRequest> request = WebRequest::Get(url);
//   co_await request->Send();                              // Or request->SendAndWait();
//   if (request->IsSuccess()) Use(request->Text()); else Complain(request->ErrorText());
//
// Servers' certificates and names are always checked, and redirects lead only to other web addresses. An answer that
// is shorter than its length, or whose length cannot be read, fails.
#pragma once

#include <memory>

#include "platform/scene/AsyncOperation.h"
#include "platform/web/CertificateHandler.h"
#include "platform/web/HttpMessage.h"

namespace Orvid {

class HttpTransfer;

class WebRequest final : public AsyncOperation {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,  // No whole answer came, or the file cannot be read.
        ProtocolError,    // The answer has an error status.
    };

    static void Describe(Class<WebRequest>& type);

    // These throw for a text that is no absolute URL.
    explicit WebRequest(std::string url);
    static Ref<WebRequest> Get(std::string url);
    // The body goes as it is, with no content type.
    static Ref<WebRequest> Post(std::string url, std::string body);
    static Ref<WebRequest> PostForm(std::string url, const NamedTexts& fields);
    ~WebRequest() override;

    const std::string& Url() const { return url; }
    // Headers go out in the order in which they were first set. Throws for a name or value that would break its line.
    void SetRequestHeader(const std::string& name, const std::string& value);

    // A request is sent once. It completes in a later frame, and gives itself back to be awaited.
    Ref<WebRequest> Send();
    // Blocks until the request is done; needs no frames.
    void SendAndWait();
    // Ends an unfinished request at once, as a connection error.
    void Abort();
    // Aborts, and lets go of the answer and the certificate handler.
    void Dispose();

    Result GetResult() const { return result; }
    bool IsSuccess() const { return result == Result::Success; }
    // Empty unless it failed.
    const std::string& ErrorText() const { return response.error; }
    // The HTTP status: 200 for a file that was read, 0 without an answer.
    int ResponseCode() const { return response.status; }
    // How much of the body has come; 0 while its length is unknown.
    float Progress() const override;
    // The body, of an error answer too. Empty until done and after Dispose.
    Bytes Data() const { return data; }
    // The body without a byte-order mark.
    std::string Text() const;

    // In seconds, for the whole request; 0 and below mean no limit.
    int timeout = 0;
    // When set, the body goes to this file as it arrives, and Data() stays empty. The file appears whole, once the
    // request has succeeded, or not at all.
    std::string downloadFile;
    // The most bytes that an answer from a server may have in memory. A larger one fails the request, with a line in
    // the log. The package's own files are not held to it.
    static inline int64_t bodyLimit = int64_t{256} << 20;
    Ref<CertificateHandler> certificateHandler;

private:
    friend class PendingRequests;

    void Begin();
    void FinishIfAnswered();
    void Finish(HttpResponse answer);

    std::string url;
    HttpRequest message;
    bool isSent = false;
    std::shared_ptr<HttpTransfer> transfer;
    Result result = Result::InProgress;
    HttpResponse response;
    Bytes data;
};

}  // namespace Orvid
