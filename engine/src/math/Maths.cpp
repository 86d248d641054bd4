#include "engine/math/Maths.h"

#include <array>
#include <cmath>
#include <limits>

// Only operations that IEEE 754 rounds one way are used here: + - * / sqrt, and the exact
// floor, ldexp, frexp and copysign. The polynomials are the classic minimax and series forms,
// cut short for the single-precision functions (whose results need only round to the right
// float), which keeps them as cheap as the C library's.
namespace engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits: k * part is exact for |k| < 2^20.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kLog2E = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;

constexpr std::array<double, 6> kSinTerms = {
    -1.66666666666666324348e-01, 8.33333333332248946124e-03,  -1.98412698298579493134e-04,
    2.75573137070700676789e-06,  -2.50507602534068634195e-08, 1.58969099521155010221e-10};
constexpr std::array<double, 6> kCosTerms = {
    4.16666666666666019037e-02,  -1.38888888888741095749e-03, 2.48015872894767294178e-05,
    -2.75573143513906633035e-07, 2.08757232129817482790e-09,  -1.13596475577881948265e-11};
// 1/n, and the atan series' (-1)^n / (2n + 1), worked out by the compiler: each is the division
// rounded once, as it would be at run time, but costs nothing per call.
constexpr auto kReciprocals = [] {
    std::array<double, 32> table{};
    for (int n = 1; n < 32; ++n) table[size_t(n)] = 1.0 / double(n);
    return table;
}();
constexpr auto kAtanTerms = [] {
    std::array<double, 16> table{};
    for (int n = 1; n < 16; ++n) table[size_t(n)] = ((n % 2) ? -1.0 : 1.0) / double(2 * n + 1);
    return table;
}();

// How many terms each series takes: a double's worth, or a float's with room to spare
// (the first term left out is below 2^-33 of the result).
template <bool Single>
struct Terms {
    static constexpr int sin = Single ? 4 : 6;
    static constexpr int atan = Single ? 8 : 15;
    static constexpr int exp = Single ? 8 : 13;
    static constexpr int log = Single ? 6 : 11;
};

// c[0] + c[1] z + ... + c[n-1] z^(n-1), from the highest term down.
template <size_t N, size_t K>
double Horner(const std::array<double, K>& c, double z, size_t first = 0) {
    double sum = c[first + N - 1];
#pragma GCC unroll 16
    for (size_t i = N - 1; i > 0; --i) sum = c[first + i - 1] + z * sum;
    return sum;
}

// The same four or eight terms in pairs (z2 = z * z, z4 = z2 * z2): a few roundings of a double
// apart from Horner's, far below a float's, but half the chain of dependent operations.
template <size_t K>
double Estrin4(const std::array<double, K>& c, double z, double z2, size_t first = 0) {
    return (c[first] + z * c[first + 1]) + z2 * (c[first + 2] + z * c[first + 3]);
}

template <size_t K>
double Estrin8(const std::array<double, K>& c, double z, size_t first = 0) {
    const double z2 = z * z;
    return Estrin4(c, z, z2, first) + (z2 * z2) * Estrin4(c, z, z2, first + 4);
}

static_assert(Terms<true>::sin == 4 && Terms<true>::atan == 8, "the float forms' Estrin terms");

// sin and cos on [-pi/4, pi/4].
template <bool Single>
double SinKernel(double r) {
    const double z = r * r;
    if constexpr (Single) {
        return r + r * z * Estrin4(kSinTerms, z, z * z);
    } else {
        return r + r * z * Horner<Terms<Single>::sin>(kSinTerms, z);
    }
}

template <bool Single>
double CosKernel(double r) {
    const double z = r * r;
    if constexpr (Single) {
        const double z2 = z * z;
        return 1.0 - 0.5 * z + z2 * Estrin4(kCosTerms, z, z2);
    } else {
        return 1.0 - 0.5 * z + z * z * Horner<Terms<Single>::sin>(kCosTerms, z);
    }
}

