// Property test: materials and mixtures from valid and degenerate parameters,
// painted in both views and modes with every axis coupling and exported, never
// fault, never leave an axis range undefined by inf/NaN, never draw outside the
// pixel clamp and never write garbage where a value is undefined.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ModelFixture.h"

using namespace vorn;

namespace {

// The upper end of one degenerate sweep in MakeMaterial, from 1 Hz to infinity, where no finite
// last point exists.
constexpr double Inf = std::numeric_limits<double>::infinity();

// The member order matters: the tests fill this by position, as in {WaterParameters, 0.1, 1e15,
// 40}, so a member inserted in the middle would shift their sweep and count.
struct MaterialCase {
    MaterialParameters p;
    double fMin = 0.1, fMax = 1e15;
    int count = 50;
};

// Materials are named by index, not by pointer, so a case can be drawn and printed before a single
// Material exists; Build turns the indices into pointers.
struct MixtureCase {
    int material1 = 0, material2 = 0;  // index into the case's materials, -1 none
    double ratio = 0.5, k = 0.5;
    bool rules[MixingRuleCount] = {true, true, true};
};

// Three parallel columns, one row per index. They must stay equally long, since Describe reads e1
// and e2 up to the size of f.
struct MeasuredCase {
    std::vector<double> f, e1, e2;
};

// Plain data that Run turns into objects. The defaults describe a valid scene, so a test that sets
// only a few members, as PointCounts does, still gets the strict export check that goes with
// valid.
struct Case {
    bool valid = true;  // every parameter as the editors accept it
    std::vector<MaterialCase> materials;
    std::vector<MixtureCase> mixtures;
    std::vector<MeasuredCase> measured;
    int paintCount = 50;
    bool sameScale = false, enlargementTo0 = false, archSameScale = true;
    bool visible[4] = {true, true, true, true};  // e', e'', tg d, Cole-Cole
    int width = 765, height = 515;
    double axisMin = 1.0, axisMax = 1e14;
    std::string step = "1", pitch = "50";
    char separator = '.';
};

std::string Describe(const Case& c) {
    std::ostringstream s;
    // 17 significant digits are enough to restore any double exactly, so a failing case can be
    // rebuilt from the printed text, including values such as 0.999999999999.
    s.precision(17);
    s << (c.valid ? "valid" : "degenerate") << " count " << c.paintCount << " couple " << c.sameScale
      << c.enlargementTo0 << c.archSameScale << " visible " << c.visible[0] << c.visible[1] << c.visible[2]
      << c.visible[3] << " client " << c.width << "x" << c.height << " f " << c.axisMin << ".." << c.axisMax
      << " step " << c.step << " pitch " << c.pitch << "\n";
    for (const MaterialCase& m : c.materials)
        s << "  material es " << m.p.es << " eopt " << m.p.eopt << " tau " << m.p.tau << " alfa " << m.p.alfa
          << " beta " << m.p.beta << " sweep " << m.fMin << ".." << m.fMax << " n " << m.count << "\n";
    for (const MixtureCase& m : c.mixtures)
        s << "  mixture " << m.material1 << "+" << m.material2 << " ratio " << m.ratio << " k " << m.k << " rules "
          << m.rules[0] << m.rules[1] << m.rules[2] << "\n";
    for (const MeasuredCase& m : c.measured) {
        s << "  measured";
        for (std::size_t i = 0; i < m.f.size(); ++i) s << " (" << m.f[i] << ", " << m.e1[i] << ", " << m.e2[i] << ")";
        s << "\n";
    }
    return s.str();
}

// Draws cases from one engine with a fixed seed. Each draw moves the engine on, so a draw that is
// added, removed or reordered changes all cases after it; a case number means something only
// together with this code.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    Case Next(int index) {
        Case c;
        // Drawn first, because nearly every later choice depends on it: about 40 % of the cases
        // stay within the editors' limits and get the strict checks.
        c.valid = Chance(0.4);
        // Every coupling option in turn.
        c.sameScale = (index & 1) != 0;
        // The three lowest bits of the index are the three options, so any eight cases in a row
        // cover all combinations. Index 5, binary 101, gives sameScale and archSameScale without
        // enlargementTo0.
        c.enlargementTo0 = (index & 2) != 0;
        c.archSameScale = (index & 4) != 0;
        for (bool& v : c.visible) v = Chance(0.8);
        // Few points, to keep thousands of cases fast; the settings window's upper
        // limit of 10000 points has a test of its own.
        const int counts[] = {10, 11, 25, 37};
        const int degenerateCounts[] = {0, 1, 2, -5};
        // A valid case short-circuits and draws no chance here; a degenerate one gets a usable
        // count half of the time, so that its other odd values are also met with real curves.
        c.paintCount = c.valid || Chance(0.5) ? Pick(counts) : Pick(degenerateCounts);
        const int sizes[][2] = {{765, 515}, {1235, 300}, {400, 800}, {70, 85}, {0, 0}, {71, 86}, {3000, 2000}};
        // The 3000 x 2000 area at index 6 comes up in 2 % of all cases. Otherwise valid cases
        // choose among the first four sizes, and only degenerate ones reach 0 x 0 and 71 x 86.
        const auto& size = sizes[Chance(0.02) ? 6 : Int(0, c.valid ? 3 : 5)];
        c.width = size[0];
        c.height = size[1];
        const double ranges[][2] = {{1.0, 1e14}, {1e-3, 1e3}, {0.1, 1e15}, {1e6, 1e7}};
        const auto& range = ranges[Int(0, 3)];
        c.axisMin = range[0];
        c.axisMax = range[1];
        if (!c.valid) {
            const char* steps[] = {"1", "3", "0", "-7", "2147483647", "x"};
            const char* pitches[] = {"50", "0", "-3", "99999999"};
            // Both values stay text, because Build puts them into the properties as strings; that
            // is how a step of "x" can be tried at all.
            c.step = Pick(steps);
            c.pitch = Chance(0.02) ? "1" : Pick(pitches);  // a tick every pixel
        }
        c.separator = Chance(0.5) ? '.' : ',';

