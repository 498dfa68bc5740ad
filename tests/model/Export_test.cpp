#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ModelFixture.h"
#include "Separator.h"
#include "model/Export.h"
#include "toolkit/core/Cp1250.h"

using namespace vorn;

namespace {

// Everything written to a temporary binary file.
class Capture {
public:
    // std::tmpfile opens a binary update stream, so CR LF pairs come back unaltered, and the file
    // disappears when it is closed.
    Capture() : file_(std::tmpfile()) {}
    ~Capture() {
        if (file_ != nullptr) std::fclose(file_);
    }
    std::FILE* file() const { return file_; }
    // The flush has to come before the reading: an update stream may not go from writing to
    // reading without a flush or a reposition. Reading runs from the start to the end of the file,
    // so the result holds everything written so far.
    std::string Bytes() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) bytes.append(buffer, n);
        return bytes;
    }

private:
    std::FILE* file_;
};

using ExportTest = ModelTest;

// Title row for a material named "A" built from DebyeParameters. It goes through Cp1250 because
// the accented letter must match the exported bytes, not the source file's encoding.
const std::string DefaultMaterialTitle = Cp1250("\"Materiál: A (e_s: 7, e_opt: 1, t: 5e-05, a: 0, B: 1)\"\r\n");

}  // namespace

TEST(ExportNumberTest, FixedSixDecimalsAsPrintfWrites) {
    const double values[] = {0.5,   -2.25,    1e6,    0.0,     -0.0,   5e-7,           1e-7, 123456.7890125,
                             1e300, -1.5e-300, 2.5e15, 0.125e-6, 7.0000005, 0.1 + 0.2, 77426368.26811264};
    const std::string runLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    for (double x : values) {
        char expected[512];
        std::snprintf(expected, sizeof expected, "%f", x);
        EXPECT_EQ(ExportNumber(x, '.'), expected) << x;
    }
    std::setlocale(LC_NUMERIC, runLocale.c_str());
}

TEST(ExportNumberTest, SeparatorAndNonFiniteTokens) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double x;
        char separator;
        const char* text;
    };
    // The separator replaces the decimal point only, with no grouping of thousands, and has no
    // effect on the tokens. Those carry a sign in both directions, even for NaN, where the minus
    // comes from the sign bit.
    const Row rows[] = {
        {0.5, '.', "0.500000"},         {0.5, ',', "0,500000"},  {1e6, ',', "1000000,000000"},
        {-3.25, ',', "-3,250000"},      {inf, ',', "+INF"},      {-inf, '.', "-INF"},
        {nan, '.', "+NAN"},             {-nan, ',', "-NAN"},
    };
    for (const Row& row : rows) EXPECT_EQ(ExportNumber(row.x, row.separator), row.text);
}

TEST(ExportNumberTest, QuotesAreDoubled) {
    EXPECT_EQ(ExportQuoted("plain"), "\"plain\"");
    EXPECT_EQ(ExportQuoted(""), "\"\"");
    EXPECT_EQ(ExportQuoted("say \"hi\""), "\"say \"\"hi\"\"\"");
}

TEST_F(ExportTest, MaterialBlockAsGoldenBytes) {
    Material* m = AddMaterial("A", DebyeParameters, 0.1, 1e15, 10);
    m->Recompute(false, false, false, -1);
    struct Row {
        char separator;
        const char* rows;
    };
    const Row rows[] = {
        {'.',
         "\"f (Hz)\";\"0.100000\";\"77426368.268113\"\r\n"
         "\"e' (-)\";\"7.000000\";\"1.000000\"\r\n"
         "\"e'' (-)\";\"0.000188\";\"0.000247\"\r\n"
         "\"tg D (-)\";\"0.000027\";\"0.000247\"\r\n"},
        {',',
         "\"f (Hz)\";\"0,100000\";\"77426368,268113\"\r\n"
         "\"e' (-)\";\"7,000000\";\"1,000000\"\r\n"
         "\"e'' (-)\";\"0,000188\";\"0,000247\"\r\n"
         "\"tg D (-)\";\"0,000027\";\"0,000247\"\r\n"},
    };
    for (const Row& row : rows) {
        Capture out;
        EXPECT_TRUE(m->ExportValues(out.file(), row.separator));
        EXPECT_EQ(out.Bytes(), DefaultMaterialTitle + row.rows);
    }
    // Without a separator given, the one of the run's locale.
    Capture regional;
    EXPECT_TRUE(m->ExportValues(regional.file()));
    EXPECT_EQ(regional.Bytes(), DefaultMaterialTitle + (CommaLocale() ? rows[1].rows : rows[0].rows));
}

