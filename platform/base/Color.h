// Colours with straight alpha: as floats from 0 to 1, and as bytes.
#pragma once

#include <cstdint>

#include "platform/base/Vector.h"

namespace Orvid {

// The default is transparent black, while three channels alone give an opaque colour. Nothing here
// clamps, so values may lie outside 0 to 1 until a Color32 is made.
struct Color : VectorMaths<Color> {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr float Sum() const { return r + g + b + a; }
    // Calls f on each pair of channels, alpha included, so alpha is combined like the rest.
    static constexpr Color Zip(Color p, Color q, auto f) {
        return {f(p.r, q.r), f(p.g, q.g), f(p.b, q.b), f(p.a, q.a)};
    }
    friend constexpr Color operator*(Color p, Color q) { return Scale(p, q); }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Clamps each channel and rounds halves up; NaN gives 0.
    constexpr explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Dividing by 255 makes a full byte exactly 1, and Color32 turns the result back into the same
    // bytes.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32, Color32) = default;

private:
    static constexpr uint8_t ToByte(float channel) {
        // 0.5 becomes 127.5, then 128 with the half added. The limit comes before the cast, as
        // converting a float beyond the byte's range is undefined.
        return channel > 0 ? static_cast<uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
    }
};

}  // namespace Orvid