        const int materialCount = Int(0, 3);
        for (int i = 0; i < materialCount; ++i) c.materials.push_back(MakeMaterial(c.valid));
        // A mixture picks its materials from 0 to materialCount - 1. Without a material that range
        // would be 0 to -1, which the integer distribution does not allow.
        const int mixtureCount = materialCount > 0 ? Int(0, 2) : 0;
        for (int i = 0; i < mixtureCount; ++i) c.mixtures.push_back(MakeMixture(c.valid, materialCount));
        const int measuredCount = Int(0, 2);
        for (int i = 0; i < measuredCount; ++i) c.measured.push_back(MakeMeasured(c.valid));
        return c;
    }

private:
    // The draw lies in [0, 1), so p = 0 never holds and p = 1 does.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // Both ends are included, unlike the upper end of Uniform.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    template <typename T, std::size_t N>
    T Pick(const T (&values)[N]) {
        // N is deduced from the array passed by reference, and 1 is taken off because Int includes
        // its upper end: four counts give the indices 0 to 3.
        return values[Int(0, static_cast<int>(N) - 1)];
    }

    // Builds a valid material first and then, for a degenerate case, replaces single fields, each
    // by its own chance. Most fields therefore stay sound around an odd one, and a material of a
    // degenerate case can even come out wholly valid.
    MaterialCase MakeMaterial(bool valid) {
        MaterialCase m;
        // As the editors accept them: 0.01 <= e_opt < e_s < 100000, 1e-12 <= tau <= 1,
        // 0 <= alfa <= 0.99 and 0.01 <= beta <= 1 (their sliders), 10 .. 10000 points.
        m.p.eopt = Chance(0.2) ? 0.01 : std::pow(10.0, Uniform(-2, 4));
        // The exponent is drawn, not the value, so small and large numbers come up equally often.
        // Adding a positive gap of at least 1e-6 keeps e_s above e_opt, and 99999 lies above the
        // largest e_opt of 10000.
        m.p.es = Chance(0.1) ? 99999.0 : m.p.eopt + std::pow(10.0, Uniform(-6, 4.5));
        if (!(m.p.es < 100000.0)) m.p.es = 99999.0;
        if (!(m.p.es > m.p.eopt + 2e-10)) m.p.eopt = m.p.es / 2;
        // One in five values sits exactly on a limit, where a continuous draw would practically
        // never land.
        m.p.tau = Chance(0.2) ? (Chance(0.5) ? 1e-12 : 1.0) : std::pow(10.0, Uniform(-12, 0));
        m.p.alfa = Chance(0.3) ? (Chance(0.5) ? 0.0 : 0.99) : Int(0, 99) * 0.01;
        m.p.beta = Chance(0.3) ? (Chance(0.5) ? 1.0 : 0.01) : Int(1, 100) * 0.01;
        const double sweeps[][2] = {{0.1, 1e15}, {1.0, 1e14}, {1e-3, 1e3}, {1e5, 1e6}};
        const auto& sweep = sweeps[Int(0, 3)];
        m.fMin = sweep[0];
        m.fMax = sweep[1];
        const int counts[] = {10, 50, 100};
        m.count = Pick(counts);
        if (valid) return m;

        // Zero, wrong signs and the ends of the double range. 5e-324 is the smallest positive
        // double, so halving it gives 0, and 1e308 minus -1e308 overflows to infinity.
        const double odd[] = {0.0, -1.0, -1e300, 1e300, 1e-300, -1e-300, 1e308, -1e308, 5e-324, 1.0, 1e5};
        if (Chance(0.4)) m.p.es = Chance(0.5) ? Pick(odd) : m.p.eopt - Uniform(0, 10);  // e_s <= e_opt
        // Comes after the change of e_s, so copying it makes the two exactly equal even when e_s
        // is already an odd value.
        if (Chance(0.4)) m.p.eopt = Chance(0.3) ? m.p.es : Pick(odd);
        const double taus[] = {0.0, -1.0, -1e-11, 1e-300, 1e300, 5e-324, 1e308, -1e308};
        if (Chance(0.4)) m.p.tau = Pick(taus);
        const double alfas[] = {1.0, -1.0, -0.5, 1.5, 2.0, -3.7, 1e300, -1e300, 0.999999999999};
        if (Chance(0.4)) m.p.alfa = Pick(alfas);
        const double betas[] = {0.0, -0.5, -1.0, 1.5, 3.0, 1e300, -1e300, 5e-324};
        if (Chance(0.4)) m.p.beta = Pick(betas);
        // Sweeps that start at zero, run backwards, never end, have no width or start below zero.
        // In the last one both ends are finite, yet their ratio of 1e600 overflows a double.
        const double oddSweeps[][2] = {{0.0, 1e15}, {1e15, 0.1}, {1.0, Inf}, {1.0, 1.0},
                                       {-1.0, 1e3}, {0.0, 0.0}, {1e-300, 1e300}};
        if (Chance(0.3)) {
            const auto& s = oddSweeps[Int(0, 6)];
            m.fMin = s[0];
            m.fMax = s[1];
        }
        const int oddCounts[] = {0, 1, 2, -3};
        if (Chance(0.3)) m.count = Pick(oddCounts);
        return m;
    }

    // Both indices are drawn independently, so a material may be mixed with itself. The caller
    // guarantees at least one material.
    MixtureCase MakeMixture(bool valid, int materials) {
        MixtureCase m;
        m.material1 = Int(0, materials - 1);
        m.material2 = Int(0, materials - 1);
        // The editor's sliders: ratio 0 .. 1 in percent, k 0 .. 1.
        m.ratio = Chance(0.3) ? (Chance(0.5) ? 0.0 : 1.0) : Int(0, 100) * 0.01;
        m.k = Chance(0.3) ? 0.0 : Int(0, 100) * 0.01;
        // All three rules are off together in about 3 % of the mixtures (0.3 cubed), in valid
        // cases too, so a mixture without a single curve has to work.
        for (bool& r : m.rules) r = Chance(0.7);
        if (valid) return m;
        const double ratios[] = {-0.5, 1.5, 1e300, -1e300, 5e-324};
        if (Chance(0.3)) m.ratio = Pick(ratios);
        const double ks[] = {0.0, -1.0, -0.5, -3.0, 1e300, -1e300, 1e-11, 7.0, 5e-324};
        if (Chance(0.5)) m.k = Pick(ks);
        // Marks a missing partner, which Build passes on as a null pointer; both may be missing at
        // once.
        if (Chance(0.1)) m.material1 = -1;
        if (Chance(0.1)) m.material2 = -1;
        return m;
    }

    MeasuredCase MakeMeasured(bool valid) {
        // Whatever a file can hold: finite numbers only, any order, any sign.
        MeasuredCase m;
        const int rows = valid ? Int(1, 5) : Int(0, 5);
        // Drawn once per series, so that whole series without loss occur and not just single zero
        // points.
        const bool zeroLoss = Chance(0.3);
        for (int i = 0; i < rows; ++i) {
            double f = std::pow(10.0, Uniform(-2, 16));
            if (Chance(0.2)) f = -f;
            if (Chance(0.1)) f = 0.0;
            // An exact 0 is given a chance of its own because it is the one e' under which
            // CheckExport accepts an undefined loss tangent in a valid case.
            double e1 = Chance(0.2) ? 0.0 : Uniform(-5, 100);
            double e2 = zeroLoss ? 0.0 : Uniform(-1, 50);
            // Replaces the whole row, so that extreme values meet each other, for instance an e'
            // of 5e-324 with an e'' of 1e308, whose quotient overflows.
            if (!valid && Chance(0.2)) {
                const double odd[] = {1e308, -1e308, 1e-308, 5e-324, 1e300};
                e1 = Pick(odd);
                e2 = Pick(odd);
                f = Pick(odd);
            }
            m.f.push_back(f);
            m.e1.push_back(e1);
            m.e2.push_back(e2);
        }
        return m;
    }

    std::mt19937_64 rng_;
};

