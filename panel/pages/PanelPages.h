// The panel's tab pages, by the "Data" value of their tab: 1 the app page,
// 2 to 5 the web pages. A page is made by the creator registered for its
// kind; the app page and the web pages register theirs when they exist, so
// until then the tab of a kind without creator shows its empty container.
#pragma once

class CXFrame;

enum PanelPageKind {
    kPanelPageApp = 1,
    kPanelPageGames = 2,
    kPanelPageVideo = 3,
    kPanelPageNews = 4,
    kPanelPageSuggest = 5,
};

// True for the kinds 1 to 5.
bool IsPanelPageKind(int data);
// The path of a web kind on the web-page server ("/game.html" ...), null for
// the app page and unknown kinds.
const wchar_t* GetPanelPageAddress(int data);

// Makes a new page of the kind with one reference for the caller, or null.
typedef CXFrame* (*PanelPageCreator)(int data);
// The creator of a kind (null removes it); unknown kinds are ignored.
void SetPanelPageCreator(int data, PanelPageCreator creator);
PanelPageCreator GetPanelPageCreator(int data);
// A new page of the kind (one reference for the caller), or null when the
// kind has no creator or it made none.
CXFrame* CreatePanelPage(int data);
