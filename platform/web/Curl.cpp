/*
 * Loads libcurl at run time and fills a table of its functions, which callers get from Curl::Get.
 * Load opens the library, looks up each function and then initialises libcurl globally; a failed
 * look-up throws before any table is handed out.
 */
#include "platform/web/Curl.h"

#include <dlfcn.h>

#include "platform/base/Error.h"

namespace Orvid {
namespace {

// The name with its ABI version, which is present without the development package.
constexpr const char* LibraryName = "libcurl.so.4";

template <class Function>
void Resolve(void* library, const char* name, Function& function) {
    void* found = dlsym(library, name);
    // A library too old for one of the functions is refused here rather than at its first use.
    if (!found) throw Error("the transfer library has no {}", name);
    // The type comes from the member, which takes it from curl.h; only the name is matched by
    // hand.
    function = reinterpret_cast<Function>(found);
}

Curl Load() {
    // Local, so that its own libraries stay out of the look-ups of everything loaded after it.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw Error("cannot load the transfer library: {}", dlerror());
    // Its pointers start out indeterminate, so each function member of Curl needs a line below.
    Curl curl;
    Resolve(library, "curl_global_init", curl.global_init);
    Resolve(library, "curl_easy_init", curl.easy_init);
    Resolve(library, "curl_easy_cleanup", curl.easy_cleanup);
    Resolve(library, "curl_easy_setopt", curl.easy_setopt);
    Resolve(library, "curl_easy_getinfo", curl.easy_getinfo);
    Resolve(library, "curl_easy_strerror", curl.easy_strerror);
    Resolve(library, "curl_easy_escape", curl.easy_escape);
    Resolve(library, "curl_easy_unescape", curl.easy_unescape);
    Resolve(library, "curl_free", curl.free);
    Resolve(library, "curl_slist_append", curl.slist_append);
    Resolve(library, "curl_slist_free_all", curl.slist_free_all);
    Resolve(library, "curl_multi_init", curl.multi_init);
    Resolve(library, "curl_multi_cleanup", curl.multi_cleanup);
    Resolve(library, "curl_multi_add_handle", curl.multi_add_handle);
    Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle);
    Resolve(library, "curl_multi_perform", curl.multi_perform);
    Resolve(library, "curl_multi_poll", curl.multi_poll);
    Resolve(library, "curl_multi_wakeup", curl.multi_wakeup);
    Resolve(library, "curl_multi_info_read", curl.multi_info_read);
    Resolve(library, "curl_url", curl.url);
    Resolve(library, "curl_url_cleanup", curl.url_cleanup);
    Resolve(library, "curl_url_set", curl.url_set);
    Resolve(library, "curl_url_get", curl.url_get);
    Resolve(library, "curl_url_strerror", curl.url_strerror);
    // Once for the run, before any handle is made; the library is never unloaded.
    curl.global_init(CURL_GLOBAL_DEFAULT);
    return curl;
}

}  // namespace

const Curl& Curl::Get() {
    // Initialised once even when threads race; if Load throws, the next call tries again.
    static const Curl curl = Load();
    return curl;
}

}  // namespace Orvid
