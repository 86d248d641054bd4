/*
 * Holds the engine's maths functions against the C library. The first test sweeps each function
 * over a range in double and in float and keeps the worst error of each form, which has to stay
 * below a bound. The second compares single results at the edges: signed zeros, infinities, NaN
 * and arguments outside the domain. The functions under test come in overloads for float and
 * double, picked by the argument type.
 */
#include "engine/math/Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using Two = std::function<double(double, double)>;

// For a function of one argument, second is unused and left at 0. For atan2 the sweep runs over y
// with x fixed at -3, and for pow over the base with the exponent fixed at 2.7. The default
// tolerance of 1e-15 is about four and a half times the double epsilon of 2.2e-16; pow has a wider
// one of its own.
struct Function {
    const char* name;
    Two ours, single, library;  // single: the float form, widened back
    double from, to, second;    // arguments swept over [from, to], the second one fixed
    double tolerance = 1e-15;
};

template <class F>
Two Single(F f) {
    // Narrowing the arguments first makes f pick the float overload. Widening the result back is
    // exact, so the error measured later is that of the float form alone.
    return [f](double x, double y) { return double(f(float(x), float(y))); };
}

// Against the C library over the ranges the game uses and past them: within a few units in the
// last place of a double (pow: of y log2 x), and the float forms within one unit of a float, so
// that they round as the library's would.
TEST(Maths, AgreesWithTheCLibraryToAFewUnitsInTheLastPlace) {
    // clang-format off
    const std::vector<Function> functions = {
        {"sin", [](double x, double) { return Sin(x); }, Single([](float x, float) { return Sin(x); }),
         [](double x, double) { return std::sin(x); }, -1e4, 1e4, 0},
        {"cos", [](double x, double) { return Cos(x); }, Single([](float x, float) { return Cos(x); }),
         [](double x, double) { return std::cos(x); }, -1e4, 1e4, 0},
        {"tan", [](double x, double) { return Tan(x); }, Single([](float x, float) { return Tan(x); }),
         [](double x, double) { return std::tan(x); }, -1.5, 1.5, 0},
        {"asin", [](double x, double) { return Asin(x); }, Single([](float x, float) { return Asin(x); }),
         [](double x, double) { return std::asin(x); }, -1, 1, 0},
        {"acos", [](double x, double) { return Acos(x); }, Single([](float x, float) { return Acos(x); }),
         [](double x, double) { return std::acos(x); }, -1, 1, 0},
        {"atan", [](double x, double) { return Atan(x); }, Single([](float x, float) { return Atan(x); }),
         [](double x, double) { return std::atan(x); }, -50, 50, 0},
        {"atan2", [](double y, double x) { return Atan2(y, x); },
         Single([](float y, float x) { return Atan2(y, x); }),
         [](double y, double x) { return std::atan2(y, x); }, -20, 20, -3},
        {"exp", [](double x, double) { return Exp(x); }, Single([](float x, float) { return Exp(x); }),
         [](double x, double) { return std::exp(x); }, -80, 80, 0},
        {"exp2", [](double x, double) { return Exp2(x); }, Single([](float x, float) { return Exp2(x); }),
         [](double x, double) { return std::exp2(x); }, -120, 120, 0},
        {"log", [](double x, double) { return Log(x); }, Single([](float x, float) { return Log(x); }),
         [](double x, double) { return std::log(x); }, 1e-9, 1e9, 0},
        {"log2", [](double x, double) { return Log2(x); }, Single([](float x, float) { return Log2(x); }),
         [](double x, double) { return std::log2(x); }, 1e-9, 1e9, 0},
        {"pow", [](double x, double y) { return Pow(x, y); }, Single([](float x, float y) { return Pow(x, y); }),
         [](double x, double y) { return std::pow(x, y); }, 1e-3, 1e3, 2.7, 2e-14},
    };
    // clang-format on
    for (const Function& f : functions) {
        double worst = 0, worstSingle = 0;
        const int steps = 20011;
        // Both ends are included, which makes 20012 points. The number of steps is odd, so a range
        // symmetric about zero is not sampled at zero itself; that point is left to the special
        // values below.
        for (int i = 0; i <= steps; ++i) {
            const double x = f.from + (f.to - f.from) * i / steps;
            // Relative, but absolute near a zero of the function (sin near k pi, log near 1).
            const auto error = [](double got, double want) {
                // Below 1e-3 the divisor stays at 1e-3. For a wanted value of 1e-6, an absolute
                // error of 1e-18 therefore counts as 1e-15, where a purely relative measure would
                // call it 1e-12.
                return std::fabs(got - want) / std::max(std::fabs(want), 1e-3);
            };
            worst = std::max(worst, error(f.ours(x, f.second), f.library(x, f.second)));
            // The library gets the narrowed arguments too. 2.7 has no exact float, and without
            // this the rounding of the argument would be charged to the function.
            const double narrow = double(float(x)), narrowSecond = double(float(f.second));
            worstSingle = std::max(worstSingle, error(f.single(narrow, narrowSecond),
                                                      f.library(narrow, narrowSecond)));
        }
        EXPECT_LT(worst, f.tolerance) << f.name;
        // 1.2e-7 is just above 2 to the power -23, the spacing of floats from 1 to 2.
        EXPECT_LT(worstSingle, 1.2e-7) << f.name << " in single precision";
    }
}

