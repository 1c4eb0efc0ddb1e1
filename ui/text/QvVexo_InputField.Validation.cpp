// Which characters may enter the text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <unicode/uchar.h>

#include <memory>

#include "ui/text/QvVexo_InputField.h"

namespace Morvane {
namespace {

constexpr char16_t Rejected = 0;
// Numbers are read without the locale throughout.
constexpr char16_t DecimalSeparator = '.';

bool IsOneOf(char16_t ch, std::u16string_view set) {
    return set.find(ch) != std::u16string_view::npos;
}

bool IsDigit(char16_t ch) {
    return ch >= '0' && ch <= '9';
}

bool IsAlphanumeric(char16_t ch) {
    return IsDigit(ch) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The index is clamped into the text.
char16_t UnitNear(std::u16string_view text, int index, char16_t ifEmpty) {
    // The empty check must come first, as Clamp would otherwise get an upper bound of -1. In
    // "Ann", index 3 gives the last n and index -1 gives A.
    return text.empty() ? ifEmpty : text[Clamp(index, 0, static_cast<int>(text.size()) - 1)];
}

// Nothing may go before a leading minus, so at position 0 of "-5" even a digit is refused. A
// decimal takes one separator: once the text is "1.5", another is refused at any position.
bool FitsNumber(std::u16string_view text, int pos, char16_t ch, bool isDecimal) {
    if (pos == 0 && text.starts_with('-')) return false;
    if (IsDigit(ch)) return true;
    if (ch == '-') return pos == 0;
    return isDecimal && ch == DecimalSeparator && !IsOneOf(DecimalSeparator, text);
}

// Corrects the case as well as judging the letter. Typing J and then O gives "Jo", because a
// capital after a capital is lowered, while "McD" keeps its D because the c before it is lower
// case.
char16_t ValidateNameLetter(int pos, char16_t previous, char16_t current, char16_t letter) {
    if (u_islower(letter) && (pos == 0 || IsOneOf(previous, u" -"))) return static_cast<char16_t>(u_toupper(letter));
    if (u_isupper(letter) && pos > 0 && !IsOneOf(previous, u" '-") && !u_islower(previous)) {
        return static_cast<char16_t>(u_tolower(letter));
    }
    // A capital that gets this far is refused in front of another capital, such as A typed at
    // position 0 of "Bob".
    return u_isupper(letter) && u_isupper(current) ? Rejected : letter;
}

char16_t ValidateName(std::u16string_view text, int pos, char16_t ch) {
    const char16_t previous = UnitNear(text, pos - 1, ' ');
    const char16_t current = UnitNear(text, pos, ' ');
    const char16_t next = UnitNear(text, pos + 1, '\n');
    if (u_isalpha(ch)) return ValidateNameLetter(pos, previous, current, ch);

    if (ch == '\'' && current != ' ' && !IsOneOf('\'', text)) return ch;
    if (ch == '-' && u_isalpha(previous) && current != '-') return ch;
    constexpr std::u16string_view Joiners = u" '-";
    // At the end of the text, current and next both clamp to the last unit. After "Ann" a space
    // therefore meets n three times and passes; a second space meets the first and is refused.
    const bool standsAlone = !IsOneOf(previous, Joiners) && !IsOneOf(current, Joiners) && !IsOneOf(next, Joiners);
    return pos > 0 && IsOneOf(ch, u" -") && standsAlone ? ch : Rejected;
}

bool FitsEmailAddress(std::u16string_view text, int pos, char16_t ch) {
    if (ch == '@') return !IsOneOf('@', text);
    if (ch == '.') return UnitNear(text, pos, ' ') != '.' && UnitNear(text, pos + 1, ' ') != '.';
    return IsAlphanumeric(ch) || IsOneOf(ch, QvVexo_InputField::kEmailSpecialCharacters);
}

// A pattern that does not compile matches nothing.
bool Matches(const std::u16string& pattern, char16_t ch) {
    int error;
    PCRE2_SIZE errorOffset;
    // Compiled again on each call, and matched against one unit without its neighbours. A pattern
    // must thus describe a single character: [0-9] works, but ^[0-9]{3}$ refuses everything.
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(), PCRE2_UCP | PCRE2_ALT_BSUX, &error,
                      &errorOffset, nullptr),
        pcre2_code_free);
    if (!code) return false;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(pcre2_match_data_create(1, nullptr),
                                                                                    pcre2_match_data_free);
    // A result of 0 is a match too: the pattern has more groups than the one pair of offsets kept
    // here. No match and errors are negative.
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(&ch), 1, 0, 0, match.get(), nullptr) >= 0;
}

}  // namespace

char16_t QvVexo_InputField::Validate(const std::u16string& text, int pos, char16_t ch) {
    if (!IsEnabled()) return ch;
    const auto passIf = [ch](bool passes) { return passes ? ch : Rejected; };
    switch (m_CharacterValidation) {
        case CharacterValidation::None: break;
        case CharacterValidation::Digit: return passIf(IsDigit(ch));
        case CharacterValidation::Integer: return passIf(FitsNumber(text, pos, ch, false));
        case CharacterValidation::Decimal: return passIf(FitsNumber(text, pos, ch, true));
        case CharacterValidation::Alphanumeric: return passIf(IsAlphanumeric(ch));
        case CharacterValidation::Name: return ValidateName(text, pos, ch);
        case CharacterValidation::Regex: return passIf(Matches(m_RegexValue, ch));
        case CharacterValidation::EmailAddress: return passIf(FitsEmailAddress(text, pos, ch));
        case CharacterValidation::CustomValidator: return RunCustomValidator(text, pos, ch);
    }
    return ch;
}

// The text comes by value, so the validator is handed a copy. That copy then replaces m_Text, and
// the position follows pos, even when the result is 0 and nothing is to be inserted.
char16_t QvVexo_InputField::RunCustomValidator(std::u16string text, int pos, char16_t ch) {
    const Ref<InputValidator> validator = m_InputValidator;
    if (!validator) return Rejected;
    const char16_t result = validator->Validate(text, pos, ch);
    m_Text = std::move(text);
    MoveInString(pos);
    return result;
}

// A hook replaces the built-in checks instead of adding to them, so it has to do any filtering
// itself.
char16_t QvVexo_InputField::ValidateInput(const std::u16string& text, int pos, char16_t ch) {
    return m_OnValidateInput ? m_OnValidateInput(text, pos, ch) : Validate(text, pos, ch);
}

bool QvVexo_InputField::IsValidChar(char16_t ch) {
    constexpr char16_t DeleteCharacter = 0x7F;
    return ch != 0 && ch != DeleteCharacter;
}

}  // namespace Morvane
