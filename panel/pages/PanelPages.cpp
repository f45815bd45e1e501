/*
 * Keeps a table from page kind to creator function and makes pages through it. A kind's creator
 * has to be registered before CreatePanelPage is asked for that kind.
 */
#include "pages/PanelPages.h"

#include <map>

namespace {

std::map<int, PanelPageCreator>& Creators() {
    static std::map<int, PanelPageCreator> creators;
    return creators;
}

}  // namespace

bool IsPanelPageKind(int data) {
    // Relies on the enum values being consecutive; SetPanelPageCreator refuses a kind outside this
    // range.
    return data >= kPanelPageApp && data <= kPanelPageSuggest;
}

const wchar_t* GetPanelPageAddress(int data) {
    switch (data) {
        case kPanelPageGames:
            return L"/game.html";
        case kPanelPageVideo:
            return L"/video.html";
        case kPanelPageNews:
            return L"/news.html";
        case kPanelPageSuggest:
            return L"/suggest.html";
        default:
            return nullptr;
    }
}

void SetPanelPageCreator(int data, PanelPageCreator creator) {
    if (!IsPanelPageKind(data)) return;
    if (creator)
        Creators()[data] = creator;
    else
        Creators().erase(data);
}

PanelPageCreator GetPanelPageCreator(int data) {
    // Uses find rather than operator[], so asking for an unregistered kind adds no null entry.
    std::map<int, PanelPageCreator>::const_iterator found = Creators().find(data);
    return found == Creators().end() ? nullptr : found->second;
}

CXFrame* CreatePanelPage(int data) {
    PanelPageCreator creator = GetPanelPageCreator(data);
    return creator ? creator(data) : nullptr;
}
