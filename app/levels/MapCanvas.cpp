/*
 * Draws shapes and text into a buffer of four bytes a pixel, row after row, entirely on the CPU.
 * The shapes take float coordinates, turn them into whole pixels through Pixel and write through
 * Blend, which drops whatever falls off the canvas. Frame and Text are built from Fill, while Line
 * and Disc call Blend themselves. Each call mixes with what is already there, so the order of the
 * calls is the order of the layers.
 */
#include "app/levels/MapCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace app {
namespace {

// Each letter is seven rows of five dots, the top row first.
struct Glyph {
    char letter;
    // Every row needs five characters: Text reads columns 0 to 4 without looking at the length.
    const char* rows[7];
};

// Lower-case letters need no entry because FindGlyph folds them to upper case. A space has none
// either and so comes out as an empty cell.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};

// Searches the table from the front and gives null for a character without an entry. The cast to
// unsigned char is needed because toupper is undefined for the negative values a plain char can
// hold.
const Glyph* FindGlyph(char letter) {
    const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
    for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == upper) return &glyph;
    return nullptr;
}

// Clamping comes before scaling, so a colour beyond 0..1 ends at 0 or 255 and does not wrap around
// in the byte. 0.5 becomes 127.5 and rounds to 128.
uint8_t Channel(float value) {
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MapCanvas::MapCanvas(int width, int height, engine::Color background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height) * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = Channel(background.r);
        pixels_[i + 1] = Channel(background.g);
        pixels_[i + 2] = Channel(background.b);
        // The background's own alpha is not used. Blend leaves this fourth byte alone, so the
        // picture stays opaque whatever is drawn on it.
        pixels_[i + 3] = 255;
    }
}

int MapCanvas::Pixel(float coordinate) {
    // Two to the 24th is far beyond a canvas yet far below the limit of an int, so callers can
    // still add small offsets to the result without overflow.
    constexpr float kFar = float(1 << 24);
    // Written as a negation because a comparison with not-a-number is false, which sends that case
    // down this branch too.
    if (!(coordinate > -kFar)) return -(1 << 24);  // also not a number
    return int(std::lround(std::min(coordinate, kFar)));
}

void MapCanvas::Blend(int x, int y, engine::Color color) {
    // Line relies on this test, since it does not clip its stamps beforehand.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* pixel = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const float channels[3] = {color.r, color.g, color.b};
    // The old value is weighted by what the new colour lets through: black at alpha 0.25 over 255
    // gives 0.75, stored as 191.
    for (int c = 0; c < 3; ++c) pixel[c] = Channel(pixel[c] / 255.0f * (1 - a) + channels[c] * a);
}

void MapCanvas::Fill(float x0, float y0, float x1, float y1, engine::Color color) {
    // The corners may come in either order. The right and bottom edges are left out, but a box
    // always covers at least one pixel each way: x from 3.2 to 3.4 rounds to 3 and 3, and the
    // loop's left + 1 still draws column 3.
    const int left = Pixel(std::min(x0, x1)), right = Pixel(std::max(x0, x1));
    const int top = Pixel(std::min(y0, y1)), bottom = Pixel(std::max(y0, y1));
    // Only the part on the canvas is walked.
    for (int y = std::max(top, 0); y < std::min(std::max(bottom, top + 1), height_); ++y)
        for (int x = std::max(left, 0); x < std::min(std::max(right, left + 1), width_); ++x)
            Blend(x, y, color);
}

void MapCanvas::Frame(float x0, float y0, float x1, float y1, engine::Color color) {
    // The four strips lie inside the box. The right and bottom ones start one pixel back because
    // Fill leaves out its far edge.
    Fill(x0, y0, x1, y0 + 1, color);
    Fill(x0, y1 - 1, x1, y1, color);
    Fill(x0, y0, x0 + 1, y1, color);
    Fill(x1 - 1, y0, x1, y1, color);
}

void MapCanvas::Line(float x0, float y0, float x1, float y1, float width, engine::Color color) {
    // A line from far off the canvas is stamped no more finely than one that crosses it.
    const float length = std::hypot(x1 - x0, y1 - y0);
    // About one stamp per pixel of length: from (0, 0) to (3, 4) is 5 steps and 6 stamps. At least
    // one step keeps the division below from dividing by zero, and a 100 x 50 canvas stops at 600
    // steps.
    const int steps = std::clamp(Pixel(std::ceil(length)), 1, 4 * (width_ + height_));
    const float half = width / 2;
    // Stamped squares along the line: coarse, but the same everywhere.
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // The stamp is widened to whole pixels: width 2 gives offsets -1 and 0, width 3 gives -2
        // to 1, which is four pixels. A width of 0 draws nothing.
        for (int dy = Pixel(std::floor(-half)); dy < Pixel(std::ceil(half)); ++dy)
            for (int dx = Pixel(std::floor(-half)); dx < Pixel(std::ceil(half)); ++dx) {
                const int px = Pixel(x) + dx, py = Pixel(y) + dy;
                // Opaque stamps overlap; translucent lines are drawn opaque.
                Blend(px, py, {color.r, color.g, color.b, 1});
            }
    }
}

void MapCanvas::Disc(float x, float y, float radius, engine::Color color) {
    const int top = std::max(Pixel(std::floor(y - radius)), 0);
    const int bottom = std::min(Pixel(std::ceil(y + radius)), height_ - 1);
    const int left = std::max(Pixel(std::floor(x - radius)), 0);
    const int right = std::min(Pixel(std::ceil(x + radius)), width_ - 1);
    // A pixel belongs to the disc when its centre does, hence the half added below. With centre
    // (10, 10) and radius 1, pixel (9, 9) is 0.71 away and drawn, pixel (8, 9) is 1.58 away and
    // not. Each pixel is blended once, so a translucent disc is even.
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px)
            if (std::hypot(float(px) + 0.5f - x, float(py) + 0.5f - y) <= radius)
                Blend(px, py, color);
}

// A character takes five dots and one blank column, the last one included: "AB" at scale 2 is 24
// pixels. Text returns the same number, so a caller can use this to place text before drawing it.
int MapCanvas::TextWidth(const std::string& text, int scale) {
    return int(text.size()) * 6 * scale;
}

int MapCanvas::Text(int x, int y, const std::string& text, int scale, engine::Color color) {
    int pen = x;
    for (char letter : text) {
        if (const Glyph* glyph = FindGlyph(letter))
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[row][column] == '#')
                        Fill(float(pen + column * scale), float(y + row * scale),
                             float(pen + (column + 1) * scale), float(y + (row + 1) * scale),
                             color);
        // The pen moves on even when no glyph was found; otherwise the width would no longer agree
        // with TextWidth.
        pen += 6 * scale;
    }
    return pen - x;
}

}  // namespace app
