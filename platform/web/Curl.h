// The transfer library's functions, loaded when the first transfer or URL needs them. The library brings some forty
// libraries of its own: a start that makes no request neither waits for them nor makes every later symbol look-up,
// the graphics driver's included, pass through them.
#pragma once

#include <curl/curl.h>

namespace Orvid {

struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_escape) easy_escape;
    decltype(&curl_easy_unescape) easy_unescape;
    decltype(&curl_free) free;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_strerror) url_strerror;

    // Loads the library on the first call, from any thread. Throws when it cannot be loaded.
    static const Curl& Get();
};

// For unique_ptr: frees what the library made, with the library's own function.
struct CurlEasyCleanup {
    void operator()(CURL* handle) const { Curl::Get().easy_cleanup(handle); }
};
struct CurlMultiCleanup {
    void operator()(CURLM* multi) const { Curl::Get().multi_cleanup(multi); }
};
struct CurlListFree {
    void operator()(curl_slist* list) const { Curl::Get().slist_free_all(list); }
};
struct CurlUrlCleanup {
    void operator()(CURLU* url) const { Curl::Get().url_cleanup(url); }
};
struct CurlFree {
    void operator()(char* text) const { Curl::Get().free(text); }
};

}  // namespace Orvid
