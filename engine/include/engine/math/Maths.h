#pragma once

namespace engine {

// The elementary functions the game, the engine and the physics use, written out in plain
// double arithmetic (+, -, *, / and sqrt, each rounded the one IEEE way) instead of taken from
// the C library, whose results differ in the last bits between the desktop's and the browser's:
// the same arguments give the same bits on every platform, so a race plays the same everywhere.
// The double forms are accurate to a few units in the last place; special values follow the C
// library.
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Exp2(double x);
double Log(double x);
double Log2(double x);
double Pow(double x, double y);

// Single precision: computed in double with shorter series, then rounded once to a float.
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Exp2(float x);
float Log(float x);
float Log2(float x);
float Pow(float x, float y);

}  // namespace engine