// x = r + quadrant * pi/2 with |r| <= pi/4 (a little more far from zero).
double Reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = int(k - 4.0 * std::floor(k * 0.25));
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan on [0, 1].
template <bool Single>
double AtanUnit(double a) {
    // Past tan(pi/12), atan(a) = pi/6 + atan((a*sqrt3 - 1) / (a + sqrt3)).
    constexpr double kTanPiOver12 = 2.67949192431122706473e-01;
    constexpr double kSqrt3 = 1.73205080756887719318e+00;
    constexpr double kPiOver6 = 5.23598775598298815659e-01;
    double offset = 0.0;
    if (a > kTanPiOver12) {
        a = (a * kSqrt3 - 1.0) / (a + kSqrt3);
        offset = kPiOver6;
    }
    const double z = a * a;
    // z t1 + z^2 t2 + ...: in the double form's nesting, z * (t1 + z * (t2 + ...)).
    double sum = 0.0;
    if constexpr (Single) {
        sum = z * Estrin8(kAtanTerms, z, 1);
    } else {
        sum = z * kAtanTerms[Terms<Single>::atan];
#pragma GCC unroll 16
        for (int n = Terms<Single>::atan - 1; n >= 1; --n) sum = z * (kAtanTerms[size_t(n)] + sum);
    }
    return offset + (a + a * sum);
}

// exp(r) for |r| <= ln2 / 2.
template <bool Single>
double ExpKernel(double r) {
    double sum = 1.0;
    for (int n = Terms<Single>::exp; n >= 1; --n) sum = 1.0 + r * sum * kReciprocals[size_t(n)];
    return sum;
}

// ln(m) for m in [sqrt(1/2), sqrt(2)), through s = (m - 1) / (m + 1).
template <bool Single>
double LogKernel(double m) {
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double sum = 0.0;
    for (int n = Terms<Single>::log; n >= 1; --n) sum = z * (kReciprocals[size_t(2 * n + 1)] + sum);
    return 2.0 * (s + s * sum);
}

// x = m * 2^e with m in [sqrt(1/2), sqrt(2)), for finite x > 0.
double Split(double x, int& e) {
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    return m;
}

bool IsOddInteger(double y) {
    return std::floor(y) == y && std::fabs(y) < 9007199254740992.0 &&
           std::floor(y * 0.5) != y * 0.5;
}

// Below this size x * 2/pi + 0.5 rounds down to 0, so Reduce would give x itself, in quadrant 0.
constexpr double kNoReduction = 0.78;

template <bool Single>
double SinOf(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0) return x;  // keeps the sign of zero
    if (std::fabs(x) < kNoReduction) return SinKernel<Single>(x);
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0:
            return SinKernel<Single>(r);
        case 1:
            return CosKernel<Single>(r);
        case 2:
            return -SinKernel<Single>(r);
        default:
            return -CosKernel<Single>(r);
    }
}

template <bool Single>
double CosOf(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (std::fabs(x) < kNoReduction) return CosKernel<Single>(x);
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
        case 0:
            return CosKernel<Single>(r);
        case 1:
            return -SinKernel<Single>(r);
        case 2:
            return -CosKernel<Single>(r);
        default:
            return SinKernel<Single>(r);
    }
}

template <bool Single>
double TanOf(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0) return x;
    int quadrant = 0;
    const double r = Reduce(x, quadrant);
    const double s = SinKernel<Single>(r), c = CosKernel<Single>(r);
    return (quadrant % 2) ? -c / s : s / c;
}

template <bool Single>
double AtanOf(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    const double angle = a > 1.0 ? kHalfPi - AtanUnit<Single>(1.0 / a) : AtanUnit<Single>(a);
    return std::copysign(angle, x);
}

