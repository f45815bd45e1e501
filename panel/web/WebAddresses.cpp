#include "web/WebAddresses.h"

#include "pages/PanelPages.h"

// The build passes both hosts (panel/CMakeLists.txt checks their form).
#ifndef QL_WEB_PAGE_HOST
#define QL_WEB_PAGE_HOST "pages.quenlow.invalid"
#endif
#ifndef QL_FORUM_HOST
#define QL_FORUM_HOST "forum.quenlow.invalid"
#endif

#define QL_WIDEN2(x) L##x
#define QL_WIDEN(x) QL_WIDEN2(x)

namespace {

std::wstring HttpsAddress(const wchar_t* host, const wchar_t* path) {
    if (!path || path[0] != L'/') return std::wstring();
    return std::wstring(L"https://") + host + path;
}

}  // namespace

std::wstring BuildWebPageAddress(const wchar_t* path) {
    return HttpsAddress(QL_WIDEN(QL_WEB_PAGE_HOST), path);
}

std::wstring GetWebTabAddress(int tabData) {
    return BuildWebPageAddress(GetPanelPageAddress(tabData));
}

std::wstring GetFeedbackForumAddress() {
    return HttpsAddress(QL_WIDEN(QL_FORUM_HOST), L"/forum-164-1.html");
}
