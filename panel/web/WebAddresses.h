// Addresses of the product's web pages: the four web tabs on the web-page
// server and the feedback forum. Both hosts are settings of the build
// (QL_WEB_PAGE_HOST, QL_FORUM_HOST); the defaults lie under the reserved
// ".invalid" domain, so a build nobody configured asks no real server.
#pragma once
#include <string>

// "https://" + the web-page host + the path ("/game.html" ...); "" for a
// null or empty path or one that does not start with "/".
std::wstring BuildWebPageAddress(const wchar_t* path);

// The page of a web tab (Data 2 to 5, the paths of the panel's page
// table); "" for any other tab.
std::wstring GetWebTabAddress(int tabData);

// "https://" + the forum host + "/forum-164-1.html".
std::wstring GetFeedbackForumAddress();
