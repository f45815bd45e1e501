// The contracts' slot order is fixed: the program and the component library
// are built apart and meet only through these tables.
#include <gtest/gtest.h>

#include "common/SlotOf.h"
#include "contracts/AppManager.h"
#include "contracts/ProcessManager.h"

namespace {

// Stops at the first difference only in the report: the check goes on with the next slot and
// prints the member's name. With 8-byte pointers, slot 7 is held as 1 + 7 * 8 = 57, and SlotOf
// turns that back into (57 - 1) / 8 = 7.
#define EXPECT_SLOT(slot, member) EXPECT_EQ(slot, SlotOf(&member)) << #member

TEST(ContractSlots, AppManagerInterfaces) {
    // Slots count from 0, so seven virtuals come before this one. Numbers left out, such as 11 and
    // 14, are not checked by name, but a method added or removed there still shifts the later ones
    // and fails the test.
    EXPECT_SLOT(7, IAppManager::RegisterHandler);
    EXPECT_SLOT(10, IAppManager::Start);
    EXPECT_SLOT(12, IAppManager::GetCount);
    EXPECT_SLOT(13, IAppManager::GetIds);
    EXPECT_SLOT(15, IAppManager::GetItem);
    EXPECT_SLOT(16, IAppManager::AddPath);
    EXPECT_SLOT(17, IAppManager::AddFile);
    EXPECT_SLOT(18, IAppManager::RemoveItem);
    EXPECT_SLOT(19, IAppManager::MoveItem);
    EXPECT_SLOT(20, IAppManager::Save);
    EXPECT_SLOT(21, IAppManager::GetAutoSort);
    EXPECT_SLOT(22, IAppManager::SetAutoSort);

    EXPECT_SLOT(7, IAppItem::GetId);
    EXPECT_SLOT(8, IAppItem::GetName);
    EXPECT_SLOT(10, IAppItem::GetIcon);
    EXPECT_SLOT(11, IAppItem::GetKind);
    EXPECT_SLOT(13, IAppItem::SetName);
    EXPECT_SLOT(15, IAppItem::GetPath);
    EXPECT_SLOT(16, IAppItem::GetArguments);
    EXPECT_SLOT(18, IAppItem::Run);
    EXPECT_SLOT(19, IAppItem::DoAction);

    // Folders are reached through tables of their own, so these numbers start again at 7.
    EXPECT_SLOT(7, IAppFolder::GetCount);
    EXPECT_SLOT(8, IAppFolder::GetChildAt);
    EXPECT_SLOT(9, IAppFolder::GetChildById);
    EXPECT_SLOT(10, IAppFolder::MoveChild);

    EXPECT_SLOT(7, IAppFolderManager::CreateFolder);
    EXPECT_SLOT(8, IAppFolderManager::AddToFolder);
    EXPECT_SLOT(9, IAppFolderManager::RemoveFromFolder);

    // The handler's callbacks start at slot 0 with nothing before them. A virtual destructor
    // declared first would push them all down, so a new callback can only go at the end.
    EXPECT_SLOT(0, IAppMgrEventHandler::OnDataInited);
    EXPECT_SLOT(1, IAppMgrEventHandler::OnDataLoaded);
    EXPECT_SLOT(2, IAppMgrEventHandler::OnItemChanged);
    EXPECT_SLOT(3, IAppMgrEventHandler::OnItemRemoved);
    EXPECT_SLOT(4, IAppMgrEventHandler::OnUpdateApp);
    EXPECT_SLOT(5, IAppMgrEventHandler::OnItemProgress);
    EXPECT_SLOT(6, IAppMgrEventHandler::OnItemFailed);
}

TEST(ContractSlots, ProcessManagerInterfaces) {
    EXPECT_SLOT(7, IProcessManager::RegisterHandler);
    EXPECT_SLOT(10, IProcessManager::Start);
    EXPECT_SLOT(11, IProcessManager::Refresh);
    EXPECT_SLOT(12, IProcessManager::GetCount);
    EXPECT_SLOT(13, IProcessManager::GetItem);
    EXPECT_SLOT(15, IProcessManager::SetMarked);
    EXPECT_SLOT(16, IProcessManager::IsMarked);
    EXPECT_SLOT(17, IProcessManager::GetClearMem);
    EXPECT_SLOT(18, IProcessManager::SetClearMem);
    EXPECT_SLOT(19, IProcessManager::Accelerate);
    EXPECT_SLOT(20, IProcessManager::GetMemoryBytes);
    EXPECT_SLOT(21, IProcessManager::GetUsagePercent);
    EXPECT_SLOT(22, IProcessManager::OnListClosed);

    // Slot 8 is passed over here, yet GetName at 9 still depends on it being filled.
    EXPECT_SLOT(7, IProcessItem::GetIndex);
    EXPECT_SLOT(9, IProcessItem::GetName);
    EXPECT_SLOT(10, IProcessItem::GetIcon);
    EXPECT_SLOT(11, IProcessItem::IsMarked);

    EXPECT_SLOT(0, IProcMgrEventHandler::OnUsageChanged);
    EXPECT_SLOT(1, IProcMgrEventHandler::OnListReady);
}

}  // namespace
