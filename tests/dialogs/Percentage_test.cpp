// The percentage calculator: the mass percentages completing each other, the four
// cases, the rounding, the silent stop and the floating-point faults.
#include <clocale>
#include <cmath>
#include <typeinfo>

#include "Separator.h"
#include "WindowsFixture.h"

namespace {

// Numbers as the fields show them (the regional separator).
std::string N(double v) { return FloatToStr(v); }

// The argument is a fraction and the result a percentage with two decimals. The expected values
// fit adding half a hundredth and cutting the rest: 2/3 gives 6666.67 hundredths, plus 0.5 is
// 6667.17, cut to 6667, so 66.67. For -0.25 the sum is -2499.5, cut to -2499.
TEST(PercentageArithmetic, RoundsToHundredthsHalfUp)
{
    EXPECT_EQ(RoundVolumePercent(0.5), StrToFloat(N(50)));
    EXPECT_EQ(N(RoundVolumePercent(1.0 / 3)), N(33.33));
    EXPECT_EQ(N(RoundVolumePercent(2.0 / 3)), N(66.67));
    EXPECT_EQ(N(RoundVolumePercent(0.00005)), N(0.01));
    EXPECT_EQ(N(RoundVolumePercent(-0.25)), N(-24.99));  // trunc cuts toward zero
    // Far outside a 32-bit count of hundredths: still a plain number.
    EXPECT_EQ(N(RoundVolumePercent(1e12)), N(1e14));
}

// The fields are m, m1, m2, V, ro1 and ro2, and the empty ones choose the case. In case 4 the
// shares are 30/1000 = 0.03 and 70/2000 = 0.035, so v1 is 0.03/0.065, or 46.15 %.
TEST(PercentageArithmetic, CasesInOrder)
{
    // Case 4: everything given.
    PercentageResult r = ComputePercentages({"", N(30), N(70), "", N(1000), N(2000)});
    EXPECT_EQ(r.filled, 0);
    EXPECT_EQ(N(r.v1), N(46.15));
    EXPECT_EQ(N(r.v2), N(53.85));
    // Case 1: the mass percentages from m and V.
    r = ComputePercentages({N(1), "", "", N(0.00075), N(1000), N(2000)});
    // The field filled tells which input was missing and value holds what was found. Here w1/1000
    // + (1 - w1)/2000 = 0.00075 gives w1 = 0.5, so value is 50.
    EXPECT_EQ(r.filled, 1);
    EXPECT_EQ(N(r.value), "50");
    EXPECT_EQ(N(r.v1), N(66.67));
    EXPECT_EQ(N(r.v2), N(33.33));
    // Cases 2 and 3: the missing density; the volume percentages follow from it.
    r = ComputePercentages({N(1), N(50), N(50), N(0.00075), "", N(2000)});
    EXPECT_EQ(r.filled, 2);
    // From 0.5/(0.00075 - 0.5/2000). The result is unrounded, so a tolerance absorbs the binary
    // error.
    EXPECT_NEAR(r.value, 1000, 1e-9);
    r = ComputePercentages({N(1), N(50), N(50), N(0.00075), N(1000), ""});
    EXPECT_EQ(r.filled, 3);
    EXPECT_NEAR(r.value, 2000, 1e-9);
    EXPECT_EQ(N(r.v1), N(66.67));
}

// The expected exception is kept as a reference because type_info objects cannot be copied. They
// last as long as the program, so the reference stays good.
struct FaultCase {
    const char* what;
    PercentageInput in;
    const std::type_info& fault;
};

// Shows which kind of fault wins. With equal densities, V = 0.001 leaves 0/0, an invalid
// operation, while V = 0.002 leaves 0.001/0, a division by zero. In "m1 = 0 in case 2" the density
// comes out as 0 first, and 0/0 follows. A blank is not an empty field, so it fails as a number
// instead of choosing a case.
TEST(PercentageArithmetic, FaultsRaiseTheirExceptions)
{
    const FaultCase cases[] = {
        {"m = 0 in case 1", {N(0), "", "", N(1), N(1000), N(2000)}, typeid(EZeroDivide)},
        {"equal densities in case 1", {N(1), "", "", N(0.001), N(1000), N(1000)}, typeid(EInvalidOp)},
        {"equal densities, other V", {N(1), "", "", N(0.002), N(1000), N(1000)}, typeid(EZeroDivide)},
        {"density 0", {"", N(50), N(50), "", N(0), N(1000)}, typeid(EZeroDivide)},
        {"V = m w2 / ro2 in case 2", {N(1), N(50), N(50), N(0.00025), "", N(2000)}, typeid(EZeroDivide)},
        {"m1 = 0 in case 2", {N(1), N(0), N(100), N(0.001), "", N(2000)}, typeid(EInvalidOp)},
        {"m2 = 0 in case 3", {N(1), N(100), N(0), N(0.001), N(1000), ""}, typeid(EInvalidOp)},
        {"sum 0", {"", N(50), N(50), "", N(1000), N(-1000)}, typeid(EZeroDivide)},
        {"overflow", {"", N(1e300), N(50), "", N(1e-300), N(1000)}, typeid(EOverflow)},
        {"a word", {"", "abc", N(50), "", N(1000), N(1000)}, typeid(EConvertError)},
        {"empty ro2 in case 2", {N(1), N(50), N(50), N(1), "", ""}, typeid(EConvertError)},
        {"a blank", {"", " ", N(50), "", N(1000), N(1000)}, typeid(EConvertError)},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const PercentageResult r = ComputePercentages(c.in);
            ADD_FAILURE() << "no fault, v1 " << r.v1;
        } catch (const Exception& e) {
            // Compares the exact class thrown: typeid looks through the reference at the real
            // object, so a base or derived exception does not pass.
            EXPECT_EQ(typeid(e), c.fault) << e.Message;
            EXPECT_FALSE(e.Message.empty());
        }
    }
}