// Run takes one case through its whole life: Build creates the objects once, Paint repaints them
// in the four combinations of mode and view with CheckAxes and CheckCanvas after each, and
// CheckExport reads back the written text. Clean has to follow before the next Run, since the
// objects and properties would otherwise pile up.
class RobustnessTest : public ModelTest {
protected:
    // The main window's layout of the five axes for a client area of w x h.
    void Layout(const Case& c) {
        const long long x = GetPropInt("axis:x-gap"), t = GetPropInt("axis:top-gap"),
                        b = GetPropInt("axis:bottom-gap");
        const int W = c.width, H = c.height;
        // Neither length is held above zero: for a 0 x 0 client they become -2x and -(t + b), and
        // the drawing has to cope with that.
        const int across = static_cast<int>(W - 2 * x), up = static_cast<int>(H - (t + b));
        const int base = static_cast<int>(H - b);
        // In the order of the axis indices: 0 and 3 run across, 1, 2 and 4 run up. Axis 2 differs
        // from axis 1 only in standing at the right edge.
        const int lengths[] = {across, up, up, across, up};
        for (int i = 0; i < AxisTotal; ++i) {
            axes[i]->length = lengths[i];
            axes[i]->originX = i == 2 ? static_cast<int>(W - x) : static_cast<int>(x);
            axes[i]->originY = base;
        }
        if (c.archSameScale) {
            int L = across;
            // Both Cole-Cole axes get one length, at most twice the height. With 600 across and
            // 200 up, 200 < 300 holds and both become 400; with 400 up the test fails and both
            // keep 600. The vertical axis may thus be longer than the plot is high.
            if (L > up && up < L / 2) L = 2 * up;
            axes[3]->length = L;
            axes[4]->length = L;
        }
        axes[0]->partner = axes[1];
        axes[1]->partner = axes[0];
        axes[2]->partner = axes[0];
        axes[3]->partner = axes[4];
        axes[4]->partner = axes[3];
        // Axes 1 and 2 are left out, as it is known only after the recomputation which of them is
        // shown; Paint decides on them.
        axes[0]->active = axes[3]->active = axes[4]->active = true;
    }

