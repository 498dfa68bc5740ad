// The least arithmetic the curves' numbers need, without curves, axes or
// drawing: the yardsticks the recompute and paint benchmarks are compared to.
// Everything that does not depend on the frequency is worked out once per
// material or mixture, as any implementation may; per point only the formulas
// remain (the same operations in the same order as the model's, so that the
// yardstick computes the very numbers the curves hold).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/Scene.h"
#include "config/Values.h"
#include "model/Material.h"

namespace {

// Values read at run time, as the model reads its parameters: no formula is
// worked out by the compiler for known inputs (pow(x, 2) as x * x, say).
double Opaque(double x)
{
    volatile double v = x;
    return v;
}

vorn::MaterialParameters Opaque(const vorn::MaterialParameters& p)
{
    vorn::MaterialParameters q;
    q.es = Opaque(p.es);
    q.eopt = Opaque(p.eopt);
    q.tau = Opaque(p.tau);
    q.alfa = Opaque(p.alfa);
    q.beta = Opaque(p.beta);
    return q;
}

std::vector<double> LogSweep(int count, double fmin, double fmax)
{
    std::vector<double> f(count);
    const double step = std::pow(10.0, (std::log10(fmax) - std::log10(fmin)) / (count - 1));
    double x = fmin;
    for (int i = 0; i < count; ++i) {
        f[i] = x;
        x *= step;
    }
    return f;
}

// The frequency-independent terms of the relaxation model.
struct Relaxation {
    explicit Relaxation(const vorn::MaterialParameters& p)
        : eopt(p.eopt),
          delta(p.es - p.eopt),
          P(std::sin((0.5 * p.alfa) * 3.141592653589793)),
          Q(std::cos((0.5 * p.alfa) * 3.141592653589793)),
          w(6.283185307179586 * p.tau),
          exponent(1 - p.alfa),
          beta(p.beta),
          halfBeta(-p.beta / 2)
    {
    }

    // e' and e'' at one frequency. (w f)^1 is w f itself.
    void Value(double f, double& e1, double& e2) const
    {
        const double W = exponent == 1.0 ? w * f : std::pow(w * f, exponent);
        const double A = 1 + W * P;
        const double B = W * Q;
        const double r = A * A + B * B;
        const double theta = std::atan(B / A);
        const double m = delta * std::pow(r, halfBeta);
        e1 = eopt + m * std::cos(beta * theta);
        e2 = m * std::sin(beta * theta);
    }

    double eopt, delta, P, Q, w, exponent, beta, halfBeta;
};

// y rounded down to ten decimals (10^10 is exact).
inline double Floor10(double y) { return std::floor(y * 1e10) / 1e10; }

inline double Lichtenecker(double e1, double e2, double v, double k, double inverseK, bool logarithmic)
{
    if (logarithmic)
        return std::pow(10.0, std::log10(e1) * v + (1 - v) * std::log10(e2));
    return std::pow(std::pow(e1, k) * v + (1 - v) * std::pow(e2, k), inverseK);
}

inline double Maxwell(double e1, double e2, double v)
{
    return e2 + (3 * v * e2) * (e1 - e2) / (e1 + 2 * e2);
}

inline double Bottcher(double e1, double e2, double v)
{
    const double B = (e1 - 2 * e2) - (3 * v) * (e1 - e2);
    return (std::sqrt(B * B + 8 * e1 * e2) - B) * 0.25;
}

void BM_RelaxationFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> f = LogSweep(n, 0.1, 1e15);
    std::vector<double> e1(n), e2(n);
    const vorn::MaterialParameters p = Opaque({7, 1, 5e-5, 0, 1});  // the default material
    for (auto _ : state) {
        const Relaxation model(p);
        for (int i = 0; i < n; ++i)
            model.Value(f[i], e1[i], e2[i]);
        benchmark::DoNotOptimize(e1.data());
        benchmark::DoNotOptimize(e2.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RelaxationFloor)->Arg(10000);

// The heavy scene: 20 materials, 10 mixtures of them with all three rules, 10000 points.
void BM_HeavyArithmeticFloor(benchmark::State& state)
{
    constexpr int n = bench::HeavyPoints, materials = bench::HeavyMaterials, mixtures = bench::HeavyMixtures;
    const std::vector<double> f = LogSweep(n, 0.1, 1e15);
    std::vector<std::vector<double>> m1(materials, std::vector<double>(n)), m2 = m1, md = m1;
    std::vector<double> out1(n), out2(n), outd(n);
    std::vector<vorn::MaterialParameters> params;
    for (int m = 0; m < materials; ++m)
        params.push_back(Opaque(bench::HeavyMaterial(m)));
    const double v = Opaque(bench::HeavyRatio), k = Opaque(bench::HeavyK);
    for (auto _ : state) {
        for (int m = 0; m < materials; ++m) {
            const Relaxation model(params[m]);
            double* a1 = m1[m].data();
            double* a2 = m2[m].data();
            double* ad = md[m].data();
            for (int i = 0; i < n; ++i) {
                model.Value(f[i], a1[i], a2[i]);
                ad[i] = a2[i] / a1[i];
            }
        }
        for (int x = 0; x < mixtures; ++x) {
            const double* a1 = m1[2 * x].data();
            const double* a2 = m2[2 * x].data();
            const double* b1 = m1[2 * x + 1].data();
            const double* b2 = m2[2 * x + 1].data();
            const bool logarithmic = AlmostEqual(k, 0);
            const double inverseK = 1.0 / k;
            for (int rule = 0; rule < 3; ++rule) {
                for (int i = 0; i < n; ++i) {
                    double y1, y2;
                    if (rule == 0) {
                        y1 = Lichtenecker(a1[i], b1[i], v, k, inverseK, logarithmic);
                        y2 = Lichtenecker(a2[i], b2[i], v, k, inverseK, logarithmic);
                    } else if (rule == 1) {
                        y1 = Maxwell(a1[i], b1[i], v);
                        y2 = Maxwell(a2[i], b2[i], v);
                    } else {
                        y1 = Bottcher(a1[i], b1[i], v);
                        y2 = Bottcher(a2[i], b2[i], v);
                    }
                    out1[i] = Floor10(y1);
                    out2[i] = Floor10(y2);
                    outd[i] = out2[i] / out1[i];
                }
                benchmark::DoNotOptimize(out1.data());
                benchmark::DoNotOptimize(out2.data());
                benchmark::DoNotOptimize(outd.data());
                benchmark::ClobberMemory();
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * (materials + mixtures * 3));
}
BENCHMARK(BM_HeavyArithmeticFloor)->Unit(benchmark::kMillisecond);

}  // namespace
