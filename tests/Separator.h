#pragma once
// Expected texts that hold a decimal separator, written out for a point and for
// a comma locale; a test takes the one of the locale it runs under.
#include <clocale>
#include <string>

struct PointComma {
    const char* point;
    const char* comma;
    PointComma(const char* p, const char* c) : point(p), comma(c) {}
    // A text without a separator reads the same in both.
    PointComma(const char* both) : point(both), comma(both) {}  // NOLINT: implicit on purpose
};

// Whether LC_NUMERIC, as the test command or the test itself set it, has a decimal comma.
inline bool CommaLocale() { return *std::localeconv()->decimal_point == ','; }

inline std::string Local(const PointComma& t) { return CommaLocale() ? t.comma : t.point; }
