#pragma once
#include <CEGUI/RegexMatcher.h>
#include <regex>

namespace CEGUI {

// An edit box validator on the standard library's regular expressions, for a
// CEGUI built without a regex library of its own: a text is valid when the
// whole of it matches, and invalid otherwise.
class TLRegexMatcher : public RegexMatcher {
public:
    void setRegexString(const String& regex) override;
    const String& getRegexString() const override { return d_string; }
    MatchState getMatchStateOfString(const String& text) const override;

private:
    String d_string;
    std::regex d_regex;
};

} // namespace CEGUI
