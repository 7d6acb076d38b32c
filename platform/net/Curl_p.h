#pragma once

#include <curl/curl.h>

// What this folder's libcurl clients share: the library's one-time start and owners for its
// handles.

inline void InitCurlOnce()
{
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)code;
}

struct CurlCleanup {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct ListCleanup {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
