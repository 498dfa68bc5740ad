#pragma once
// Number texts of the cursor read-out. Need no window.
#include <string>

// The integer part of 100 * v (toward zero) times 0.01 by FloatToStr; a value too
// large for that form by FloatToStr itself; an undefined value gives "".
std::string TwoDecimalText(double v);
// "%.2e" (regional separator) from 1e6 up, otherwise TwoDecimalText.
std::string ReadoutText(double v);
