#pragma once
#include <functional>
#include <string>

namespace Build {

// The language folders: index 0 "1036" (French), index 1 "1033" (English).
class LocaleFolders {
public:
    static constexpr int Count = 2;
    using ExistsTest = std::function<bool(const std::string&)>;

    // "1036" or "1033"; an index outside the table gives the French folder.
    static const char* GetFolder(int index);
    // From the preferred index on, the first entry whose "<folder>/Data" exists.
    // When none does, the preferred index stays: the table is never read past its end.
    static int Probe(int preferredIndex, const ExistsTest& exists);

    // The folder chosen for this run.
    static void SetChosen(int index);
    static int GetChosenIndex();
    static std::string GetChosenFolder() { return GetFolder(GetChosenIndex()); }
};

} // namespace Build
