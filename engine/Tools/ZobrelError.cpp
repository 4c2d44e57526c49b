/*
 * Builds the texts of reading errors with boost::format and logs each error from its constructor,
 * so one that is caught and dropped has still been logged.
 */
#include "Tools/ZobrelError.h"
#include <boost/format.hpp>

namespace Tarnwick {

ZobrelError::ZobrelError(const std::string& message, const char* sourceFile, unsigned line, const char* compileStamp)
    : Error(message, sourceFile, line, compileStamp) {
    LogNow();
}

std::string ZobrelError::ParseFailureText(const std::string& parserText, const std::string& fileName) {
    return (boost::format("%1%, file processed was %2%") % parserText % fileName).str();
}

std::string ZobrelError::HandlerFailureText(const std::string& fileName, unsigned long xmlLine,
                                            unsigned long xmlColumn) {
    // The arguments fill the placeholders in order, the fixed sentence landing in the brackets;
    // boost::format throws if their number does not match.
    return (boost::format("Parse error in XML file %s (%s), at line %d at column %d") % fileName %
            "Processing an item in XML file generated an exception" % xmlLine % xmlColumn)
        .str();
}

} // namespace Tarnwick