    // Materials are created before mixtures, because a mixture needs their pointers. The vector
    // made only maps case indices to pointers; Clean deletes the objects through the fixture's
    // lists.
    void Build(const Case& c) {
        Props["export:step"] = c.step;
        Props["axis-ver:opt-pitch"] = c.pitch;
        Props["axis-hor:opt-pitch"] = c.pitch;
        axes[0]->SetRange(c.axisMin, c.axisMax, false, false);
        std::vector<Material*> made;
        for (const MaterialCase& m : c.materials) {
            Material* material = AddMaterial("m", m.p, m.fMin, m.fMax, m.count);
            material->SetVisible(c.visible[0], c.visible[1], c.visible[2], c.visible[3]);
            made.push_back(material);
        }
        for (const MixtureCase& m : c.mixtures) {
            Material* m1 = m.material1 < 0 ? nullptr : made[m.material1];
            Material* m2 = m.material2 < 0 ? nullptr : made[m.material2];
            Mixture* mixture = AddMixture("x", m1, m2, m.ratio, m.k, m.rules[0], m.rules[1], m.rules[2]);
            SetVisible(mixture, c);
        }
        // Measured series are handled as a Mixture and so take their visibility through the same
        // four setters.
        for (const MeasuredCase& m : c.measured) SetVisible(AddMeasured("z", m.f, m.e1, m.e2), c);
    }

