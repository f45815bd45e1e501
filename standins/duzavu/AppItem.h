// An item of the app list as the program holds it: a program or a folder
// (a folder also answers IAppFolder). It keeps its record and the store
// alive, so it stays safe to call after the item was removed.
#pragma once

#include <memory>

#include "AppStore.h"
#include "contracts/AppManager.h"
#include "ovc/OVCObject.h"

class CAppItem final : public ovc::OVCObjectMulti<CAppItem, ovc::PlainCount, IAppItem, IAppFolder> {
    OVC_DECLARE_RUNTIME_CLASS(CAppItem)
public:
    CAppItem(std::shared_ptr<AppStore> store, AppRecordPtr record);

    static bool AnswersId(const GUID& id);
    static IOVCInterface* CreateForId(const GUID&) { return nullptr; }
    void* InterfaceFor(const GUID& id);

    // Hands out a new item (one reference for the caller) through out.
    static BOOL Give(const std::shared_ptr<AppStore>& store, const AppRecordPtr& record,
                     IAppItem** out);

    // IAppItem
    DWORD GetId() override;
    const wchar_t* GetName() override;
    int Reserved9() override { return 0; }
    HANDLE GetIcon(BOOL* isBitmap, int size) override;
    int GetKind() override;
    int Reserved12() override { return 0; }
    BOOL SetName(const wchar_t* name) override;
    int Reserved14() override { return 0; }
    const wchar_t* GetPath() override;
    const wchar_t* GetArguments() override;
    int Reserved17() override { return 0; }
    BOOL Run() override;
    BOOL DoAction() override;

    // IAppFolder
    int GetCount() override;
    BOOL GetChildAt(int index, IAppItem** out) override;
    BOOL GetChildById(DWORD id, IAppItem** out) override;
    BOOL MoveChild(DWORD id, int index) override;

private:
    BOOL Launch(const wchar_t* verb);

    std::shared_ptr<AppStore> m_store;
    AppRecordPtr m_record;
};
