/*
 * Keeps the table of language folders and the index chosen for the run, 0 until SetChosen is
 * called. Probe only returns an index; the choice changes when that is handed to SetChosen.
 */
#include "Core/LocaleFolders.h"

namespace Build {

namespace {
const char* const Folders[LocaleFolders::Count] = {"1036", "1033"};
int g_chosen = 0;
} // namespace

const char* LocaleFolders::GetFolder(int index) { return index >= 0 && index < Count ? Folders[index] : Folders[0]; }

int LocaleFolders::Probe(int preferredIndex, const ExistsTest& exists) {
    if (preferredIndex < 0 || preferredIndex >= Count) preferredIndex = 0;
    // The search does not wrap: from index 1 only "1033/Data" is tested.
    for (int index = preferredIndex; index < Count; ++index)
        if (exists(std::string(Folders[index]) + "/Data")) return index;
    return preferredIndex;
}

void LocaleFolders::SetChosen(int index) { g_chosen = index >= 0 && index < Count ? index : 0; }
int LocaleFolders::GetChosenIndex() { return g_chosen; }

} // namespace Build