    static void SetVisible(Mixture* mixture, const Case& c) {
        mixture->SetEpsilon1Visible(c.visible[0]);
        mixture->SetEpsilon2Visible(c.visible[1]);
        mixture->SetDeltaVisible(c.visible[2]);
        mixture->SetColeColeVisible(c.visible[3]);
    }

    // One repaint of the main window: reset, recompute, axes, curves, axis names.
    void Paint(const Case& c, bool materialMode, bool coleCole) {
        Layout(c);
        // The frequency view shows axes 0 to 2, the Cole-Cole view axes 3 and 4. For axis 1 in the
        // frequency view both sides of the comparison are false, which makes it visible.
        for (int i = 0; i < AxisTotal; ++i) axes[i]->visible = coleCole == (i >= 3);
        ResetValueAxes();
        // All objects of the mode are recomputed before the first stroke, since the axes are asked
        // whether they are defined only after that.
        if (materialMode) {
            for (Material* m : materials) m->Recompute(c.sameScale, c.enlargementTo0, c.archSameScale, c.paintCount);
        } else {
            for (Mixture* m : mixtures) m->Recompute(c.sameScale, c.enlargementTo0, c.archSameScale, c.paintCount);
        }
        // Drops the previous repaint's operations, so CheckCanvas judges this one alone.
        canvas.Clear();
        auto shown = [](const Axis* a) { return a->IsDefined() && a->visible; };
        const bool left = shown(axes[1]), right = shown(axes[2]);
        // A value axis that stands alone is made the active one; with both or neither shown the
        // flags stay as they are.
        if (left && !right) axes[1]->active = true;
        if (right && !left) axes[2]->active = true;
        if (left || right) axes[0]->Draw();
        // Starts at 1 because the frequency axis has been handled above, where it is left out if
        // no value axis is shown. The others get the call even when undefined or hidden, so Draw
        // must bear that.
        for (int i = 1; i < AxisTotal; ++i) axes[i]->Draw();
        if (materialMode) {
            for (Material* m : materials) coleCole ? m->DrawColeCole() : m->Draw();
        } else {
            for (Mixture* m : mixtures) coleCole ? m->DrawColeCole() : m->Draw();
        }
        // The names follow the curves and so lie on top of them; the condition matches the one for
        // drawing axis 0.
        if (left || right) axes[0]->DrawName();
        for (int i = 1; i < AxisTotal; ++i) axes[i]->DrawName();
    }

    void CheckAxes() {
        for (int i = 0; i < AxisTotal; ++i) {
            const Axis& a = *axes[i];
            // An undefined axis promises nothing about its numbers, so they are not looked at.
            if (!a.IsDefined()) continue;
            SCOPED_TRACE("axis " + std::to_string(i));
            // The span may overflow for a range wider than half the double range; the mapping is then flat.
            const double values[] = {a.min, a.max, a.shownMin, a.shownMax, a.pitch};
            for (double v : values) {
                ASSERT_TRUE(std::isfinite(v)) << a.min << " " << a.max << " " << a.shownMin << " " << a.shownMax
                                              << " " << a.pitch;
            }
        }
    }

    void CheckCanvas() {
        // Origins lie within a few thousand pixels; mapped values are clamped to the pixel limit.
        const long long limit = static_cast<long long>(AxisMapping::PixelLimit) + 10000;
        for (const CanvasOp& op : canvas.ops) {
            // Widened to long long first, because the smallest 32-bit int has no positive
            // counterpart in its own type.
            const long long coords[] = {op.from.x, op.from.y, op.to.x, op.to.y};
            for (long long v : coords) {
                ASSERT_LE(std::llabs(v), limit) << "op " << op.kind << " " << op.text;
            }
            if (op.kind != CanvasOp::Text) continue;
            // This is a plain substring search, so the names given to the objects in Build must
            // not contain these letters; "m", "x" and "z" do not.
            for (const char* bad : {"INF", "NAN", "inf", "nan"}) {
                ASSERT_EQ(op.text.find(bad), std::string::npos) << op.text;
            }
        }
    }