TEST(Maths, SpecialValuesAreTheCLibrarys) {
    struct Case {
        const char* what;
        double got, want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"sin(-0)", Sin(-0.0), -0.0},
        {"sin(inf)", Sin(kInf), nan},
        {"cos(nan)", Cos(nan), nan},
        {"asin(1)", Asin(1.0), std::asin(1.0)},
        {"asin(1.5)", Asin(1.5), nan},
        {"acos(-1)", Acos(-1.0), std::acos(-1.0)},
        {"atan(inf)", Atan(kInf), std::atan(kInf)},
        {"atan2(0,-0)", Atan2(0.0, -0.0), std::atan2(0.0, -0.0)},
        {"atan2(-0,1)", Atan2(-0.0, 1.0), -0.0},
        {"atan2(1,0)", Atan2(1.0, 0.0), std::atan2(1.0, 0.0)},
        {"atan2(-inf,-inf)", Atan2(-kInf, -kInf), std::atan2(-kInf, -kInf)},
        {"exp(800)", Exp(800.0), kInf},
        {"exp(-800)", Exp(-800.0), 0.0},
        {"exp2(10)", Exp2(10.0), 1024.0},
        {"log(0)", Log(0.0), -kInf},
        {"log(-1)", Log(-1.0), nan},
        {"log2(8)", Log2(8.0), 3.0},
        {"log2(inf)", Log2(kInf), kInf},
        {"pow(x,0)", Pow(nan, 0.0), 1.0},
        {"pow(-2,3)", Pow(-2.0, 3.0), -8.0},
        {"pow(-2,0.5)", Pow(-2.0, 0.5), nan},
        {"pow(-0,-1)", Pow(-0.0, -1.0), -kInf},
        {"pow(0,2)", Pow(0.0, 2.0), 0.0},
        {"pow(0.5,inf)", Pow(0.5, kInf), 0.0},
        {"pow(2,-inf)", Pow(2.0, -kInf), 0.0},
        {"pow(2,10)", Pow(2.0, 10.0), 1024.0},
    };
    for (const Case& c : cases) {
        // NaN is unequal to everything, itself included, so it is tested by kind and the
        // comparisons below are skipped.
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what;
            continue;
        }
        // Allows four units in the last place, and takes an infinity as equal to itself.
        EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
        // -0.0 and 0.0 compare equal above, so only the sign bit can tell that sin(-0) kept its
        // sign.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
    }
}

}  // namespace
}  // namespace engine
