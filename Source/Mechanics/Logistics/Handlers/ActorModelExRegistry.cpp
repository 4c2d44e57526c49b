/*
 * Reads actor model files on demand and keeps the results by name. Get looks in the map first and
 * otherwise calls Read, which runs an XML reader whose element handlers fill one ModelReading. The
 * handlers check the order of elements and the category names before they touch the model, and an
 * error thrown there carries the file's name. LoadAll sends every file found in the folder through
 * Get.
 */
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include <cstdlib>
#include <sstream>
#include <vector>
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/LogisticsDataError.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

// The model being read, with the file it comes from for error texts.
struct ModelReading {
    // Filled step by step by the handlers; its current category and function link an element to
    // the one before it.
    ActorModelEx model;
    std::string file;
};

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

ZobrelItem* OnCost(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    // The owner is the ModelReading that Read passed to the reader's constructor.
    reader->GetOwner<ModelReading>()->model.ReadCost(attributes);
    return nullptr;
}

ZobrelItem* OnHandled(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    ModelReading& reading = *reader->GetOwner<ModelReading>();
    int category = 0;
    const std::string& name = attributes["category"];
    if (!NameTable::HandlingCategories().Find(name, category))
        throw TARNWICK_ERROR(LogisticsDataError,
                             LogisticsDataError::Text("HANDLED", reading.file, "Unknown handling category " + name));
    // Makes this category the current one, to which the following MESH and ATTACHMENT elements
    // belong.
    reading.model.ReadHandled(attributes, category);
    return nullptr;
}

ZobrelItem* OnMesh(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    ModelReading& reading = *reader->GetOwner<ModelReading>();
    // The category stays at none until the first HANDLED element has been read, so this catches a
    // MESH that comes too early.
    if (reading.model.GetCurrentCategory() == HandlingCategoryNone)
        throw TARNWICK_ERROR(LogisticsDataError,
                             LogisticsDataError::Text("MESH", reading.file, "A MESH must follow its HANDLED element"));
    // A missing filled_ratio reads as 0, which sorts the mesh before those with a positive ratio.
    reading.model.AddFillMesh(float(std::atof(attributes["filled_ratio"].c_str())), attributes["name"]);
    return nullptr;
}

ZobrelItem* OnAttachment(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    ModelReading& reading = *reader->GetOwner<ModelReading>();
    if (reading.model.GetCurrentCategory() == HandlingCategoryNone)
        throw TARNWICK_ERROR(
            LogisticsDataError,
            LogisticsDataError::Text("ATTACHMENT", reading.file, "An ATTACHMENT must follow its HANDLED element"));
    reading.model.ReadAttachment(attributes);
    return nullptr;
}

ZobrelItem* OnFunction(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    ModelReading& reading = *reader->GetOwner<ModelReading>();
    std::vector<int32_t> categories;
    std::stringstream list(attributes["category"]);
    // Names are separated by '|'. An unknown one throws before ReadFunction runs, so the function
    // is never entered with only part of its categories.
    for (std::string name; std::getline(list, name, '|');) {
        int category = 0;
        if (!NameTable::HandlingCategories().Find(name, category))
            throw TARNWICK_ERROR(LogisticsDataError, LogisticsDataError::Text("FUNCTION", reading.file,
                                                                              "Unknown handling category " + name));
        categories.push_back(category);
    }
    reading.model.ReadFunction(attributes, categories);
    return nullptr;
}

ZobrelItem* OnPlacement(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    ModelReading& reading = *reader->GetOwner<ModelReading>();
    // The current function is -1 until a FUNCTION element has been read.
    if (reading.model.GetCurrentFunction() < 0)
        throw TARNWICK_ERROR(
            LogisticsDataError,
            LogisticsDataError::Text("PLACEMENT", reading.file, "A PLACEMENT must follow its FUNCTION element"));
    reading.model.ReadPlacement(attributes);
    return nullptr;
}

} // namespace

ActorModelExRegistry& ActorModelExRegistry::GetInstance() {
    static ActorModelExRegistry registry;
    return registry;
}

bool ActorModelExRegistry::IsPlainFileName(const std::string& name) { return Tarnwick::Stream::IsPlainFileName(name); }

const ActorModelEx& ActorModelExRegistry::Get(const std::string& name) {
    auto found = m_models.find(name);
    if (found != m_models.end()) return found->second;
    // The name becomes part of a path in Read, so it is checked before that. Names found in the
    // map have passed this check already.
    if (!IsPlainFileName(name))
        throw Tarnwick::Error::ConstructLogged("Actor model name \"" + name + "\" is not a plain file name", __FILE__,
                                               __LINE__, TARNWICK_STAMP);
    ActorModelEx model = Read(name);
    // Stored only after a complete read: if Read throws, the map is unchanged and the next request
    // tries again. The reference stays valid while other models are added, but not after Clear.
    return m_models.emplace(name, model).first->second;
}

ActorModelEx ActorModelExRegistry::Read(const std::string& name) {
    ModelReading reading;
    reading.file = "Models/Actors/" + name + ".xml";
    Zobrel reader(&reading);
    // All handlers must be in place before reader.Read, which is when they are called.
    reader.RegisterHandler("COST").function = &OnCost;
    reader.RegisterHandler("HANDLED").function = &OnHandled;
    reader.RegisterHandler("MESH").function = &OnMesh;
    reader.RegisterHandler("ATTACHMENT").function = &OnAttachment;
    reader.RegisterHandler("FUNCTION").function = &OnFunction;
    reader.RegisterHandler("PLACEMENT").function = &OnPlacement;
    reader.Read(reading.file);
    return reading.model;
}

void ActorModelExRegistry::LoadAll() {
    for (const std::string& path : Tarnwick::Stream::ListFiles(Folder, "*.xml")) {
        // In "Data/Models/Actors/Worker.xml" the last slash is at 18 and the last dot at 25, so
        // six characters from 19 on give "Worker".
        const size_t slash = path.rfind('/'), dot = path.rfind('.');
        // A dot before the last slash belongs to a folder, so the file has no extension to cut
        // off.
        if (slash == std::string::npos || dot == std::string::npos || dot < slash) continue;
        // Models already held are not read again. An error in one file ends the loop, with the
        // models before it kept.
        Get(path.substr(slash + 1, dot - slash - 1));
    }
}

} // namespace Build