template <bool Single>
double Atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    if (y == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    if (x == 0.0) return std::copysign(kHalfPi, y);
    if (std::isinf(x) && std::isinf(y))
        return std::copysign(std::signbit(x) ? 3.0 * kPi / 4.0 : kPi / 4.0, y);
    if (std::isinf(x)) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    const double ax = std::fabs(x), ay = std::fabs(y);
    // The smaller over the larger keeps the quotient in [0, 1] and accurate.
    double angle = ay <= ax ? AtanUnit<Single>(ay / ax) : kHalfPi - AtanUnit<Single>(ax / ay);
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

template <bool Single>
double AsinOf(double x) {
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    return Atan2Of<Single>(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

template <bool Single>
double AcosOf(double x) {
    if (!(std::fabs(x) <= 1.0)) return kNaN;
    return Atan2Of<Single>(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

template <bool Single>
double ExpOf(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return kInfinity;
    if (x < -745.1332191019412) return 0.0;
    const double k = std::floor(x * kLog2E + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    return std::ldexp(ExpKernel<Single>(r), int(k));
}

template <bool Single>
double Exp2Of(double x) {
    if (std::isnan(x)) return x;
    if (x >= 1024.0) return kInfinity;
    if (x < -1075.0) return 0.0;
    const double k = std::floor(x + 0.5);
    return std::ldexp(ExpKernel<Single>((x - k) * kLn2), int(k));
}

template <bool Single>
double LogOf(double x) {
    if (std::isnan(x) || x == kInfinity) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInfinity;
    int e = 0;
    const double m = Split(x, e);
    return double(e) * kLn2Hi + (LogKernel<Single>(m) + double(e) * kLn2Lo);
}

template <bool Single>
double Log2Of(double x) {
    if (std::isnan(x) || x == kInfinity) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInfinity;
    int e = 0;
    const double m = Split(x, e);
    return double(e) + LogKernel<Single>(m) * kLog2E;
}

template <bool Single>
double PowOf(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool odd = IsOddInteger(y);
    if (x == 0.0) {
        const double magnitude = y < 0.0 ? kInfinity : 0.0;
        return odd ? std::copysign(magnitude, x) : magnitude;
    }
    if (std::isinf(y)) {
        const double a = std::fabs(x);
        if (a == 1.0) return 1.0;
        return (a > 1.0) == (y > 0.0) ? kInfinity : 0.0;
    }
    if (x < 0.0) {
        if (std::floor(y) != y) return kNaN;
        const double magnitude = PowOf<Single>(-x, y);
        return odd ? -magnitude : magnitude;
    }
    if (std::isinf(x)) return y < 0.0 ? 0.0 : kInfinity;
    // y * log2(x) in two parts: the exponent's whole part, then the fraction.
    int e = 0;
    const double m = Split(x, e);
    const double whole = y * double(e);
    const double k = std::floor(whole);
    const double rest = (whole - k) + y * (LogKernel<Single>(m) * kLog2E);
    return std::ldexp(Exp2Of<Single>(rest), int(std::fmax(std::fmin(k, 4096.0), -4096.0)));
}

}  // namespace

// clang-format off
double Sin(double x) { return SinOf<false>(x); }
double Cos(double x) { return CosOf<false>(x); }
double Tan(double x) { return TanOf<false>(x); }
double Asin(double x) { return AsinOf<false>(x); }
double Acos(double x) { return AcosOf<false>(x); }
double Atan(double x) { return AtanOf<false>(x); }
double Atan2(double y, double x) { return Atan2Of<false>(y, x); }
double Exp(double x) { return ExpOf<false>(x); }
double Exp2(double x) { return Exp2Of<false>(x); }
double Log(double x) { return LogOf<false>(x); }
double Log2(double x) { return Log2Of<false>(x); }
double Pow(double x, double y) { return PowOf<false>(x, y); }

float Sin(float x) { return float(SinOf<true>(x)); }
float Cos(float x) { return float(CosOf<true>(x)); }
float Tan(float x) { return float(TanOf<true>(x)); }
float Asin(float x) { return float(AsinOf<true>(x)); }
float Acos(float x) { return float(AcosOf<true>(x)); }
float Atan(float x) { return float(AtanOf<true>(x)); }
float Atan2(float y, float x) { return float(Atan2Of<true>(y, x)); }
float Exp(float x) { return float(ExpOf<true>(x)); }
float Exp2(float x) { return float(Exp2Of<true>(x)); }
float Log(float x) { return float(LogOf<true>(x)); }
float Log2(float x) { return float(Log2Of<true>(x)); }
float Pow(float x, float y) { return float(PowOf<true>(x, y)); }
// clang-format on

}  // namespace engine
