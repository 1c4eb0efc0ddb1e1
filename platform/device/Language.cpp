/*
 * Asks SDL for the user's preferred locales and has ICU name the first one's language in English.
 */
#include "platform/device/Language.h"

#include <SDL_locale.h>
#include <unicode/locid.h>

#include <memory>
#include <string_view>

namespace Orvid {

std::string SystemLanguage() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> preferred(SDL_GetPreferredLocales(), SDL_free);
    // A name of one letter is the "C" locale.
    if (!preferred || !preferred->language || std::string_view(preferred->language).size() < 2) return "English";

    icu::Locale locale(preferred->language, preferred->country);
    if (std::string_view(locale.getLanguage()) == "zh") {
        UErrorCode status = U_ZERO_ERROR;
        // Fills in the script that the country implies: zh with TW becomes Hant, while zh alone
        // becomes Hans. Without this step the script could be empty.
        locale.addLikelySubtags(status);
        return std::string_view(locale.getScript()) == "Hant" ? "ChineseTraditional" : "ChineseSimplified";
    }
    icu::UnicodeString name;
    std::string text;
    return locale.getDisplayLanguage(icu::Locale::getEnglish(), name).toUTF8String(text);
}

}  // namespace Orvid
