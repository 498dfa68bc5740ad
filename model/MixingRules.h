#pragma once
// The three mixing rules of a two-component mixture, applied to one real value.
#include <cstdint>

namespace vorn {

// Indexes every per-rule array of a mixture.
enum MixingRule : std::uint8_t { Lichtenecker = 0, Maxwell = 1, Bottcher = 2 };

constexpr int MixingRuleCount = 3;

// Rule name as written to the values file ("Bottcher" without umlaut).
const char* MixingRuleName(MixingRule rule);

// Permittivity part of the mixture of e1 (volume fraction v) in e2 by the rule,
// k the Lichtenecker exponent (AlmostEqual(k, 0): the logarithmic law), rounded
// down to ten decimals. Undefined results are NaN.
double MixValue(MixingRule rule, double e1, double e2, double v, double k);

}  // namespace vorn
