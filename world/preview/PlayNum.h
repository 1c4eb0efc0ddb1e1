// The numbers that a step carries in its text field `playNum`: bullet delays, damage-number entries, a dimming alpha
// or a treasure's scale, and what the preview makes of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

// The text split at every ','; empty parts stay. None for an empty text.
std::vector<std::string> ParsePlayNumByEffType(std::string_view text);
// The text split at ',' and each part at '='; only parts of two pieces or more stay. None for an empty text.
std::vector<std::vector<std::string>> ParsePlayNum(std::string_view text);
// The whole text as a number, or 0 when it is none.
float PlayNumOrZero(std::string_view text);
// Bullet delays: every part must be a number, or it throws.
std::vector<float> BulletDelays(const std::vector<std::string>& numbers);
// When each of n things starts, the first at once and each next one later by the delays so far added up.
std::vector<float> StaggeredStarts(const std::vector<float>& delays, size_t count);

// One floating damage number: how high above the hit it shows, and how long it waits.
struct HitNumber {
    float height = 0;
    float delay = 0;
    bool operator==(const HitNumber&) const = default;
};

// The numbers that a hit shows for its `playNum`: one more than its entries, from the highest down, each waiting for
// the first piece of the entry before it; a single one at the first height when there are no entries.
std::vector<HitNumber> HitNumbers(std::string_view playNum);

// Seconds a bullet flies, for a distance at a speed in hundredths of a unit a second. A speed of 0 never arrives.
float BulletFlightTime(float distance, float moveSpeed);

}  // namespace Morvane
