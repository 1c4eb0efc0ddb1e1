// A loader of texts and files over HTTP. Each operation is a task on the web looper: it sends its request at the end of
// the frame, and ends with one callback unless it is stopped or its URL is malformed. All but the raw POST try again
// after a failure.
#pragma once

#include "app/net/HttpHeaderData.h"
#include "app/net/QvHttpBase.h"

namespace Morvane {

class QvHttpWWW final : public QvHttpBase {
public:
    static void Describe(Class<QvHttpWWW>& type);

    void DoHttpGetUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpGetUrl onHttpGetUrl);
    // Posts the pairs of the URL's query as a form.
    void DoHttpPostUrl(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpPostUrl onHttpPostUrl);
    // With HttpNeedProgress it also reports QvWebRet::Loading in every frame.
    void DoHttpDownFile(const std::string& url, bool bFixTimestamp, QvHttpDelegate::OnHttpDownFile onHttpDownFile);
    // Gives the bytes of that range, also from a server that sends the whole file. Always adds the time stamp.
    void DoHttpDownStream(const std::string& url, int64_t offset, int64_t length, int timeout,
                          QvHttpDelegate::OnHttpDownStream onHttpDownStream);
    // Posts the content as it is, with these headers and no content type of its own.
    void DoHttpSignPost(const std::string& url, const std::string& content, HttpHeaderData* header,
                        QvHttpDelegate::OnHttpPostUrl onHttpPostUrl);

private:
    // What is delivered of a request: nothing but an error, or a text and bytes.
    struct Outcome {
        std::string error;
        std::string text;
        Bytes bytes;
    };

    // How the retrying operations differ.
    struct Operation {
        std::string url;
        bool bFixTimestamp;
        std::function<Ref<WebRequest>(const std::string& requestUrl)> makeRequest;
        // Of a request that succeeded.
        std::function<Outcome(const WebRequest&)> read;
        QvHttpDelegate::Report<Bytes> report;
        // When there is one, the request is looked at when each frame ends.
        std::function<void(float progress)> poll;
    };

    void FetchText(const std::string& url, bool bFixTimestamp, std::optional<NamedTexts> form,
                   QvHttpDelegate::Report<> report);
    static Outcome ReadRange(const WebRequest& request, int64_t offset, int64_t length);

    Task CoAttempt(Operation operation, std::string lastError = "", int retryCnt = 0);
    Task CoSignPost(std::string url, std::string content, Ref<HttpHeaderData> header,
                    QvHttpDelegate::OnHttpPostUrl report);
};

}  // namespace Morvane
