// CSoftDetector: the singleton software detector of ZQBase.
#pragma once
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "notify/MessageCallbackSink.h"
#include "ovc/OVCObject.h"
#include "softdetect/ISoftDetector.h"
#include "table/SoftRuleTable.h"

class CSoftInfo;

// What a matching rule found for the record of its program.
struct FoundSoft {
    std::wstring mainPath;
    std::wstring arguments;
    std::wstring iconPath;
    int iconIndex = 0;
    std::wstring requiredPath;
    std::wstring version;
};

// Counts are interlocked like those of its results; the worker thread runs
// only a full detection and posts one message back.
class CSoftDetector final
    : public ovc::OVCObject<CSoftDetector, ISoftDetector2, ovc::InterlockedCount> {
    OVC_DECLARE_RUNTIME_CLASS(CSoftDetector)

public:
    static bool AnswersId(const GUID& id) {
        return ovc::IdIn(id, {&IID_ISoftDetector, &IID_ISoftDetector2});
    }

    int AddObserver(ISoftDetectorObserver* observer) override;
    int RemoveObserver(ISoftDetectorObserver* observer) override;
    int Detect() override;
    int DetectAsync() override;
    int IsDetectFinished() override;
    int GetSoftCount() override;
    int GetSoft(int index, ISoftInfo** out) override;
    int IsSoftInstalled(uint32_t id) override;
    int FindSoft(uint32_t id, ISoftInfo** out) override;
    int GetSoftInfoByID(uint32_t id, ISoftInfo** out) override;

    static constexpr UINT kDetectDoneMessage = 0x6600;
    static constexpr WPARAM kDetectDoneParam = 16;

private:
    friend class ovc::OVCObjectMulti<CSoftDetector, ovc::InterlockedCount, ISoftDetector2>;
    // Built on the creating thread, which owns the sink window.
    CSoftDetector();
    ~CSoftDetector() override;

    class CLock {
    public:
        explicit CLock(CRITICAL_SECTION& cs) : cs_(cs) { EnterCriticalSection(&cs_); }
        ~CLock() { LeaveCriticalSection(&cs_); }
        CLock(const CLock&) = delete;
        CLock& operator=(const CLock&) = delete;

    private:
        CRITICAL_SECTION& cs_;
    };

    BOOL LoadRules();
    BOOL DetectAll();
    void ClearResults();
    bool WorkerRunning() const;
    void WaitForWorker();
    static DWORD WINAPI DetectThreadProc(void* param);
    int OnDetectDone(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The last Release (also through ForceRelease or OVCReleaseDLLImpl) from
    // an observer being told only marks the detector; the notification
    // destroys it once every observer has been called.
    void* DeletingDestructor(unsigned int flags) override;

    // Detection rules.
    BOOL DetectRow(size_t row);
    bool MatchLinkRule(const LinkRule& rule, FoundSoft* found);
    BOOL ResolveRuleLink(const std::string& linkPath, std::wstring* target, std::wstring* arguments,
                         std::wstring* iconPath, int* iconIndex);
    void RefreshLinkFolders();
    void AddDetectedSoft(uint32_t id, const std::wstring& name, const std::wstring& mainPath,
                         const std::wstring& arguments, const std::wstring& iconPath, int iconIndex,
                         const std::wstring& version, uint32_t osVer, uint32_t osBit);

    CSoftRuleTable m_rules;
    CMessageCallbackSink<CSoftDetector> m_sink;
    int m_rulesLoaded = 0;
    int m_rescanLinks = 1;
    volatile LONG m_finished = 0;
    std::set<ISoftDetectorObserver*> m_observers;
    // Results and detected ids are written by the worker and read by the
    // client's thread: guarded by m_lock.
    CRITICAL_SECTION m_lock;
    std::vector<CSoftInfo*> m_results;
    std::set<uint32_t> m_detectedIds;
    std::map<int, std::set<std::string>> m_linkFolders;
    HANDLE m_worker = nullptr;
    // Which worker posted the last completion and which completion the
    // observers have heard of: a completion is announced once, and not at
    // all when a newer worker already runs (it announces its own).
    LONG m_workerSeq = 0;
    volatile LONG m_postedSeq = 0;
    LONG m_notifiedSeq = 0;
    // Observer notification in progress on the creating thread, and a
    // destruction that waits for its end.
    int m_notifying = 0;
    bool m_destroyPending = false;
};
