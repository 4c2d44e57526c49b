/*
 * Checks edit box text against a pattern that is compiled once, when it is set.
 */
#include "TLRegexMatcher.h"
#include <CEGUI/Exceptions.h>

namespace CEGUI {

void TLRegexMatcher::setRegexString(const String& regex) {
    try {
        d_regex = std::regex(regex.c_str(), std::regex::ECMAScript);
    } catch (const std::regex_error& error) {
        throw InvalidRequestException("Bad regular expression '" + regex + "': " + error.what());
    }
    // Stored only after the pattern compiled, so a bad one leaves both the old text and the old
    // expression in force.
    d_string = regex;
}

RegexMatcher::MatchState TLRegexMatcher::getMatchStateOfString(const String& text) const {
    // Without a pattern, every text is valid.
    if (d_string.empty()) return MS_VALID;
    return std::regex_match(text.c_str(), d_regex) ? MS_VALID : MS_INVALID;
}

} // namespace CEGUI