TEST_F(ExportTest, StepChoosesEveryNthPoint) {
    Material* m = AddMaterial("A", DebyeParameters, 0.1, 1e15, 10);
    m->Recompute(false, false, false, -1);
    struct Row {
        const char* step;
        std::vector<int> indices;
    };
    // Columns are indices 0, step, 2 * step and so on below the count of ten. Step 9 still reaches
    // the last point, while 10 and the largest int leave just the first.
    const Row rows[] = {
        {"5", {0, 5}},  {"1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"3", {0, 3, 6, 9}}, {"9", {0, 9}},
        {"10", {0}},    {"2147483647", {0}},
        // Below 1 counts as 1, so a row always ends.
        {"0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"-3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"word", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        // There is no Recompute after this: the step affects the export alone, not the stored
        // values.
        Props["export:step"] = row.step;
        std::string expected = DefaultMaterialTitle;
        // epsilon1Line stands twice because the first row takes its x values, the frequencies, and
        // the second its y values.
        const GraphLine* lines[] = {m->epsilon1Line, m->epsilon1Line, m->epsilon2Line, m->deltaLine};
        const char* headers[] = {"\"f (Hz)\"", "\"e' (-)\"", "\"e'' (-)\"", "\"tg D (-)\""};
        for (int r = 0; r < 4; ++r) {
            expected += headers[r];
            for (int i : row.indices)
                expected += ";\"" + ExportNumber(r == 0 ? lines[r]->xValues[i] : lines[r]->yValues[i], '.') + "\"";
            expected += "\r\n";
        }
        Capture out;
        EXPECT_TRUE(m->ExportValues(out.file(), '.'));
        EXPECT_EQ(out.Bytes(), expected);
    }
    // Every third point of the ten, as the Debye relaxation gives them.
    Props["export:step"] = "3";
    Capture out;
    EXPECT_TRUE(m->ExportValues(out.file(), '.'));
    // The last frequency is not a round 1e15: the sweep multiplies by its step again and again,
    // and the rounding errors add up to 999999999999998.25. Working the frequencies out in another
    // way would change these digits.
    EXPECT_EQ(out.Bytes(), DefaultMaterialTitle +
                               "\"f (Hz)\";\"0.100000\";\"21544.346900\";\"4641588833.612774\";\"999999999999998.250000\"\r\n"
                               "\"e' (-)\";\"7.000000\";\"1.128176\";\"1.000000\";\"1.000000\"\r\n"
                               "\"e'' (-)\";\"0.000188\";\"0.867541\";\"0.000004\";\"0.000000\"\r\n"
                               "\"tg D (-)\";\"0.000027\";\"0.768976\";\"0.000004\";\"0.000000\"\r\n");
}

TEST_F(ExportTest, MeasuredMixtureGivesOneBlock) {
    Mixture* mx = AddMeasured("M", {1, 10, 100, 1000}, {4, 3, 2, 1.5}, {1, 0.5, 0.25, 0});
    mx->Recompute(false, false, false, -1);
    Props["export:step"] = "1";
    const std::string title = Cp1250("\"Směs: M (naměřené hodnoty) (Lichtenecker)\"\r\n");
    const PointComma rows = {
        "\"f (Hz)\";\"1.000000\";\"10.000000\";\"100.000000\";\"1000.000000\"\r\n"
        "\"e' (-)\";\"4.000000\";\"3.000000\";\"2.000000\";\"1.500000\"\r\n"
        "\"e'' (-)\";\"1.000000\";\"0.500000\";\"0.250000\";\"0.000000\"\r\n"
        "\"tg D (-)\";\"0.250000\";\"0.166667\";\"0.125000\";\"0.000000\"\r\n",
        "\"f (Hz)\";\"1,000000\";\"10,000000\";\"100,000000\";\"1000,000000\"\r\n"
        "\"e' (-)\";\"4,000000\";\"3,000000\";\"2,000000\";\"1,500000\"\r\n"
        "\"e'' (-)\";\"1,000000\";\"0,500000\";\"0,250000\";\"0,000000\"\r\n"
        "\"tg D (-)\";\"0,250000\";\"0,166667\";\"0,125000\";\"0,000000\"\r\n"};
    Capture comma;
    EXPECT_TRUE(mx->ExportValues(comma.file(), ','));
    EXPECT_EQ(comma.Bytes(), title + rows.comma);
    // Without a separator given, the one of the run's locale.
    Capture regional;
    EXPECT_TRUE(mx->ExportValues(regional.file()));
    EXPECT_EQ(regional.Bytes(), title + Local(rows));
}

TEST_F(ExportTest, ComputedMixtureGivesThreeBlocks) {
    Material* glass = AddMaterial("glass", DebyeParameters, 0.1, 1e15, 10);
    Material* paraffin = AddMaterial("paraffin", WaterParameters, 0.1, 1e15, 10);
    // The share 0.3 appears in the title as 30 % for the first component and 70 % for the second.
    Mixture* mx = AddMixture("S", glass, paraffin, 0.3, 0, false, true, false);  // only Maxwell ever shown
    mx->Recompute(false, false, false, 10);
    Capture out;
    EXPECT_TRUE(mx->ExportValues(out.file(), '.'));

    const std::string title = Cp1250("\"Směs: S v1 : 30 %, glass + v2 : 70 %, paraffin (");
    // A rule that was never shown has no points, yet its block still has a title and four row
    // headers, just without cells.
    const std::string headersOnly = "\"f (Hz)\"\r\n\"e' (-)\"\r\n\"e'' (-)\"\r\n\"tg D (-)\"\r\n";
    // Picks the same two columns, 0 and 5, as the export does when no step is set here.
    auto cells = [](const double* values) {
        return ";\"" + ExportNumber(values[0], '.') + "\";\"" + ExportNumber(values[5], '.') + "\"";
    };
    // Built from the mixture's own Maxwell lines to check which arrays are exported; the literal
    // further down then pins the values themselves.
    const std::string maxwell = title + "Maxwell)\"\r\n" + "\"f (Hz)\"" + cells(mx->epsilon1Lines[Maxwell]->xValues) +
                                "\r\n\"e' (-)\"" + cells(mx->epsilon1Lines[Maxwell]->yValues) + "\r\n\"e'' (-)\"" +
                                cells(mx->epsilon2Lines[Maxwell]->yValues) + "\r\n\"tg D (-)\"" +
                                cells(mx->deltaLines[Maxwell]->yValues) + "\r\n";
    EXPECT_EQ(out.Bytes(), title + "Lichtenecker)\"\r\n" + headersOnly + maxwell + title + "Bottcher)\"\r\n" +
                               headersOnly);
    // The Maxwell block as the rule gives it for these two materials.
    EXPECT_EQ(maxwell, title + "Maxwell)\"\r\n"
                               "\"f (Hz)\";\"0.100000\";\"77426368.268113\"\r\n"
                               "\"e' (-)\";\"48.526946\";\"44.669831\"\r\n"
                               "\"e'' (-)\";\"0.000000\";\"0.200836\"\r\n"
                               "\"tg D (-)\";\"0.000000\";\"0.004496\"\r\n");
    // The Maxwell cells are the mixture's own values, not a material's.
    EXPECT_NE(mx->epsilon1Lines[Maxwell]->yValues[0], glass->epsilon1Line->yValues[0]);
}

TEST_F(ExportTest, QuotesInNamesAreDoubled) {
    Material* m = AddMaterial("sample \"B\"", DebyeParameters, 0.1, 1e15, 10);
    Capture out;
    EXPECT_TRUE(m->ExportValues(out.file(), '.'));
    const std::string bytes = out.Bytes();
    // Only the title is compared, cut at the first CR LF. It is written even though the material
    // was not recomputed here.
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
              Cp1250("\"Materiál: sample \"\"B\"\" (e_s: 7, e_opt: 1, t: 5e-05, a: 0, B: 1)\""));
}

TEST_F(ExportTest, NoFileOrAFailingFile) {
    Material* m = AddMaterial("A", DebyeParameters, 0.1, 1e15, 10);
    Mixture* mx = AddMixture("S", m, m, 0.3, 0, true, false, false);
    mx->Recompute(false, false, false, 10);
    EXPECT_FALSE(m->ExportValues(nullptr));
    EXPECT_FALSE(m->ExportValues(nullptr, ','));
    EXPECT_FALSE(mx->ExportValues(nullptr));
    // The rule name is valid here, but the file and all three lines are null; the call must return
    // false.
    EXPECT_FALSE(mx->ExportRuleValues(nullptr, "Maxwell", nullptr, nullptr, nullptr));

    // A stream opened for reading refuses every write: reported, not taken for success.
    std::FILE* readOnly = std::fopen("/dev/null", "rb");
    // With a null stream the exports below would return false for the wrong reason, and clearerr
    // would get a null pointer.
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(m->ExportValues(readOnly, '.'));
    // The error flag of a stream stays set after a failed write. Clearing it makes the mixture's
    // export detect its own failure instead of finding the one left by the material.
    std::clearerr(readOnly);
    EXPECT_FALSE(mx->ExportValues(readOnly, '.'));
    std::fclose(readOnly);
}
