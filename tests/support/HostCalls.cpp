/*
 * Spells each argument through std::visit, then joins arguments and calls with ", ": a call of
 * "show" with the text a, the number 3 and nothing becomes "show(a, 3, nil)".
 */
#include "tests/support/HostCalls.h"

#include <fmt/ranges.h>

namespace Testing {
namespace {

// The plain overloads win over the `auto` one, which takes the remaining alternatives.
struct Spelling {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(auto value) const { return fmt::to_string(value); }
};

}  // namespace

std::string SpellCalls(const std::vector<Orvid::HostCall>& calls) {
    std::vector<std::string> spelled;
    for (const Orvid::HostCall& call : calls) {
        std::vector<std::string> arguments;
        for (const Orvid::HostValue& argument : call.arguments) arguments.push_back(std::visit(Spelling(), argument));
        spelled.push_back(fmt::format("{}({})", call.method, fmt::join(arguments, ", ")));
    }
    return fmt::format("{}", fmt::join(spelled, ", "));
}

}  // namespace Testing
