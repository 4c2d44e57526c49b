#pragma once
#include <cstdint>
#include <string>

// Words the rules file shares with the logistics and with the lego catalogue, kept
// here until those tables are joined with the rule readers.
namespace Build::WordTables {

constexpr int32_t NoMaterial = 23;

// The material numbers 0 to 22; an unknown name throws the logistics' unknown-material error.
int32_t GetMaterialTypeFromString(const std::string& name);
const char* GetMaterialName(int32_t type);

// The lego component type of a name that the rules use; 0 for any other name.
int32_t GetLegoComponentTypeFromString(const std::string& name);

} // namespace Build::WordTables
