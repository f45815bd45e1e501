// Parser of the readable rule source (data/ZQBase.rules): one [id] block per
// program, "key = value" lines, list entries with '|'-separated fields.
// Texts stay as written (UTF-8); the generator converts them afterwards.
#pragma once
#include <string>
#include <vector>

#include "table/SoftRule.h"

struct RuleSourceResult {
    std::vector<SoftRule> rules;
    std::string error;  // "line N: what", empty on success
};

RuleSourceResult ParseRuleSource(const std::string& text);
