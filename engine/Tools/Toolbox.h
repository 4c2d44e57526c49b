#pragma once
#include <cstdint>
#include <string>
#include "Tools/Error.h"
#include "Tools/Vector.h"

// The engine's free helper functions. Every random draw of the game goes
// through the one seedable generator here, so that a seed gives the same game.
namespace Toolbox {

// Logged when built; names the word that is not in its table.
class ConversionError : public Tarnwick::Error {
public:
    ConversionError(const std::string& value, const char* sourceFile, unsigned line, const char* compileStamp);
};

// The 15-bit generator: values from 0 to RandMax.
constexpr int RandMax = 32767;
void SeedRandom(uint32_t seed);
int Rand();

float RandomFloat(float min, float max);
int32_t RandomInt(int32_t min, int32_t max);

float RadiansToDegrees(float x);
float DegreesToRadians(float x);
float AngleDifference(float a, float b);

// Wide text holds code points; narrow text is UTF-8 throughout the engine.
std::string WideToNarrow(const std::wstring& text);
std::wstring NarrowToWide(const std::string& text);
int CodePointToUtf8(uint32_t unit, char* buffer); // buffer of at least 5 bytes
std::string WideToUtf8(const std::wstring& text);
std::string GetDirectory(const std::string& path);

// Index of the word in a name table ending with "end"; throws ConversionError.
int GetEnumFromString(const char* const* table, const std::string& word);
// Name of an enumeration value, for writing a word back.
const char* GetStringFromEnum(const char* const* table, int value);

Tarnwick::Vector<short> StringToVector(const std::string& text);
Tarnwick::Vector<short> ParseVector(const std::string& text);
Tarnwick::Vector3D<short> ParseVector3D(const std::string& text);

uint32_t HashString(const std::string& text);

void CopyVector3(const float* source, float* target);

} // namespace Toolbox
