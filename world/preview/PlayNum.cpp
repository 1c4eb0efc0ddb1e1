/*
 * Parses a step's number text and turns it into start times, damage numbers and flight times. The
 * functions keep no state and build on the two splitters. Bullet delays are strict and throw on a
 * bad part, while damage numbers fall back to 0.
 */
#include "world/preview/PlayNum.h"

#include <cmath>
#include <limits>

#include "platform/base/Error.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

constexpr float HitNumberSpacing = 1.2f;

}  // namespace

std::vector<std::string> ParsePlayNumByEffType(std::string_view text) {
    if (text.empty()) return {};
    return Orvid::Split(text, ',');
}

std::vector<std::vector<std::string>> ParsePlayNum(std::string_view text) {
    std::vector<std::vector<std::string>> entries;
    if (text.empty()) return entries;
    for (const std::string& part : Orvid::Split(text, ',')) {
        std::vector<std::string> pieces = Orvid::Split(part, '=');
        // Of "0.1=5,7,0.3=8" the middle part is dropped, leaving two entries.
        if (pieces.size() >= 2) entries.push_back(std::move(pieces));
    }
    return entries;
}

float PlayNumOrZero(std::string_view text) {
    const std::optional<double> number = Orvid::ParseNumber(text);
    return number && std::isfinite(*number) ? static_cast<float>(*number) : 0.0f;
}

std::vector<float> BulletDelays(const std::vector<std::string>& numbers) {
    std::vector<float> delays;
    for (const std::string& text : numbers) {
        const std::optional<double> number = Orvid::ParseNumber(text);
        if (!number || !std::isfinite(*number)) throw Orvid::Error("bullet delay \"{}\" is no number", text);
        delays.push_back(static_cast<float>(*number));
    }
    return delays;
}

std::vector<float> StaggeredStarts(const std::vector<float>& delays, size_t count) {
    std::vector<float> starts;
    float start = 0;
    for (size_t i = 0; i < count; ++i) {
        starts.push_back(start);
        // Past the last delay the start no longer grows: delays 0.2 and 0.3 for four things give
        // 0, 0.2, 0.5 and 0.5.
        if (i < delays.size()) start += delays[i];
    }
    return starts;
}

std::vector<HitNumber> HitNumbers(std::string_view playNum) {
    const std::vector<std::vector<std::string>> entries = ParsePlayNum(playNum);
    if (entries.empty()) return {{HitNumberSpacing, 0}};
    const size_t count = entries.size();
    // For "0.1=5,0.3=8" the result is height 2.4 with delay 0, height 1.2 with delay 0.1, and
    // height 0 with delay 0.3. Delays are taken as written, not added up.
    std::vector<HitNumber> numbers{{static_cast<float>(count) * HitNumberSpacing, 0}};
    for (size_t i = 1; i <= count; ++i) {
        numbers.push_back({static_cast<float>(count - i) * HitNumberSpacing, PlayNumOrZero(entries[i - 1][0])});
    }
    return numbers;
}

float BulletFlightTime(float distance, float moveSpeed) {
    // Tested before the speed, so that a bullet already at its end arrives at once even at speed
    // 0.
    if (distance == 0) return 0;
    if (moveSpeed == 0) return std::numeric_limits<float>::infinity();
    // A distance of 6 at speed 300 takes 6 / 300 * 100 = 2 seconds.
    return distance / moveSpeed * 100;
}

}  // namespace Morvane
