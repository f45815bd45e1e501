// Decoders of the rule table's cells. Every read stays inside its cell; a
// list's entry count is bounded by what the cell can hold.
#pragma once
#include <cstdint>
#include <vector>

#include "SoftRule.h"

// A u32 cell of exactly 4 bytes; anything else leaves *out unchanged.
void DecodeU32Cell(const uint8_t* cell, uint32_t size, uint32_t* out);
// Text up to the first NUL within the cell.
void DecodeNameCell(const uint8_t* cell, uint32_t size, std::string* out);

void DecodeRegCell(const uint8_t* cell, uint32_t size, std::vector<RegRule>& list);
void DecodeReg2Cell(const uint8_t* cell, uint32_t size, std::vector<RegRule>& list);
void DecodeLinkCell(const uint8_t* cell, uint32_t size, std::vector<LinkRule>& list);
void DecodeLink2Cell(const uint8_t* cell, uint32_t size, std::vector<LinkRule>& list);
