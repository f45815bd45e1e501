// The stand-in's script: what each navigation does (see WebStandIn.h).
#pragma once
#include <string>
#include <vector>

namespace webstandin {

struct Outcome {
    enum Kind { kLoad, kFail, kHold } kind = kLoad;
    std::wstring holdEvent;               // kHold: the event that releases the load
    std::vector<std::wstring> afterLoad;  // "notify:N:TEXT", "newwindow:ADDRESS"
};

class Script {
public:
    // Reads the file named by QL_WEBSTANDIN_SCRIPT; without one every
    // navigation loads.
    void LoadFromEnvironment();
    // Parses script text; unknown words are ignored.
    void Parse(const std::wstring& text);
    // The outcome of the next navigation (the last one repeats).
    Outcome Next();
    bool RefreshCompletes() const { return m_refreshCompletes; }

private:
    std::vector<Outcome> m_outcomes;
    size_t m_next = 0;
    bool m_refreshCompletes = false;
};

}  // namespace webstandin