class PercentageTest : public WindowsFixture {
protected:
    TPercentageForm* f = nullptr;
    void SetUp() override
    {
        WindowsFixture::SetUp();
        f = PercentageForm;
        PercentageForm->Show();
    }

    // Setting m1 already makes the form write the complement into m2, so m2 is set only if it
    // differs. Pass values that complete each other, or both empty: a different m2 would in turn
    // overwrite m1.
    void Fill(const char* m, const char* m1, const char* m2, const char* V, const char* ro1, const char* ro2)
    {
        f->mEdit->SetText(m);
        f->m1Edit->SetText(m1);
        if (f->m2Edit->Text() != m2)
            f->m2Edit->SetText(m2);
        f->VEdit->SetText(V);
        f->ro1Edit->SetText(ro1);
        f->ro2Edit->SetText(ro2);
    }

    // The six inputs followed by the two results, so one comparison shows whether any field
    // changed.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (TEdit* e : {f->mEdit, f->m1Edit, f->m2Edit, f->VEdit, f->ro1Edit, f->ro2Edit, f->V1Edit, f->V2Edit})
            texts.push_back(e->Text());
        return texts;
    }
};

TEST_F(PercentageTest, MassPercentagesCompleteEachOther)
{
    // Typing goes key by key, so the other field passes through the complement of "3" before it
    // reaches 70. The echo from that field must not rewrite what is being typed.
    Testing::Type(*f->m1Edit, "30");
    EXPECT_EQ(f->m1Edit->Text(), "30");
    EXPECT_EQ(f->m2Edit->Text(), "70");
    Testing::ReplaceText(*f->m2Edit, N(62.5));
    EXPECT_EQ(f->m1Edit->Text(), N(37.5));
    // Typed decimals stay as typed: the complement is not the noise of a binary subtraction.
    const struct {
        // With 99.99 a plain binary subtraction leaves 0.0100000000000051 at 15 digits, where 0.01
        // is expected.
        double typed, complement;
    } typedCases[] = {{0.1, 99.9}, {0.3, 99.7}, {99.99, 0.01}, {33.3, 66.7}, {12.34, 87.66}};
    for (const auto& c : typedCases) {
        Testing::ReplaceText(*f->m1Edit, "");
        Testing::Type(*f->m1Edit, N(c.typed));
        EXPECT_EQ(f->m1Edit->Text(), N(c.typed));
        EXPECT_EQ(f->m2Edit->Text(), N(c.complement));
    }
    // The exchange ends at a pair of texts that are each other's complement.
    for (double x : {1.0 / 3, 99.99999999999999, 1e-20, -1e300, 12345.6789}) {
        // Each field's change sets off the other, so the exchange has to settle. For 1e-20 the
        // complement rounds to 100, whose own complement is 0, so m2 cannot keep the text it was
        // given.
        Testing::ReplaceText(*f->m2Edit, N(x));
        EXPECT_EQ(f->m1Edit->Text(), N(100 - StrToFloat(f->m2Edit->Text()))) << x;
        EXPECT_EQ(f->m2Edit->Text(), N(100 - StrToFloat(f->m1Edit->Text()))) << x;
    }
    Testing::ReplaceText(*f->m1Edit, "");
    EXPECT_EQ(f->m1Edit->Text(), "");
    EXPECT_EQ(f->m2Edit->Text(), "");
    Testing::Type(*f->m2Edit, "-");  // a lone sign empties both at once
    EXPECT_EQ(f->m1Edit->Text(), "");
    EXPECT_EQ(f->m2Edit->Text(), "");
}

