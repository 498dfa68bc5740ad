#include "toolkit/core/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Each test starts in the classic locale, whatever the run's, and may switch to
// a comma; the run's locale comes back afterwards.
class NumericLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
    }
    void UseCommaLocale()
    {
        if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"))
            GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

using FloatToStrTest = NumericLocale;
using StrToFloatTest = NumericLocale;
using FormatFloatCTest = NumericLocale;

// Serves both directions: the text expected for a value, and the value expected from a text.
struct FloatCase {
    double value;
    const char* text;
};

TEST_F(FloatToStrTest, GeneralFormatWithRegionalSeparator)
{
    UseCommaLocale();
    // At most 15 significant digits are written and trailing zeros dropped, so 0.1 + 0.2 gives
    // "0,3". The exponent form starts at 1E15 and below 0.0001: 0.0001 is still written out,
    // 0.00009999 becomes "9,999E-5". Negative zero loses its sign.
    const FloatCase cases[] = {
        {0.01, "0,01"},
        {5e-5, "5E-5"},
        {1e15, "1E15"},
        {1e-12, "1E-12"},
        {35 * 0.01, "0,35"},
        {100000, "100000"},
        {1.5e-7, "1,5E-7"},
        {0.0001, "0,0001"},
        {0.00009999, "9,999E-5"},
        {999999999999999.0, "999999999999999"},
        {9.9999999999999999e14, "1E15"},  // rounds up into the next decade
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345678.0, "1,23456789012346E17"},
        {-1.25e-20, "-1,25E-20"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {1500, "1500"},
        {250, "250"},
        {0.0, "0"},
        {-0.0, "0"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST_F(FloatToStrTest, ClassicLocaleUsesPointAndNonFiniteHaveNames)
{
    EXPECT_EQ(FloatToStr(35 * 0.01), "0.35");
    EXPECT_EQ(FloatToStr(1.5e-7), "1.5E-7");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// Whatever way the digits are found, the text is x rounded once to 15
// significant digits: it reads back as that rounding does.
TEST_F(FloatToStrTest, AnyDoubleReadsBackAsItsFifteenDigitRounding)
{
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // The significant digits of a text, without the zeros around them.
    auto digits = [](const std::string& text) {
        std::string d;
        for (char c : text.substr(0, text.find_first_of("eE")))
            if (c >= '0' && c <= '9' && (c != '0' || !d.empty()))
                d += c;
        return d.substr(0, d.find_last_not_of('0') + 1);
    };
    auto check = [&digits](double x) {
        if (!std::isfinite(x))
            return;
        char rounded[40];
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        const std::string text = FloatToStr(x);
        ASSERT_EQ(digits(text), digits(rounded)) << text;
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(rounded, nullptr)) << text;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = next();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        check(x);  // every exponent, subnormal numbers too
        // Short decimals as files hold them, and one step of a double beside them.
        const double decimal = static_cast<double>(bits % 100000) * std::pow(10.0, static_cast<int>(bits >> 40) % 40 - 25);
        check(decimal);
        check(std::nextafter(decimal, 1e300));
    }
}

TEST_F(StrToFloatTest, AcceptsRegionalNumbers)
{
    UseCommaLocale();
    // Spaces around the number and a missing digit on one side of the comma are accepted. A value
    // too small for a double becomes zero, while one too large is refused in the next test.
    const FloatCase cases[] = {
        {7, " 7 "},
        {0.5, ",5"},
        {1.5, "1,5"},
        {5, "5,"},
        {-0.0015, "-1,5E-3"},
        {2000, "+2e3"},
        {2000, "2E+3"},
        {5e-5, "5E-5"},
        {0, "0"},
        {0, "-0,000"},
        {0, "1E-400"},  // below the smallest double: zero, not an error
        {0, "0E99999999999999999999"},
        {std::numeric_limits<double>::max(), "1,7976931348623157E308"},
        {1e-310, "1E-310"},
        {123.456, "   123,456"},
    };
    for (const FloatCase& c : cases) {
        double v = 0;
        // Stops the test at the first text that raises, as the value would be meaningless.
        ASSERT_NO_THROW(v = StrToFloat(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST_F(StrToFloatTest, RejectsEverythingElse)
{
    UseCommaLocale();
    // Besides malformed numbers this holds the point, which is not the separator here, a leading
    // tab, names such as "inf", and values beyond the largest double.
    const char* bad[] = {
        "", " ", "1.5", "1E", "1E+", "E5", "1E400", "-1E400", "1E99999999999999999999",
        "inf", "-inf", "nan", "INF", "NAN", "infinity", "1,5,3", ",", "-", "+", "1 5", "0x10",
        "1,5E3,2", "1e5.5", "12a", "\t7", "1,7976931348623159E308", "--1", "+-1",
    };
    for (const char* s : bad) {
        try {
            double v = StrToFloat(s);
            // Reached only if the bad text was accepted.
            ADD_FAILURE() << "'" << s << "' gave " << v;
        } catch (const EConvertError& e) {
            // The message has to quote the refused text so that the user can see what was wrong.
            EXPECT_NE(e.Message.find(std::string("'") + s + "'"), std::string::npos) << e.Message;
        }
    }
}

TEST_F(StrToFloatTest, ClassicLocaleTakesPointOnly)
{
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
}

TEST_F(StrToFloatTest, ReadsBackWhatFloatToStrWrites)
{
    UseCommaLocale();
    const double values[] = {0.35, 5e-5, 1e15, -1.25e-20, 123456.789, 6.02214076e23, 1e-300};
    for (double v : values) {
        double back = StrToFloat(FloatToStr(v));
        // Writing keeps 15 digits, fewer than a double can hold, so the value read back is
        // compared with a relative tolerance and not for equality.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

TEST(IntConversionTest, IntToStrAndStrToInt)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // Too large for 32 bits, so the argument must be taken as a 64-bit number.
    EXPECT_EQ(IntToStr(9000000000LL), "9000000000");

    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const std::pair<const char*, int> good[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (auto [text, value] : good)
        EXPECT_EQ(StrToInt(text), value) << text;

    // Covers the first value beyond each limit, a gap after the sign, and forms other than plain
    // decimal digits.
    const char* bad[] = {"", " ", "-", "2147483648", "-2147483649", "99999999999999999999",
                         "1.0", "1,0", "abc", "- 1", "1 2", "0x10", "1e3"};
    for (const char* s : bad)
        EXPECT_THROW(StrToInt(s), EConvertError) << s;
}

TEST_F(FormatFloatCTest, SeparatorFollowsLocale)
{
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(FormatFloatC("%f", 1.5), "1.500000");
    UseCommaLocale();
    // The separator is looked up after the switch, so a value remembered from the first call would
    // fail here.
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FormatFloatC("%f", 1.5), "1,500000");
    EXPECT_EQ(FormatFloatC("%.2e", 12345.0), "1,23e+04");
    // No digit grouping, also for long numbers.
    EXPECT_EQ(FormatFloatC("%f", 1234567.25), "1234567,250000");
    // Unlike "%f", which gives six decimals, this writes no more digits than the value needs.
    EXPECT_EQ(FloatToStr(1234567.25), "1234567,25");
}

TEST_F(FormatFloatCTest, LongOutputIsNotCut)
{
    const std::string s = FormatFloatC("%f", 1e200);
    EXPECT_EQ(s.size(), 200u + 7u);  // 200 integer digits, the point, six decimals
    EXPECT_EQ(s.substr(s.size() - 7), ".000000");
}

}  // namespace