    // Every cell is quoted; a value is "%f" or one of the non-finite tokens. For
    // valid parameters a token stands only in a tg d row under an e' of exactly 0.
    void CheckExport(const Case& c) {
        char* buffer = nullptr;
        std::size_t size = 0;
        // The stream writes into memory that it allocates and grows itself. The buffer and size
        // are valid only after a flush or close, and the buffer has to be freed here.
        std::FILE* file = open_memstream(&buffer, &size);
        ASSERT_NE(file, nullptr);
        bool ok = true;
        // The call stands before && ok, so every object is exported even after one has reported
        // failure; the other order would skip the rest.
        for (const Material* m : materials) ok = m->ExportValues(file, c.separator) && ok;
        for (const Mixture* m : mixtures) ok = m->ExportValues(file, c.separator) && ok;
        std::fclose(file);
        const std::string text(buffer, size);
        std::free(buffer);
        ASSERT_TRUE(ok);

        std::vector<std::vector<std::string_view>> rows;
        // All cells are views into text, which therefore has to stay alive and unchanged until the
        // last check.
        const std::string_view all(text);
        std::size_t start = 0;
        while (start < text.size()) {
            // The last line needs its line end too. An empty export has no lines at all and
            // passes, which is right for a case without objects.
            const std::size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "unterminated line";
            rows.push_back(SplitCells(all.substr(start, end - start)));
            start = end + 2;
        }
        // Each curve is a block of five lines: a title, then frequency, e', e'' and tg d. The loop
        // below relies on whole blocks when it looks ahead from r.
        ASSERT_EQ(rows.size() % 5, 0u);
        for (std::size_t r = 0; r < rows.size(); r += 5) {
            ASSERT_EQ(rows[r].size(), 1u);  // the title
            const char* headers[] = {"f (Hz)", "e' (-)", "e'' (-)", "tg D (-)"};
            for (int q = 0; q < 4; ++q) {
                const std::vector<std::string_view>& row = rows[r + 1 + q];
                ASSERT_FALSE(row.empty());
                ASSERT_EQ(row[0], headers[q]);
                for (std::size_t j = 1; j < row.size(); ++j) {
                    const std::string_view cell = row[j];
                    if (IsToken(cell)) {
                        // A degenerate case may hold a token in any value cell, but its other
                        // cells still have to be well-formed numbers.
                        if (!c.valid) continue;
                        // The loss tangent of a measured e' of 0 is the one undefined value.
                        ASSERT_EQ(q, 3) << "undefined " << headers[q] << " in " << rows[r][0];
                        // The e' row of the same block, read in the same column. For the block at
                        // r = 5 the tg d row is 9 and this one is 7.
                        const std::vector<std::string_view>& e1 = rows[r + 2];
                        ASSERT_LT(j, e1.size());
                        // A negative zero prints with its minus, so both spellings count. A tiny
                        // e' such as 1e-9 prints the same way, which is why the stored values are
                        // compared as well further down.
                        ASSERT_TRUE(e1[j] == Zero(c.separator, false) || e1[j] == Zero(c.separator, true))
                            << "tg d " << cell << " under e' " << e1[j] << " in " << rows[r][0];
                    } else {
                        ASSERT_TRUE(IsFixed(cell, c.separator)) << "cell '" << cell << "'";
                    }
                }
            }
        }
        // Underneath the text: for valid parameters a tg d is undefined only where e' is exactly 0.
        if (!c.valid) return;
        auto check = [](const GraphLine* e1, const GraphLine* delta) {
            if (e1 == nullptr || delta == nullptr) return;
            // Goes only as far as both lines have points, so a difference in length cannot cause a
            // read past the end.
            for (int i = 0; i < delta->count && i < e1->count; ++i) {
                if (std::isfinite(delta->yValues[i])) continue;
                // Negative zero compares equal to 0.0 and passes; any other value, however small,
                // does not.
                ASSERT_EQ(e1->yValues[i], 0.0) << "point " << i;
            }
        };
        for (const Material* m : materials) check(m->epsilon1Line, m->deltaLine);
        for (const Mixture* m : mixtures)
            for (int rule = 0; rule < MixingRuleCount; ++rule) check(m->epsilon1Lines[rule], m->deltaLines[rule]);
    }

