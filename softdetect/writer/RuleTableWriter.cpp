/*
 * Encodes each rule into eight cells and lets NxfWriter place them in rows. The order of fields in
 * every encoder is the order in which the decoders in RuleCells.cpp read them, so both sides have
 * to change together. Second-half cells repeat the entry count of the first half, because the
 * reader joins the halves by position.
 */
#include "RuleTableWriter.h"

CellBuilder& CellBuilder::U32(uint32_t v) {
    PutU32(bytes_, v);
    return *this;
}

CellBuilder& CellBuilder::Text(const std::string& text) {
    // The length includes the NUL: "AB" is stored as length 3 and three bytes, and an empty text
    // as length 1 and one byte. The reader stops at the NUL, so it does not end up in the text.
    PutU32(bytes_, uint32_t(text.size() + 1));
    bytes_ += text;
    bytes_.push_back('\0');
    return *this;
}

CellBuilder& CellBuilder::Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
}

std::string EncodeU32Cell(uint32_t v) {
    return CellBuilder().U32(v).Bytes();
}

// Has no length prefix, because the cell's own size bounds the text. An empty name still gives a
// cell of one byte.
std::string EncodeNameCell(const std::string& name) {
    return name + std::string(1, '\0');
}

std::string EncodeRegCell(const std::vector<RegRule>& rules) {
    if (rules.empty()) return {};
    CellBuilder c;
    c.U32(uint32_t(rules.size()));
    for (const auto& r : rules) {
        c.U32(r.rootKey).Text(r.subKey).Text(r.valueName).Text(r.iconFile);
        c.U32(r.iconIndex).Text(r.mainFile).Text(r.arguments);
    }
    return c.Bytes();
}

// Tells whether a rule has any second-half data at all, including a version root key without
// texts.
static bool HasReg2(const RegRule& r) {
    return !r.requiredFile.empty() || r.versionRootKey || !r.versionSubKey.empty() ||
           !r.versionValueName.empty();
}

std::string EncodeReg2Cell(const std::vector<RegRule>& rules) {
    bool any = false;
    for (const auto& r : rules) any = any || HasReg2(r);
    // The whole cell is left out only if no rule has a second half.
    if (!any) return {};
    CellBuilder c;
    c.U32(uint32_t(rules.size()));
    // Rules without a second half are written as blank entries of 5 + 4 + 5 + 5 = 19 bytes. If
    // only the third of three rules has one, the two blanks keep it at index 2.
    for (const auto& r : rules)
        c.Text(r.requiredFile).U32(r.versionRootKey).Text(r.versionSubKey).Text(r.versionValueName);
    return c.Bytes();
}

std::string EncodeLinkCell(const std::vector<LinkRule>& rules) {
    if (rules.empty()) return {};
    CellBuilder c;
    c.U32(uint32_t(rules.size()));
    for (const auto& r : rules) {
        c.Text(r.linkPath).Text(r.iconFile).U32(r.iconIndex).Text(r.exeName).Text(r.arguments);
    }
    return c.Bytes();
}

static bool HasLink2(const LinkRule& r) {
    return !r.extra1.empty() || r.extra2 || !r.extra3.empty() || !r.extra4.empty();
}

std::string EncodeLink2Cell(const std::vector<LinkRule>& rules) {
    bool any = false;
    for (const auto& r : rules) any = any || HasLink2(r);
    if (!any) return {};
    CellBuilder c;
    c.U32(uint32_t(rules.size()));
    for (const auto& r : rules) c.Text(r.extra1).U32(r.extra2).Text(r.extra3).Text(r.extra4);
    return c.Bytes();
}

// EncodeRuleCells lists its cells in this same order, and AddRow pairs them with the columns by
// position alone. A column added or moved here must be added or moved there too.
std::vector<std::u16string> RuleColumns() {
    using namespace rulecol;
    return {kId, kName, kOsVer, kOsBit, kReg, kLink, kReg2, kLink2};
}

std::vector<std::string> EncodeRuleCells(const SoftRule& rule) {
    return {EncodeU32Cell(rule.id),        EncodeNameCell(rule.name),
            EncodeU32Cell(rule.osVer),     EncodeU32Cell(rule.osBit),
            EncodeRegCell(rule.regRules),  EncodeLinkCell(rule.linkRules),
            EncodeReg2Cell(rule.regRules), EncodeLink2Cell(rule.linkRules)};
}

NxfImage WriteRuleTable(const std::vector<SoftRule>& rules) {
    NxfWriter w(RuleColumns());
    // AddRow throws for a rule whose cells do not fit into one row, and no image is returned then.
    for (const auto& r : rules) w.AddRow(EncodeRuleCells(r));
    return w.Build();
}
