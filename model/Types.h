#pragma once
// Small shared enumerations of the model (MixingRule: MixingRules.h,
// MaterialParameters: Material.h).
#include <cstdint>

namespace vorn {

// Direction of an axis.
enum Orientation : std::uint8_t { Horizontal = 0, Vertical = 1 };

// Scale of an axis and frequency sweep of a line. A sweep of value 0 (NoSweep)
// keeps the stored x values; no axis carries it.
enum ScaleType : std::uint8_t { NoSweep = 0, Linear = 1, Logarithmic = 2 };

// The part of the permittivity a curve shows.
enum Quantity : std::uint8_t { Epsilon1 = 0, Epsilon2 = 1 };

}  // namespace vorn
