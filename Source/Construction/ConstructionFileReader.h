#pragma once
#include <cstdint>
#include <string>
#include "Tools/Zobrel.h"

namespace Build {

class Architect;
class ChoiceSet;
class MetaJob;
class MetaSubTask;
class MetaTask;
class Option;
class Value;

// Reads the construction files into an architect, element by element: which rule,
// schema, task, sub-task, choice set, option, value or key factor an element
// belongs to is the most recent element of that kind in document order.
class ConstructionFileReader {
public:
    explicit ConstructionFileReader(Architect& architect);

    void ReadFinishingsMaterials(const std::string& file);
    void ReadRulesAndChoices(const std::string& file);
    void ReadKeyFactors(const std::string& file);

    // The text of the error that made the last read fail inside an element; the XML
    // reader reports it only as a failure at a line of the file.
    const std::string& GetElementFailure() const { return m_elementFailure; }

    // Element handlers, by element name.
    void OnSheathing(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnMaterial(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnRule(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnSchema(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnTask(const Tarnwick::Zobrel::AttributeMap& attributes);
    void CheckTileSizes(const MetaTask& task) const;
    void OnTaskCondition(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnMarkerEffect(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnMarkerCondition(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnSubTask(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnPlace(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnEffect(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnInputMaterial(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnOutputMaterial(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnOnPlaceMaterial(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnChoiceSet(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnSector(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnOption(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnValue(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnValueCondition(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnRemove(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnKeyFactor(const Tarnwick::Zobrel::AttributeMap& attributes);
    void OnFactorValue(const Tarnwick::Zobrel::AttributeMap& attributes);

private:
    using Handler = void (ConstructionFileReader::*)(const Tarnwick::Zobrel::AttributeMap&);
    template <Handler handler>
    static Tarnwick::ZobrelItem* Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                          Tarnwick::Zobrel::AttributeMap& attributes);
    template <Handler handler>
    void Register(Tarnwick::Zobrel& reader, const char* element);
    void Read(Tarnwick::Zobrel& reader, const std::string& file);

    MetaJob& CurrentRule();
    MetaTask& CurrentTask();
    MetaSubTask& CurrentSubTask();
    ChoiceSet& CurrentChoiceSet();
    Option& CurrentOption();
    Value& CurrentValue();
    void ReadMaterial(const Tarnwick::Zobrel::AttributeMap& attributes, int kind);
    // The set's material of the option's sheathing kind follows its selected value.
    void RecordSheathingMaterial(ChoiceSet& set, Option& option);

    Architect& m_architect;
    std::string m_file;
    std::string m_elementFailure;
    std::string m_rule, m_schema, m_task, m_subTask;
    // The rule that m_rule names, once a RULE element made it; rules never move.
    MetaJob* m_currentRule = nullptr;
    int32_t m_choiceSet = 0;
    int32_t m_option = -1;
    int32_t m_value = -1;
    int32_t m_keyFactor = -1; // none read yet
};

} // namespace Build
