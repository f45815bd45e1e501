/*
 * Decides for each menu row whether it is shown and enabled. Item rows are looked up by command id
 * in a table whose two columns hold a rule for the page and one for the folder window; blank menu
 * rows are decided in a switch. The item rules read only the facts passed in, so the host must
 * gather those first.
 */
#include "menus/MenuRowRules.h"

#include "desktop/DesktopShortcuts.h"
#include "menus/MenuCommands.h"

namespace {

MenuRowDecision AsDescribed() {
    return MenuRowDecision{};
}
// The -1 has no effect here, since a row that is not shown is skipped before its flag is read.
MenuRowDecision LeftOut() {
    return MenuRowDecision{false, -1};
}
MenuRowDecision ShownIf(bool shown) {
    return MenuRowDecision{shown, -1};
}
MenuRowDecision EnabledIf(bool enabled) {
    return MenuRowDecision{true, enabled ? 1 : 0};
}

typedef MenuRowDecision (*ItemRule)(const ItemMenuFacts&);

// A new item command needs a row here with a rule for both hosts; without one its menu row appears
// as the skin describes it.
struct ItemRow {
    int id;
    ItemRule page;
    ItemRule folderWindow;
};

MenuRowDecision Described(const ItemMenuFacts&) {
    return AsDescribed();
}
MenuRowDecision Never(const ItemMenuFacts&) {
    return LeftOut();
}
// A folder has nothing to start, so the row disappears; for other items it is greyed in edit mode.
MenuRowDecision StartOnPage(const ItemMenuFacts& f) {
    return f.isFolder ? LeftOut() : EnabledIf(!f.editMode);
}
MenuRowDecision StartInFolderWindow(const ItemMenuFacts& f) {
    return EnabledIf(!f.editMode);
}
MenuRowDecision Location(const ItemMenuFacts& f) {
    return ShownIf(f.hasPath && f.canOpenLocation);
}
MenuRowDecision NotFirst(const ItemMenuFacts& f) {
    return EnabledIf(f.index != 0);
}
// With 5 items the tile at index 4 has this row greyed. A single item has index 0 and last index
// 0, so both move rows are greyed.
MenuRowDecision NotLast(const ItemMenuFacts& f) {
    return EnabledIf(f.index != f.lastIndex);
}
MenuRowDecision NeedsPath(const ItemMenuFacts& f) {
    return f.hasPath ? AsDescribed() : LeftOut();
}
MenuRowDecision OrdinaryProgram(const ItemMenuFacts& f) {
    return ShownIf(f.hasPath && f.ordinaryProgram);
}
// A folder can be deleted only when empty: a childCount of 3 greys the row, 0 enables it.
MenuRowDecision Delete(const ItemMenuFacts& f) {
    return EnabledIf(!(f.isFolder && f.childCount != 0));
}

const ItemRow kItemRows[] = {
    {kItemCmdRun, &StartOnPage, &StartInFolderWindow},
    {kItemCmdOpenLocation, &Location, &Location},
    {kItemCmdMoveFirst, &NotFirst, &NotFirst},
    {kItemCmdMoveLast, &NotLast, &NotLast},
    {kItemCmdRename, &Described, &Described},
    {kItemCmdDesktopShortcut, &NeedsPath, &NeedsPath},
    {kItemCmdAction, &OrdinaryProgram, &OrdinaryProgram},
    {kItemCmdDelete, &Delete, &Delete},
    {kItemCmdMoveOut, &Never, &Described},
};

}  // namespace

MenuRowDecision DecideItemMenuRow(MenuHost host, int id, const ItemMenuFacts& facts) {
    for (const ItemRow& row : kItemRows) {
        if (row.id != id) continue;
        return host == MenuHost::kPage ? row.page(facts) : row.folderWindow(facts);
    }
    // An id the table does not know keeps its row and its flag from the description, in both
    // hosts.
    return AsDescribed();
}

MenuRowDecision DecideBlankMenuRow(MenuHost host, int id, const BlankMenuFacts& facts) {
    const bool page = host == MenuHost::kPage;
    switch (id) {
        case kBlankCmdEditMode:
            // Greyed once edit mode is on, in both hosts.
            return EnabledIf(!facts.editMode);
        case kBlankCmdAddApp:
        case kBlankCmdMessageCentre:
            return page ? AsDescribed() : LeftOut();
        case kBlankCmdImport:
            return page ? EnabledIf(HasDesktopShortcuts() != FALSE) : LeftOut();
        default:
            // Rows of no command: the page keeps them as the skin has them.
            return page ? AsDescribed() : LeftOut();
    }
}
