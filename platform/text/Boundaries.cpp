/*
 * Runs ICU's line and word rules over a text's characters and gives the results as character
 * indices. ForEachSegment builds the UTF-16 text that ICU needs, with a map from its units back to
 * characters. Each function keeps one breaker for all its calls, and that breaker holds the
 * current text and position, so calls of the same function must not overlap.
 */
#include "platform/text/Boundaries.h"

#include <unicode/brkiter.h>
#include <unicode/ubrk.h>

#include <memory>

#include "platform/base/Error.h"

namespace Vexo {
namespace {

using Breaker = std::unique_ptr<icu::BreakIterator>;

Breaker MakeBreaker(icu::BreakIterator* (*create)(const icu::Locale&, UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    Breaker breaker(create(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) throw Orvid::Error("the Unicode break rules are missing: {}", u_errorName(status));
    return breaker;
}

// Calls `visit` for each stretch between two boundaries, while the breaker stands at its end.
template <class Visit>
void ForEachSegment(icu::BreakIterator& breaker, const std::vector<CharacterInfo>& characters, Visit visit) {
    icu::UnicodeString text;
    std::vector<int> characterOfUnit;
    for (int at = 0; at < std::ssize(characters); ++at) {
        text.append(static_cast<UChar32>(characters[at].character));
        // A character beyond U+FFFF takes two units, and both map to it: an emoji at index 1 fills
        // units 1 and 2.
        characterOfUnit.resize(text.length(), at);
    }
    breaker.setText(text);
    for (int start = breaker.first(), end; (end = breaker.next()) != icu::BreakIterator::DONE; start = end) {
        visit(CharacterSpan{characterOfUnit[start], characterOfUnit[end - 1]});
    }
}

}  // namespace

std::vector<bool> FindLineStarts(const std::vector<CharacterInfo>& characters) {
    static const Breaker breaker = MakeBreaker(icu::BreakIterator::createLineInstance);
    std::vector<bool> starts(characters.size());
    ForEachSegment(*breaker, characters, [&](CharacterSpan span) { starts[span.firstCharacter] = true; });
    return starts;
}

std::vector<CharacterSpan> FindWords(const std::vector<CharacterInfo>& characters) {
    static const Breaker breaker = MakeBreaker(icu::BreakIterator::createWordInstance);
    std::vector<CharacterSpan> words;
    ForEachSegment(*breaker, characters, [&](CharacterSpan span) {
        // Statuses below this limit mark stretches such as spaces and punctuation, which are no
        // words.
        if (breaker->getRuleStatus() >= UBRK_WORD_NONE_LIMIT) words.push_back(span);
    });
    return words;
}

}  // namespace Vexo
