// The detector's rule table: a CNxfTable whose rows are decoded into
// SoftRule records, with a lookup by program id.
#pragma once
#include <windows.h>

#include <map>
#include <vector>

#include "NxfTable.h"
#include "SoftRule.h"

class CSoftRuleTable {
public:
    BOOL Load(const wchar_t* path);
    // Row index of the first row with this id, -1 when there is none.
    int FindRow(uint32_t id);

    size_t GetRuleCount() const { return rules_.size(); }
    const SoftRule& GetRule(size_t row) const { return rules_[row]; }

private:
    CNxfTable table_;
    std::vector<SoftRule> rules_;
    std::map<uint32_t, int> idToRow_;
};
