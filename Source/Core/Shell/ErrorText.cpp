/*
 * Turns any C++ exception into the text of the error box. Of throws the stored exception again to
 * learn its type and passes its message to one of four wrappers, which add the introduction and
 * the closing line.
 */
#include "Core/Shell/ErrorText.h"
#include <OGRE/OgreException.h>
#include "Serializer.h"
#include "SequenceError.h"
#include "Settings.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/ZobrelError.h"

namespace Build {

namespace {
const char* const Shutdown = "\nApplication will shutdown";
}

std::string ErrorText::Ogre(const std::string& description) {
    return "Ogre throwed an exception:\n\n" + description + Shutdown;
}

std::string ErrorText::Zobrel(const std::string& message) {
    return "Zobrel, the little mouse, throwed an exception.\n\n" + message + Shutdown;
}

std::string ErrorText::Engine(const std::string& message) {
    return "The Tarnwick engine throwed an exception.\n\n" + message + Shutdown;
}

std::string ErrorText::Other(const std::string& message) {
    return "The game throwed an exception.\n\n" + message + Shutdown;
}

// The pointer must hold an exception, since rethrowing a null one is undefined. Handlers are tried
// from top to bottom: Ogre::Exception derives from std::exception and so must stand above it. A
// std::runtime_error with the text "x" ends in Other and gives the game's introduction, "x" and
// the shutdown line.
std::string ErrorText::Of(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Ogre::Exception& e) {
        return Ogre(e.getFullDescription());
    } catch (const Tarnwick::ZobrelError& e) {
        return Zobrel(e.GetMessage());
    } catch (const Tarnwick::Error& e) {
        return Engine(e.GetMessage());
    } catch (const Tarnwick::TextResourceReader::BadID& e) {
        return Engine(e.GetMessage());
    } catch (const Tarnwick::Stream::StreamError& e) {
        return Engine(e.GetText());
    } catch (const Tarnwick::Serializer::InvalidStream& e) {
        // An exception without text gets a fixed sentence, so the box still says what went wrong.
        return Engine(e.GetText().empty() ? "Invalid save stream" : e.GetText());
    } catch (const Tarnwick::Serializer::DataNotYetAvailable& e) {
        return Engine(e.GetText().empty() ? "A saved object is not available" : e.GetText());
    } catch (const Tarnwick::SequenceError& e) {
        return Engine(e.GetText());
    } catch (const Tarnwick::Settings::UnknownKey&) {
        return Engine("A settings key is missing");
    } catch (const std::exception& e) {
        return Other(e.what());
    } catch (...) {
        return Other("An exception of an unknown kind");
    }
}

} // namespace Build
