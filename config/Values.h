#pragma once
// Value marks shared by the computations and the small numeric helpers.

// An unset range has minimum LargestValue and maximum LowestValue, so the first
// real value replaces both. Constant-initialised: valid in any static initialiser.
extern double LargestValue;  // the largest finite double
extern double LowestValue;   // its negative

inline constexpr double NoValue = -1e100;            // look-up or mapping without a value
inline constexpr double SkipValue = -1e200;          // a point that drawing skips
inline constexpr double EqualityTolerance = 1e-10;   // absolute tolerance of AlmostEqual

// Sets LargestValue and LowestValue (they already hold these values from the
// start; calling it again changes nothing).
void InitValueLimits() noexcept;

// All three are negated greater-than tests: a NaN argument counts as a match.
bool IsSkipValue(double x) noexcept;
bool IsNoValue(double x) noexcept;
bool AlmostEqual(double a, double b) noexcept;

// Rounds x down (toward minus infinity) to n decimal places, in place.
void FloorToDecimals(double& x, int n) noexcept;