TEST_F(PercentageTest, ComputeFillsTheVolumePercentages)
{
    Fill("", "30", "70", "", "1000", "2000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->V1Edit->Text(), Local({"46.15", "46,15"}));
    EXPECT_EQ(f->V2Edit->Text(), Local({"53.85", "53,85"}));

    Testing::Click(*f->ClearButton);
    EXPECT_EQ(Texts(), std::vector<std::string>(8, ""));

    Fill("1", "", "", Local({"0.00075", "0,00075"}).c_str(), "1000", "2000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->m1Edit->Text(), "50");
    EXPECT_EQ(f->m2Edit->Text(), "50");
    EXPECT_EQ(f->V1Edit->Text(), Local({"66.67", "66,67"}));
    EXPECT_EQ(f->V2Edit->Text(), Local({"33.33", "33,33"}));

    Fill("", "50", "50", "", "1000", "1000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->V1Edit->Text(), "50");
    EXPECT_EQ(f->V2Edit->Text(), "50");

    // Case 2: the density unrounded, 15 digits.
    Fill("1", "40", "60", N(0.001).c_str(), "", "3000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->ro1Edit->Text(), N(1 * 0.4 / (0.001 - 1 * 0.6 / 3000)));
    EXPECT_TRUE(Testing::Messages().empty());
}

// One mixture throughout: 1 kg, 40 % by mass of a component of 1000 kg/m³ in one
// of 2000 kg/m³, takes 0.0007 m³, 57.14 % of it the first component. Each case
// leaves out what it computes; the masses and the densities differ, so a mix-up
// of the two components in any case shows.
TEST_F(PercentageTest, EveryCaseTellsTheTwoComponentsApart)
{
    struct Case {
        const char* what;
        PointComma fields[6];  // m, m1, m2, V, ro1, ro2
        PointComma after[6];
    };
    const PointComma V = {"0.0007", "0,0007"};
    const Case cases[] = {
        {"1: the mass percentages", {"1", "", "", V, "1000", "2000"}, {"1", "40", "60", V, "1000", "2000"}},
        {"2: the first density", {"1", "40", "60", V, "", "2000"}, {"1", "40", "60", V, "1000", "2000"}},
        {"3: the second density", {"1", "40", "60", V, "1000", ""}, {"1", "40", "60", V, "1000", "2000"}},
        {"4: only the volume percentages", {"", "40", "60", "", "1000", "2000"}, {"", "40", "60", "", "1000", "2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::Click(*f->ClearButton);
        Fill(Local(c.fields[0]).c_str(), Local(c.fields[1]).c_str(), Local(c.fields[2]).c_str(),
             Local(c.fields[3]).c_str(), Local(c.fields[4]).c_str(), Local(c.fields[5]).c_str());
        Testing::Click(*f->ComputeButton);
        std::vector<std::string> expected;
        for (const PointComma& t : c.after)
            expected.push_back(Local(t));
        expected.push_back(Local({"57.14", "57,14"}));
        expected.push_back(Local({"42.86", "42,86"}));
        EXPECT_EQ(Texts(), expected);
    }
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(PercentageTest, FieldsThatAreNotNumbersStopSilently)
{
    Fill("1", "50", "50", "1", "", "");  // case 2 reads the empty ro2
    // Taken after Fill, because filling itself changes fields through the exchange of m1 and m2.
    auto before = Texts();
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(Texts(), before);
    Fill("", "50", "50", "", "1000", "water");
    before = Texts();
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(PercentageTest, FaultsAreReportedAndNoFieldChanges)
{
    struct Case {
        const char *m, *m1, *m2, *V, *ro1, *ro2;
    };
    // In the last case ro1 works out as 0/(1 - 1/2000) = 0 before the fault appears. That 0 must
    // not reach the field, so nothing may be written until the whole calculation has succeeded.
    const Case cases[] = {
        {"0", "", "", "1", "1000", "2000"},     // m = 0
        {"", "50", "50", "", "0", "1000"},      // a density of 0
        {"1", "0", "100", "1", "", "2000"},     // would show a density of 0
    };
    for (const Case& c : cases) {
        // Cleared in each pass, so that the count of one message below belongs to this case alone.
        Testing::ClearMessages();
        Fill(c.m, c.m1, c.m2, c.V, c.ro1, c.ro2);
        const auto before = Texts();
        Testing::Click(*f->ComputeButton);
        EXPECT_EQ(Texts(), before);
        // Stops the test here if there is no message, since the next line reads the last one.
        ASSERT_EQ(Testing::Messages().size(), 1u);
        EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Error);
        for (const std::string& t : Texts()) {
            EXPECT_EQ(t.find("INF"), std::string::npos);
            EXPECT_EQ(t.find("NAN"), std::string::npos);
        }
    }
}

}  // namespace

namespace {

// The user's regional settings with a decimal comma, for one test.
class CommaLocale {
public:
    // The old locale name is copied into a string before the switch, because a later setlocale
    // call may overwrite the text it returned. If the Czech locale is not installed, the call
    // returns null and the setting stays as it was.
    CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) { ok_ = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"); }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    // Checks the separator too, since the test needs the comma itself and not just a locale that
    // could be set.
    bool ok() const { return ok_ && DecimalSeparator() == ','; }

private:
    std::string previous_;
    bool ok_ = false;
};

TEST_F(PercentageTest, RegionalCommaInTheFields)
{
    // A local object, so the old locale is back before TearDown, also when the test is skipped.
    CommaLocale comma;
    if (!comma.ok())
        GTEST_SKIP() << "no cs_CZ.UTF-8 locale";
    Fill("", "30", "70", "", "1000", "2000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->V1Edit->Text(), "46,15");
    EXPECT_EQ(f->V2Edit->Text(), "53,85");
    Fill("1", "", "", "0,00075", "1000", "2000");
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(f->m1Edit->Text(), "50");
    EXPECT_EQ(f->V1Edit->Text(), "66,67");
    EXPECT_EQ(f->V2Edit->Text(), "33,33");
    // A point is not the regional separator: the computation stops silently.
    Fill("1", "", "", "0.00075", "1000", "2000");
    const auto before = Texts();
    Testing::Click(*f->ComputeButton);
    EXPECT_EQ(Texts(), before);
}

}  // namespace
