/*
 * Builds the catalogue of landscaping types from an XML-like file and hands the types out by name,
 * by index or as a list. The single instance reads the file on first use, and the reader's
 * callbacks pass each element back to it. A kind element sets the text that the landscaping
 * elements after it take, so the order in the file matters. A project's values are then written
 * into the shared types, which check list items and other holders also point to.
 */
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Landscaping/LandscapingCheckItem.h"
#include "Core/Save/ReferenceLookups.h"
#include "Serializer.h"
#include "Tools/Stream.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

std::unique_ptr<LandscapingFactory>& Instance() {
    // The holder lives in a function so that GetInstance and DestroyInstance reach the same
    // pointer, created on first use.
    static std::unique_ptr<LandscapingFactory> instance;
    return instance;
}

Tarnwick::ZobrelItem* OnLandscapingTypeElement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                               Attributes& attributes) {
    // The reader was constructed with the factory as its owner, which is how a plain function
    // finds its way back to it.
    reader->GetOwner<LandscapingFactory>()->OnLandscapingType(attributes);
    return nullptr;
}

Tarnwick::ZobrelItem* OnLandscapingElement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                           Attributes& attributes) {
    reader->GetOwner<LandscapingFactory>()->OnLandscaping(attributes);
    return nullptr;
}

// The interface takes UTF-8: the accented letters are written as such.
const char* const UnitCostText = "A LOCALISER Co\xC3\xBBt unitaire : ";
// The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
// "e" of "unitaire"'s preceding word would join \xA9. The text above needs no split, as "t" is not
// a hex digit.
const char* const UnitTimeText = "A LOCALISER Dur\xC3\xA9"
                                 "e unitaire en heures : ";

} // namespace

// Until the file is found the catalogue stays empty and each use looks again.
LandscapingFactory& LandscapingFactory::GetInstance() {
    std::unique_ptr<LandscapingFactory>& instance = Instance();
    if (!instance) instance = std::make_unique<LandscapingFactory>();
    if (instance->m_fileName.empty() && Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(FileName)))
        instance->Read(FileName);
    return *instance;
}

// References from GetInstance dangle after this, but types held by shared pointer elsewhere live
// on. The next GetInstance builds a new factory and looks for the file again.
void LandscapingFactory::DestroyInstance() { Instance().reset(); }

void LandscapingFactory::Read(const std::string& fileName) {
    // A set file name marks the catalogue as read, so GetInstance does not read it again, even if
    // the parsing below throws.
    m_fileName = fileName;
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("LANDSCAPING_TYPE").function = &OnLandscapingTypeElement;
    reader.RegisterHandler("LANDSCAPING").function = &OnLandscapingElement;
    reader.Read(fileName);
}

void LandscapingFactory::OnLandscapingType(const Attributes& attributes) {
    auto type = attributes.find("type");
    // An element without the attribute clears the text, so that the previous kind does not carry
    // over to the types that follow.
    m_kindText = type == attributes.end() ? std::string() : type->second;
}

void LandscapingFactory::OnLandscaping(const Attributes& attributes) {
    auto info = std::make_shared<LandscapingInfo>(m_kindText, attributes);
    // A later type of the same name replaces the earlier one. The move empties info only inside
    // the assignment, after GetName has supplied the key.
    m_types[info->GetName()] = std::move(info);
}

void LandscapingFactory::InstallReferenceLookups() {
    ReferenceLookups& references = ReferenceLookups::Get();
    references.landscapingName = [](const LandscapingInfo& type) { return type.GetName(); };
    // The lookup goes through GetInstance on each call and captures nothing, so it still works
    // after the factory is destroyed and rebuilt. An unknown name gives null here, where GetType
    // throws.
    references.landscapingType = [](const std::string& name) -> const LandscapingInfo* {
        const Types& types = GetInstance().GetAllTypes();
        auto found = types.find(name);
        return found == types.end() ? nullptr : found->second.get();
    };
}

const std::shared_ptr<LandscapingInfo>& LandscapingFactory::GetType(const std::string& name) const {
    auto found = m_types.find(name);
    if (found == m_types.end())
        throw TARNWICK_ERROR(Tarnwick::Error, "No landscaping type \"" + name + "\" in " + FileName);
    return found->second;
}

const std::shared_ptr<LandscapingInfo>& LandscapingFactory::GetTypeAt(size_t index) const {
    if (m_types.empty()) throw TARNWICK_ERROR(Tarnwick::Error, std::string("No landscaping type in ") + FileName);
    // An index past the end falls back to the first type: with three types, 2 gives the third and
    // 3 the first. Only an empty catalogue throws.
    if (index >= m_types.size()) index = 0;
    return std::next(m_types.begin(), long(index))->second;
}

void LandscapingFactory::GetTypes(std::vector<std::shared_ptr<LandscapingInfo>>& types, bool all) const {
    // Types are appended, so whatever the caller's vector already holds is kept.
    for (const auto& [name, type] : m_types)
        if (all || type->IsAvailable()) types.push_back(type);
}

// A project naming a type the catalogue lacks is a configuration error that
// is logged: the project is read on and offers the types it names rightly.
void LandscapingFactory::ReadProjectLandscaping(const LandscapingInfo::Attributes& attributes) {
    auto name = attributes.find("name");
    auto found = m_types.find(name == attributes.end() ? std::string() : name->second);
    if (found == m_types.end()) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("A project's LANDSCAPING names the type \"" +
                                                             (name == attributes.end() ? std::string() : name->second) +
                                                             "\", which " + FileName + " does not define",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
        return;
    }
    // This changes the catalogue's own object, so everyone holding the type sees the project's
    // values.
    found->second->ReadProjectValues(attributes);
}

std::shared_ptr<CheckListItem>
LandscapingFactory::CreateCheckItem(const std::shared_ptr<LandscapingInfo>& type,
                                    std::function<int32_t(const LandscapingInfo&)> counter) const {
    // The parent line shows the type's name, and its three children the count, unit cost and unit
    // time. The type must not be null, as its costs are read here; they are fixed into the text
    // now, while the count stays live.
    auto parent = std::make_shared<LandscapingCheckItem>(type);
    parent->AddChild(std::make_shared<LandscapingCountCheckItem>(type, std::move(counter)));
    parent->AddChild(
        std::make_shared<LandscapingCheckItem>(type, UnitCostText + std::to_string(type->GetUnitMoneyCost())));
    parent->AddChild(
        std::make_shared<LandscapingCheckItem>(type, UnitTimeText + std::to_string(type->GetUnitTimeCost())));
    return parent;
}

void LandscapingFactory::Serialize(Tarnwick::Serializer& s) {
    // Only the two marks are written; the types are not serialized here.
    s.Mark("LandscapingFactory_Begin");
    s.Mark("LandscapingFactory_End");
}

} // namespace Build