    // The cells of one line, each quoted, separated by ";" (a quote inside doubled).
    // Plain pointer loops: megabytes of cells are read, in debug builds too.
    static std::vector<std::string_view> SplitCells(std::string_view line) {
        // The views keep doubled quotes as they are in the text. Errors use ADD_FAILURE and return
        // the cells found so far, because the ASSERT macros work only in functions that return
        // nothing.
        std::vector<std::string_view> cells;
        const char* p = line.data();
        const char* const end = p + line.size();
        while (p < end) {
            if (*p != '"') {
                ADD_FAILURE() << "unquoted cell: " << line;
                return cells;
            }
            // A quote followed by another belongs to the text and is passed in one step of two; a
            // single one ends the cell. For "a""b";"c" the cells are a""b and c.
            const char* first = ++p;
            while (p < end && (*p != '"' || (p + 1 < end && p[1] == '"'))) p += *p == '"' ? 2 : 1;
            if (p >= end) {
                ADD_FAILURE() << "unclosed quote: " << line;
                return cells;
            }
            cells.emplace_back(first, static_cast<std::size_t>(p - first));
            ++p;  // closing quote
            // Steps over the separator while testing it. At the end of the line nothing is tested,
            // so the last cell needs no separator, and one standing there is accepted.
            if (p < end && *p++ != ';') {
                ADD_FAILURE() << "no separator: " << line;
                return cells;
            }
        }
        return cells;
    }

    static bool IsToken(std::string_view cell) {
        return cell == "+INF" || cell == "-INF" || cell == "+NAN" || cell == "-NAN";
    }

    // Has to match what "%f" makes of zero: six decimals, with the case's separator in place of
    // the point.
    static std::string Zero(char separator, bool negative) {
        return std::string(negative ? "-" : "") + "0" + separator + "000000";
    }

    // "%f": optional minus, digits, the separator and six digits.
    static bool IsFixed(std::string_view cell, char separator) {
        const char* p = cell.data();
        const char* const end = p + cell.size();
        if (p < end && *p == '-') ++p;
        const char* digits = p;
        while (p < end && *p >= '0' && *p <= '9') ++p;
        // Exactly seven characters must be left after the digits, the separator and six decimals.
        // With ',' the cell "-12,500000" passes, while "12.500000", ",500000" and "12,5" fail.
        if (p == digits || end - p != 7 || *p != separator) return false;
        for (++p; p < end; ++p)
            if (*p < '0' || *p > '9') return false;
        return true;
    }

    // The objects are built once and repainted four times, so each repaint also starts from what
    // the one before left in them.
    void Run(const Case& c) {
        Build(c);
        for (bool materialMode : {true, false}) {
            for (bool coleCole : {false, true}) {
                SCOPED_TRACE(std::string(materialMode ? "materials" : "mixtures") + (coleCole ? " Cole-Cole" : " f"));
                // Catches here so that an exception is reported under the trace of its mode and
                // view; FAIL then leaves Run, and the export is not tried.
                try {
                    Paint(c, materialMode, coleCole);
                } catch (const std::exception& e) {
                    FAIL() << "exception: " << e.what();
                }
                CheckAxes();
                CheckCanvas();
                // A failed ASSERT in a helper leaves only that helper, so it has to be asked for
                // here to stop the remaining repaints.
                if (HasFatalFailure()) return;
            }
        }
        // Every object now holds the values of its last recomputation, as the export finds them.
        CheckExport(c);
    }

    void Clean() {
        // Mixtures go first because they were created with pointers to the materials; the other
        // way round they would outlive what they point to.
        for (Mixture* m : mixtures) delete m;
        mixtures.clear();
        for (Material* m : materials) delete m;
        materials.clear();
        // Undoes the step and pitches set by Build, so an odd value does not reach the next case.
        ResetProps();
    }
};

}  // namespace

TEST_F(RobustnessTest, RandomMaterialsAndMixturesPaintAndExportSoundly) {
    // A fixed seed repeats the same cases on each run with the same standard library, so a
    // reported case number can be run again.
    Generator generator(0x766f726eULL);
    for (int i = 0; i < 3000; ++i) {
        const Case c = generator.Next(i);
        Run(c);
        Clean();
        // Asked after Clean, so the objects are released even when the loop ends here. It also
        // sees the non-fatal failures from SplitCells, which do not stop Run.
        if (HasFailure()) {
            ADD_FAILURE() << "case " << i << ": " << Describe(c);
            break;  // one case in detail, not thousands
        }
    }
}

