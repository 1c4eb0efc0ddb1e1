// A loader's settings, and the tools around requests: time stamps, local files, and the cache files of downloads that
// the scripts fetch in fragments.
#pragma once

#include "app/net/QvHttpDelegate.h"
#include "platform/scene/Task.h"
#include "platform/web/WebRequest.h"

namespace Morvane {

class QvHttpBase : public Entity {
public:
    static void Describe(Class<QvHttpBase>& type);

    // Gives an HTTPS request a QvCertificateHandler, when IsCustomCertificate is on.
    static void CheckCustomCertificate(WebRequest* webReq);
    // Nothing happens without a web manager.
    static void StartWebCoroutine(Task routine);
    // Appends the time-stamp field, unless its name occurs anywhere in the URL.
    static std::string FixUrlTimestamp(const std::string& url);

    // These read a location inside the Android package, any other URL, or a plain path. The first one blocks; the
    // second gives a task for the caller to start.
    static void WWWLoadFile(std::string url, QvHttpDelegate::OnWWWLoadFile csFunc);
    static Task WWWLoadFileAsync(std::string url, QvHttpDelegate::OnWWWLoadFile csFunc);

    // Nothing for no fragments, and the fragment itself for one.
    static Bytes MergeHttpStreamFrag(const Array<Bytes>& fragments);
    // Appends the fragments, to an emptied file when writeCnt is 0, and counts the write. A failure throws, and leaves
    // no part of them in the file.
    static void SaveHttpCacheFile(const std::string& cacheFilePath, const Array<Bytes>& fragments, int& writeCnt);
    static std::string UrlToCacheFilePath(const std::string& url);

    // All times are in seconds.
    int HttpRequestTimeout = 3;
    int HttpDownFileTimeout = 30;
    int HttpRetryCountMax = 2;  // The number of attempts, the first one too.
    float HttpRetryDelayTime = 1;
    bool HttpNeedProgress = false;
    static inline int WWWDownFileTimeout = 30;
    static inline std::string HttpFixTimestampField = "ots=";
    static inline bool IsCustomCertificate = false;

    // For the scripts' own use.
    int HttpConnectTimeout = 3;
    int HttpStreamFragSize = 1 << 20;
    static inline int UpdateStreamHeadTimeout = 2, UpdateStreamIndexTimeout = 5, UpdateStreamBlockTimeout = 60;

protected:
    // What every request gets before it is sent.
    static Ref<WebRequest> Prepare(Ref<WebRequest> request, int timeout);
    // The pairs of the query, as they stand. A value ends at a second '='.
    static NamedTexts UrlToWWWForm(std::string_view url);
};

}  // namespace Morvane
