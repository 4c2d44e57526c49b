/*
 * Fills the eight work-type records from an XML file: the constructor registers a handler for
 * WORK_MODEL elements, and each element read writes its attributes into the record its workType
 * selects.
 */
#include "Mechanics/Workforce/WorkModel.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

// The first eight names stand for records 0 to 7; "end" sits at index 8, where At throws.
const char* const WorkModel::WorkTypeNames[] = {"foundation", "structure",     "shell",
                                                "secondWork", "finishings",    "exteriorFinishings",
                                                "handling",   "wasteHandling", "end"};

namespace {

Tarnwick::ZobrelItem* OnWorkModel(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                  Tarnwick::Zobrel::AttributeMap& attributes) {
    auto text = [&](const char* name) {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::string() : found->second;
    };
    WorkModel::Record& record =
        reader->GetOwner<WorkModel>()->At(Toolbox::GetEnumFromString(WorkModel::WorkTypeNames, text("workType")));
    // The whole record is replaced, so a missing attribute leaves an empty string.
    record = {text("text"), text("description"), text("icon")};
    return nullptr;
}

} // namespace

WorkModel::WorkModel(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("WORK_MODEL").function = &OnWorkModel;
    reader.Read(fileName);
}

} // namespace Build