// The corners of the degenerate ranges, each alone on a sound material.
TEST_F(RobustnessTest, EachDegenerateParameterAlone) {
    // The five numbers are e_s, e_opt, tau, alfa and beta, in that order. Except in the last row,
    // the values not named stay sound, so a failure points at one parameter.
    struct Row {
        const char* name;
        MaterialParameters p;
    };
    const Row rows[] = {
        {"e_s = e_opt", {5.0, 5.0, 1e-6, 0.0, 1.0}},
        {"e_s < e_opt", {2.0, 5.0, 1e-6, 0.0, 1.0}},
        {"e_opt = 0", {5.0, 0.0, 1e-6, 0.0, 1.0}},
        {"e_opt < 0", {5.0, -3.0, 1e-6, 0.0, 1.0}},
        {"tau = 0", {7.0, 1.0, 0.0, 0.0, 1.0}},
        {"tau < 0", {7.0, 1.0, -1e-6, 0.0, 1.0}},
        {"tau = 1e-300", {7.0, 1.0, 1e-300, 0.0, 1.0}},
        {"tau = 1e300", {7.0, 1.0, 1e300, 0.0, 1.0}},
        {"alfa = 1", {7.0, 1.0, 1e-6, 1.0, 1.0}},
        {"alfa < 0", {7.0, 1.0, 1e-6, -1.0, 1.0}},
        {"alfa > 1", {7.0, 1.0, 1e-6, 2.5, 1.0}},
        {"beta = 0", {7.0, 1.0, 1e-6, 0.0, 0.0}},
        {"beta < 0", {7.0, 1.0, 1e-6, 0.0, -1.0}},
        {"beta > 1", {7.0, 1.0, 1e-6, 0.0, 3.0}},
        {"everything huge", {1e308, -1e308, 1e300, 1e300, 1e300}},
    };
    for (const Row& row : rows) {
        // The bits stand for the three couplings as in the generator, so the 15 rows with 8
        // options each make 120 runs.
        for (int option = 0; option < 8; ++option) {
            Case c;
            // Lets tokens stand in the export, since such parameters may have no defined value;
            // the axis and canvas checks stay as strict as before.
            c.valid = false;
            c.sameScale = option & 1;
            c.enlargementTo0 = option & 2;
            c.archSameScale = option & 4;
            c.materials.push_back({row.p, 0.1, 1e15, 40});
            c.materials.push_back({WaterParameters, 0.1, 1e15, 40});
            // The odd material is mixed once as the first and once as the second partner, the
            // second time with a negative k on top.
            c.mixtures.push_back({0, 1, 0.3, 0.0, {true, true, true}});
            c.mixtures.push_back({1, 0, 0.7, -2.0, {true, true, true}});
            c.paintCount = 40;
            SCOPED_TRACE(std::string(row.name) + " option " + std::to_string(option));
            Run(c);
            Clean();
            if (HasFailure()) return;
        }
    }
}

// The point counts at and beyond the settings window's limits, on sound objects.
TEST_F(RobustnessTest, PointCounts) {
    for (int count : {0, 1, 2, 10, 10000, -1}) {
        // Stands for all couplings off and all on; the flags are set from option == 7, not from
        // single bits.
        for (int option : {0, 7}) {
            if (count == 10000 && option == 0) continue;  // the largest count once, with every coupling
            Case c;
            c.sameScale = c.enlargementTo0 = c.archSameScale = option == 7;
            c.materials.push_back({WaterParameters, 0.1, 1e15, count});
            c.materials.push_back({DebyeParameters, 0.1, 1e15, count});
            c.mixtures.push_back({0, 1, 0.25, 0.0, {true, true, true}});
            c.mixtures.push_back({1, 0, 1.0, 0.5, {true, true, true}});
            // The frequencies are unsorted and include a negative one and zero. The second row has
            // both e' and e'' at 0, so its loss tangent is 0/0, the undefined value that the
            // strict export check has to let through.
            c.measured.push_back({{1e3, 1e2, -5.0, 0.0}, {4.0, 0.0, 3.0, 2.0}, {0.0, 0.0, 0.0, 0.0}});
            c.paintCount = count;
            SCOPED_TRACE("count " + std::to_string(count) + " option " + std::to_string(option));
            Run(c);
            Clean();
            if (HasFailure()) return;
        }
    }
}
