#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Landscaping/LandscapingInfo.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CheckListItem;

// The landscaping catalogue: the types of Landscaping.xml by name (in
// byte-wise name order, the catalogue order of the position look-ups),
// completed by the projects' LANDSCAPING elements. It lives for the whole
// run; the project values written into its records stay.
class LandscapingFactory {
public:
    static constexpr const char* FileName = "Data/Configuration/Landscaping.xml";
    using Types = std::map<std::string, std::shared_ptr<LandscapingInfo>>;

    // Made on first use, reading the file once there is one; destroyed at exit.
    static LandscapingFactory& GetInstance();
    // The next GetInstance reads the file again (tests).
    static void DestroyInstance();
    // Saves name the catalogue's types: the reference look-ups find them by name.
    static void InstallReferenceLookups();

    LandscapingFactory() = default;
    LandscapingFactory(const LandscapingFactory&) = delete;
    LandscapingFactory& operator=(const LandscapingFactory&) = delete;

    // Reads the types of the file; a record replaces one of the same name.
    void Read(const std::string& fileName);

    // A name the catalogue lacks is a configuration error.
    const std::shared_ptr<LandscapingInfo>& GetType(const std::string& name) const;
    // The type at the position, the first one for a position at or past the
    // end; an empty catalogue is a configuration error.
    const std::shared_ptr<LandscapingInfo>& GetTypeAt(size_t index) const;
    // Appends every type, or only those a project made available.
    void GetTypes(std::vector<std::shared_ptr<LandscapingInfo>>& types, bool all) const;
    // The project's values for the type the element names; a type the
    // catalogue lacks is logged as a configuration error.
    void ReadProjectLandscaping(const LandscapingInfo::Attributes& attributes);
    // The type's entry of the landscaping check list: the type's name over
    // its count, its unit cost and its unit duration.
    // The counter tells how much of the type the building site holds.
    std::shared_ptr<CheckListItem> CreateCheckItem(const std::shared_ptr<LandscapingInfo>& type,
                                                   std::function<int32_t(const LandscapingInfo&)> counter) const;
    // The two marks only: the catalogue is rebuilt from the files.
    void Serialize(Tarnwick::Serializer& serializer);

    const Types& GetAllTypes() const { return m_types; }

    void OnLandscapingType(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnLandscaping(const Tarnwick::Zobrel::AttributeMap& attributes);

private:
    std::string m_fileName;
    std::string m_kindText;
    Types m_types;
};

} // namespace Build
