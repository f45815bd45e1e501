// Encodes SoftRule records into the cells of the rule table and writes the
// whole table. Portable C++, shared by the generator and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "NxfWriter.h"
#include "table/SoftRule.h"

// Builds one cell byte by byte; texts are stored as a u32 byte length and
// the bytes with their NUL.
class CellBuilder {
public:
    CellBuilder& U32(uint32_t v);
    CellBuilder& Text(const std::string& text);
    CellBuilder& Raw(const std::string& bytes);
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

std::string EncodeU32Cell(uint32_t v);
std::string EncodeNameCell(const std::string& name);
std::string EncodeRegCell(const std::vector<RegRule>& rules);
std::string EncodeReg2Cell(const std::vector<RegRule>& rules);
std::string EncodeLinkCell(const std::vector<LinkRule>& rules);
std::string EncodeLink2Cell(const std::vector<LinkRule>& rules);

// The eight columns in their usual order: ID NAME OSVER OSBIT REG LINK REG2 LINK2.
std::vector<std::u16string> RuleColumns();
// The cells of one rule in RuleColumns() order; list cells with nothing
// to say are left empty.
std::vector<std::string> EncodeRuleCells(const SoftRule& rule);

NxfImage WriteRuleTable(const std::vector<SoftRule>& rules);
