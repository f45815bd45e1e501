/*
 * Loads the rule table and decodes every indexed row into a SoftRule at the same position, so a
 * row index is valid for both. Columns are looked up by name, which leaves their order in the file
 * free. FindRow then searches by id through a map that each Load empties.
 */
#include "SoftRuleTable.h"

#include <new>

#include "RuleCells.h"

BOOL CSoftRuleTable::Load(const wchar_t* path) {
    rules_.clear();
    idToRow_.clear();
    if (!table_.Load(path)) return FALSE;
    const int colId = table_.FindColumn(L"ID");
    const int colName = table_.FindColumn(L"NAME");
    const int colOsVer = table_.FindColumn(L"OSVER");
    const int colOsBit = table_.FindColumn(L"OSBIT");
    const int colReg = table_.FindColumn(L"REG");
    const int colLink = table_.FindColumn(L"LINK");
    const int colReg2 = table_.FindColumn(L"REG2");
    const int colLink2 = table_.FindColumn(L"LINK2");
    try {
        rules_.resize(table_.GetRowCount());
        for (size_t row = 0; row < rules_.size(); ++row) {
            SoftRule& r = rules_[row];
            // A missing column (-1) or a bad cell yields false, and the field keeps its default.
            // One damaged cell thus does not reject the row or the table.
            auto cell = [&](int column, const uint8_t** data, uint32_t* size) {
                *data = nullptr;
                *size = 0;
                return column >= 0 &&
                       table_.GetCell(row, size_t(column), data, size) == CNxfTable::kCellOk;
            };
            const uint8_t* d;
            uint32_t n;
            if (cell(colId, &d, &n)) DecodeU32Cell(d, n, &r.id);
            if (cell(colName, &d, &n)) DecodeNameCell(d, n, &r.name);
            if (cell(colOsVer, &d, &n)) DecodeU32Cell(d, n, &r.osVer);
            if (cell(colOsBit, &d, &n)) DecodeU32Cell(d, n, &r.osBit);
            if (cell(colReg, &d, &n)) DecodeRegCell(d, n, r.regRules);
            if (cell(colLink, &d, &n)) DecodeLinkCell(d, n, r.linkRules);
            // Must come after REG, because the second half is merged into the list by position and
            // REG should set its length. The same holds for LINK2 after LINK.
            if (cell(colReg2, &d, &n)) DecodeReg2Cell(d, n, r.regRules);
            if (cell(colLink2, &d, &n)) DecodeLink2Cell(d, n, r.linkRules);
        }
    } catch (const std::bad_alloc&) {
        rules_.clear();
        table_.Clear();
        return FALSE;
    }
    return TRUE;
}

int CSoftRuleTable::FindRow(uint32_t id) {
    // The map is built on the first lookup after a Load, which is why this method is not const.
    // emplace leaves an existing key alone, so the first row wins when an id repeats.
    if (idToRow_.empty() && !rules_.empty()) {
        for (size_t i = 0; i < rules_.size(); ++i) idToRow_.emplace(rules_[i].id, int(i));
    }
    auto it = idToRow_.find(id);
    return it == idToRow_.end() ? -1 : it->second;
}
