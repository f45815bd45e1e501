// The process manager: lists the user's programs that may be closed, keeps
// their marks, reports the memory load and accelerates; one shared instance.
#pragma once

#include <memory>
#include <string>

#include "ProcessState.h"
#include "ReportWindow.h"
#include "contracts/ProcessManager.h"
#include "ovc/OVCObject.h"

class CProcessManager final : public ovc::OVCObject<CProcessManager, IProcessManager>,
                              private ReportWindow::Sink {
    OVC_DECLARE_RUNTIME_CLASS(CProcessManager)
public:
    CProcessManager();

    static bool AnswersId(const GUID& id) { return IsEqualGUID(id, CLSID_ProcessManager) != 0; }

    BOOL RegisterHandler(IProcMgrEventHandler* handler) override;
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    BOOL Start() override;
    BOOL Refresh() override;
    unsigned int GetCount() override;
    int GetItem(unsigned int index, IProcessItem** out) override;
    int Reserved14() override { return 0; }
    BOOL SetMarked(int index, BOOL marked) override;
    BOOL IsMarked(int index) override;
    BOOL GetClearMem() override;
    BOOL SetClearMem(BOOL clearMem) override;
    BOOL Accelerate() override;
    unsigned long long GetMemoryBytes() override;
    double GetUsagePercent() override;
    BOOL OnListClosed() override;

private:
    enum Report : UINT { kUsageChanged = 1, kListReady = 2 };

    void Deliver(UINT code, WPARAM wParam, LPARAM lParam) override;
    bool Report(UINT code);
    // "list: <index> <name>, ..." of the programs listed, when it differs
    // from the last such line.
    void LogListWhenChanged();

    std::shared_ptr<ProcessState> m_state;
    IProcMgrEventHandler* m_handler = nullptr;
    ReportWindow m_reports;
    std::wstring m_loggedList;
};
