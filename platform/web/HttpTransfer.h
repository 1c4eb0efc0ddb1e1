// One HTTP exchange on libcurl. The main thread makes it and watches it; the TransferThread carries it out.
#pragma once

#include <atomic>
#include <memory>

#include "platform/base/Files.h"
#include "platform/web/CertificateHandler.h"
#include "platform/web/Curl.h"
#include "platform/web/HttpMessage.h"

namespace Orvid {

class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, int timeoutSeconds, Ref<CertificateHandler> certificateHandler);

    float Progress() const { return progress.load(std::memory_order_relaxed); }
    bool IsDone() const { return isDone; }
    void WaitUntilDone() const { isDone.wait(false); }
    // Only when it is done.
    HttpResponse TakeResponse() { return std::move(response); }

    // For the TransferThread.
    CURL* Handle() const { return handle.get(); }
    void Finish(CURLcode outcome);

private:
    template <class T>
    void Set(CURLoption option, T value);
    void SetUpRoute(int timeoutSeconds);
    void SetUpTrust();
    void SetUpMessage();
    void AddHeaderLine(const std::string& line);

    void OnHeaderLine(std::string_view line);
    void ReadLength(std::string_view value);
    void OnBodyPiece(std::string_view piece);
    // An error when the answer is not whole; otherwise its body is put in place.
    void CheckBody();
    void CheckServer() const;
    std::string DescribeFailure(CURLcode outcome) const;

    // No exception may pass through libcurl: this one's text becomes the transfer's error.
    template <class Step>
    bool Attempt(Step step);
    template <void (HttpTransfer::*Receiver)(std::string_view)>
    static size_t Receive(char* bytes, size_t size, size_t count, void* self);
    static int OnConnected(void* self, char*, char*, int, int);

    HttpRequest request;
    Ref<CertificateHandler> certificateHandler;
    TrustStore trustStore = TrustStore::Current();
    HttpResponse response;
    std::string statusLine;
    // Of the answer whose head came last, as it announced them.
    std::optional<uint64_t> announcedLength;
    bool isChunked = false;
    uint64_t received = 0;
    bool isOverLimit = false;
    std::optional<FileUnderway> bodyFile;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<float> progress = 0;
    std::atomic<bool> isDone = false;

    std::unique_ptr<curl_slist, CurlListFree> headerLines;
    // Last, so that it goes before everything that it points to.
    std::unique_ptr<CURL, CurlEasyCleanup> handle{Curl::Get().easy_init()};
};

}  // namespace Orvid
