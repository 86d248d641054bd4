#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace app {

// A small RGBA picture drawn on the CPU: filled boxes, lines, discs and text
// in a built-in 5x7 letter set, so a map looks the same on every machine.
class MapCanvas {
public:
    MapCanvas(int width, int height, engine::Color background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    void Fill(float x0, float y0, float x1, float y1, engine::Color color);
    void Frame(float x0, float y0, float x1, float y1, engine::Color color);
    void Line(float x0, float y0, float x1, float y1, float width, engine::Color color);
    void Disc(float x, float y, float radius, engine::Color color);
    // Upper-case letters, digits and a few marks, `scale` pixels a dot; the
    // left edge of the first letter at x, the top at y. Returns the width drawn.
    int Text(int x, int y, const std::string& text, int scale, engine::Color color);
    static int TextWidth(const std::string& text, int scale);
    // A drawing coordinate as a whole pixel: far-off (or not-a-number) places come out far
    // off the canvas, never beyond what an int holds.
    static int Pixel(float coordinate);

private:
    void Blend(int x, int y, engine::Color color);

    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace app
