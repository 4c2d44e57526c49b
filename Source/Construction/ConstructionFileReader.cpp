/*
 * Turns construction XML into an architect's rules, choice sets, sheathing types and key factors.
 * Each public read builds a reader owned by this object, registers a handler per element name and
 * lets the reader call back through Dispatch. Handlers of named parents note their name or id, and
 * handlers of children find the parent again from those notes through the Current functions, so a
 * parent must come before its children. Finishings materials have to be read before the choices,
 * because OnValue looks up the sheathing type that a selected value names.
 */
#include "Construction/ConstructionFileReader.h"
#include <boost/lexical_cast.hpp>
#include "Construction/Architect.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Geometry/Tile.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Tools/ZobrelError.h"

namespace Build {

using namespace RuleAttributes;
using Tarnwick::Zobrel;
using Tarnwick::ZobrelError;

namespace {
// The header takes a kind as a plain int, because this enum exists only in this source file.
enum MaterialKind { InputMaterial, OutputMaterial, OnPlaceMaterial };

// A schema, task or sub-task named again reads its new attributes over the
// one there is; a new name adds one.
template <class Item>
void ReadOrAdd(Item* existing, std::vector<Item>& items, const Zobrel::AttributeMap& attributes) {
    // Reading over the existing item keeps the children it has already collected in its place in
    // the list; only a null pointer leads to a new item.
    if (existing)
        existing->Read(attributes);
    else
        items.emplace_back(attributes);
}

// The result refers to the element's own attribute text, so a handler that needs the name after it
// returns must copy it, as the m_rule, m_schema, m_task and m_subTask assignments do.
const std::string& Required(const Zobrel::AttributeMap& attributes, const char* element) {
    if (!Has(attributes, "name"))
        throw TARNWICK_ERROR(ZobrelError, std::string("name attribute must be specified in ") + element + " nodes");
    return Get(attributes, "name");
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }
} // namespace

ConstructionFileReader::ConstructionFileReader(Architect& architect) : m_architect(architect) {}

template <ConstructionFileReader::Handler handler>
Tarnwick::ZobrelItem* ConstructionFileReader::Dispatch(Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                                       Zobrel::AttributeMap& attributes) {
    // The owner is the object passed to the Zobrel constructor in the public read functions, which
    // is how a static function gets back to its reader.
    ConstructionFileReader& self = *reader->GetOwner<ConstructionFileReader>();
    // The XML reader keeps only that some element failed: keep what failed.
    try {
        (self.*handler)(attributes);
    } catch (const Tarnwick::Error& error) {
        // The error is rethrown after its text is kept, so the read still fails; callers fetch the
        // text with GetElementFailure.
        self.m_elementFailure = error.GetMessage();
        throw;
    } catch (const std::exception& error) {
        // Catches library errors too, such as the bad_lexical_cast that ReadMaterial can raise for
        // a malformed quantity.
        self.m_elementFailure = error.what();
        throw;
    }
    return nullptr;
}

template <ConstructionFileReader::Handler handler>
void ConstructionFileReader::Register(Zobrel& reader, const char* element) {
    // The handler is a template argument, so each element gets its own static Dispatch and nothing
    // about the handler has to be stored next to the function pointer.
    reader.RegisterHandler(element).function = &Dispatch<handler>;
}

void ConstructionFileReader::Read(Zobrel& reader, const std::string& file) {
    // Only the file name and the failure text start afresh. The current rule, choice set, option
    // and the other notes stay as the previous read on this object left them.
    m_file = file;
    m_elementFailure.clear();
    reader.Read(file);
}

void ConstructionFileReader::ReadFinishingsMaterials(const std::string& file) {
    Zobrel reader(this);
    Register<&ConstructionFileReader::OnSheathing>(reader, "SHEATHING");
    Register<&ConstructionFileReader::OnMaterial>(reader, "MATERIAL");
    Read(reader, file);
}

void ConstructionFileReader::ReadRulesAndChoices(const std::string& file) {
    Zobrel reader(this);
    Register<&ConstructionFileReader::OnRule>(reader, "RULE");
    Register<&ConstructionFileReader::OnSchema>(reader, "SCHEMA");
    Register<&ConstructionFileReader::OnTask>(reader, "TASK");
    Register<&ConstructionFileReader::OnTaskCondition>(reader, "TASKCONDITION");
    Register<&ConstructionFileReader::OnMarkerEffect>(reader, "MARKEREFFECT");
    Register<&ConstructionFileReader::OnMarkerCondition>(reader, "MARKERCONDITION");
    Register<&ConstructionFileReader::OnSubTask>(reader, "SUBTASK");
    Register<&ConstructionFileReader::OnPlace>(reader, "PLACE");
    Register<&ConstructionFileReader::OnEffect>(reader, "EFFECT");
    // With materials disabled the three material elements get no handler, so ReadMaterial never
    // runs and adds no quantities to a sub-task.
    if (m_architect.GetServices().AreMaterialsEnabled()) {
        Register<&ConstructionFileReader::OnInputMaterial>(reader, "INPUT_MATERIAL");
        Register<&ConstructionFileReader::OnOutputMaterial>(reader, "OUTPUT_MATERIAL");
        Register<&ConstructionFileReader::OnOnPlaceMaterial>(reader, "ONPLACE_MATERIAL");
    }
    Register<&ConstructionFileReader::OnChoiceSet>(reader, "CHOICESET");
    Register<&ConstructionFileReader::OnSector>(reader, "SECTOR");
    Register<&ConstructionFileReader::OnOption>(reader, "OPTION");
    Register<&ConstructionFileReader::OnValue>(reader, "VALUE");
    Register<&ConstructionFileReader::OnValueCondition>(reader, "VALUECONDITION");
    Register<&ConstructionFileReader::OnRemove>(reader, "REMOVE");
    Read(reader, file);
}

void ConstructionFileReader::ReadKeyFactors(const std::string& file) {
    Zobrel reader(this);
    Register<&ConstructionFileReader::OnKeyFactor>(reader, "KEYFACTOR");
    Register<&ConstructionFileReader::OnFactorValue>(reader, "FACTORVALUE");
    Read(reader, file);
}

// FinishingsMaterials.xml

void ConstructionFileReader::OnSheathing(const Zobrel::AttributeMap& attributes) {
    // The type starts without materials; the MATERIAL elements that follow fill the last type in
    // the list.
    m_architect.GetSheathingTypes().push_back(SheathingType{Get(attributes, "name"), {}});
}

void ConstructionFileReader::OnMaterial(const Zobrel::AttributeMap& attributes) {
    std::vector<SheathingType>& types = m_architect.GetSheathingTypes();
    // Without this check back() would be called on an empty vector, which is undefined.
    if (types.empty())
        throw TARNWICK_ERROR(ZobrelError, "MATERIAL " + Quote(Get(attributes, "name")) +
                                              " comes before any SHEATHING element in " + m_file);
    types.back().materials.push_back(Get(attributes, "name"));
}

// RulesAndChoices.xml: the rules

void ConstructionFileReader::OnRule(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "RULE");
    m_rule = name;
    // Compares with every rule the architect holds, including those from earlier files, so a rule
    // cannot be extended by naming it again, unlike a schema or task.
    for (const MetaJob& rule : m_architect.GetRules())
        if (rule.name == name)
            throw TARNWICK_ERROR(Architect::UnknownMetaJobParameters,
                                 "RULE tags must have unique names, " + Quote(name) + " appears more times.");
    std::string reference = Get(attributes, "reference");
    const bool referenced = IsTrue(Get(attributes, "standardBased")) || !reference.empty();
    // standardBased takes precedence: an element with both attributes copies standardBaseSector
    // and its own reference is ignored.
    if (IsTrue(Get(attributes, "standardBased"))) reference = "standardBaseSector";
    // Cleared before the lookup below, so that if GetMetaJob throws, CurrentRule does not go on
    // returning the previous rule under the new name.
    m_currentRule = nullptr;
    if (!referenced) {
        m_architect.GetRules().emplace_back(attributes);
        m_currentRule = &m_architect.GetRules().back();
        return;
    }
    // A copy, so later elements can change the derived rule without touching the one it came from.
    // Besides the name, no attribute of this RULE element is applied to it.
    MetaJob copy = m_architect.GetMetaJob(reference);
    copy.name = name;
    copy.playerMade = false;
    NameRegistry& sets = NameRegistry::ChoiceSets();
    // Conditions without a choiceset attribute test the set named like their rule. The copied ones
    // still point at the set of the reference, so they are moved to the set named like the new
    // rule.
    copy.ReplaceConditionSet(sets.GetId(reference, true), sets.GetId(name, true));
    m_architect.GetRules().push_back(std::move(copy));
    m_currentRule = &m_architect.GetRules().back();
}

MetaJob& ConstructionFileReader::CurrentRule() {
    // The lookup by name serves when no RULE element has set the pointer, for instance when SCHEMA
    // elements come first.
    return m_currentRule ? *m_currentRule : m_architect.GetMetaJob(m_rule);
}

void ConstructionFileReader::OnSchema(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "SCHEMA");
    m_schema = name;
    MetaJob& rule = CurrentRule();
    // Finding and adding both work on the current rule, so schemas of the same name in different
    // rules stay apart.
    ReadOrAdd(rule.FindSchema(name), rule.schemas, attributes);
}

void ConstructionFileReader::OnTask(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "TASK");
    m_task = name;
    MetaSchema& schema = m_architect.GetMetaSchema(CurrentRule(), m_schema);
    ReadOrAdd(schema.FindTask(name), schema.tasks, attributes);
    // Looked up again because a new task has only just been added to the vector. The check sees
    // the merged result, not this element alone: a width of 20 from an earlier TASK and a depth of
    // 6 from this one make 120 cells and are refused.
    CheckTileSizes(*schema.FindTask(name));
}

// A tile holds at most 100 cells: a patch, and a section as thick as its
// where kind makes it, must fit; a patch side below one cuts nothing.
void ConstructionFileReader::CheckTileSizes(const MetaTask& task) const {
    const std::string which = "The TASK " + Quote(task.name) + " of the RULE " + Quote(m_rule) + " has ";
    const std::string in = " in " + m_file;
    if (task.patchWidth < 1 || task.patchDepth < 1)
        throw TARNWICK_ERROR(ZobrelError, which + "a patch side below 1 cell" + in);
    // A patch of 10 by 10 gives 100 cells and passes; 11 by 10 gives 110 and is refused.
    if (int(task.patchWidth) * task.patchDepth > Tile::CellCapacity)
        throw TARNWICK_ERROR(ZobrelError, which + "a patch of more than 100 cells" + in);
    const bool thick = task.where == WhereEnveloppeWallInner || task.where == WhereBanchInternalWalls ||
                       task.where == WhereBanchEnveloppeWalls;
    // Walls of the three kinds above count the section twice: a section of 60 makes 120 cells
    // there and is refused, while elsewhere it counts as 60 and passes. Sections below 2 are not
    // checked.
    if (task.section >= 2 && int(task.section) * (thick ? 2 : 1) > Tile::CellCapacity)
        throw TARNWICK_ERROR(ZobrelError, which + "a section of more than 100 cells" + in);
}

MetaTask& ConstructionFileReader::CurrentTask() {
    // Walks down from the rule by name on each call, so adding schemas or tasks, which can move
    // the vectors' contents, leaves no stale pointer in the reader.
    return m_architect.GetMetaTask(m_architect.GetMetaSchema(CurrentRule(), m_schema), m_task);
}

MetaSubTask& ConstructionFileReader::CurrentSubTask() { return m_architect.GetMetaSubTask(CurrentTask(), m_subTask); }

void ConstructionFileReader::OnTaskCondition(const Zobrel::AttributeMap& attributes) {
    MetaTask& task = CurrentTask();
    NameRegistry& sets = NameRegistry::ChoiceSets();
    TaskCondition condition;
    // A rule's conditions test the choice set named like the rule.
    condition.choiceSet = sets.GetId(Has(attributes, "choiceset") ? Get(attributes, "choiceset") : m_rule, true);
    condition.option = NameRegistry::Options().GetId(Get(attributes, "option"), true);
    // The value text is stored whole; nothing here checks it against the values the option offers.
    condition.values = Get(attributes, "value");
    const std::string& floors = Get(attributes, "affect_floor");
    // An absent or empty affect_floor leaves the floors that a fresh TaskCondition starts with.
    if (!floors.empty()) condition.floors = ReadFloorMasks(floors);
    task.conditions.push_back(std::move(condition));
}

void ConstructionFileReader::OnMarkerEffect(const Zobrel::AttributeMap& attributes) {
    // Keyed by marker name, so a second element for the same marker replaces the first.
    CurrentTask().markerEffects[Get(attributes, "name")] = IsTrue(Get(attributes, "value"));
}

void ConstructionFileReader::OnMarkerCondition(const Zobrel::AttributeMap& attributes) {
    MetaTask& task = CurrentTask();
    const int32_t range = ReadWord(MarkerRangeNames, Get(attributes, "marker_range"));
    // Also keyed by name: a task holds one range and one wanted state per marker, and the last
    // element wins.
    task.markerConditions[Get(attributes, "name")] = {range, IsTrue(Get(attributes, "value"))};
}

void ConstructionFileReader::OnSubTask(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "SUBTASK");
    m_subTask = name;
    MetaTask& task = CurrentTask();
    // A sub-task named again within the task is read over, and the PLACE, EFFECT and material
    // elements after it go to that same sub-task.
    ReadOrAdd(task.FindSubTask(name), task.subTasks, attributes);
}

void ConstructionFileReader::OnPlace(const Zobrel::AttributeMap& attributes) {
    // Places have no name to match on, so each element adds one, even under a sub-task that was
    // named before.
    CurrentSubTask().places.emplace_back(attributes);
}

void ConstructionFileReader::OnEffect(const Zobrel::AttributeMap& attributes) {
    CurrentSubTask().effects.emplace_back(attributes);
}

void ConstructionFileReader::ReadMaterial(const Zobrel::AttributeMap& attributes, int kind) {
    MetaSubTask& subTask = CurrentSubTask();
    // Any kind other than input or output falls through to the on-place table.
    MaterialTable& table = kind == InputMaterial    ? subTask.inputMaterials
                           : kind == OutputMaterial ? subTask.outputMaterials
                                                    : subTask.onPlaceMaterials;
    const int32_t type = Logistics::GetMaterialTypeFromString(Get(attributes, "type"));
    // The first part is the amount and the others are names of key factors, so the amount must
    // come first in the attribute.
    std::vector<std::string> parts = Split(Get(attributes, "quantity"));
    // lexical_cast accepts only a whole number that fits 16 bits: 250 is stored, while 40000 or
    // text with a stray letter throws and stops the read.
    table.quantities[type] = boost::lexical_cast<int16_t>(parts[0]);
    std::vector<int32_t>& keyFactors = table.keyFactors[type];
    for (size_t i = 1; i < parts.size(); ++i) keyFactors.push_back(NameRegistry::KeyFactors().GetId(parts[i], true));
    // A custom representation on an input or output material is not read.
    if (kind == OnPlaceMaterial && Has(attributes, "custom_representation"))
        subTask.customRepresentations[type] = Get(attributes, "custom_representation");
}

void ConstructionFileReader::OnInputMaterial(const Zobrel::AttributeMap& attributes) {
    ReadMaterial(attributes, InputMaterial);
}

void ConstructionFileReader::OnOutputMaterial(const Zobrel::AttributeMap& attributes) {
    ReadMaterial(attributes, OutputMaterial);
}

void ConstructionFileReader::OnOnPlaceMaterial(const Zobrel::AttributeMap& attributes) {
    ReadMaterial(attributes, OnPlaceMaterial);
}

// RulesAndChoices.xml: the choices

void ConstructionFileReader::OnChoiceSet(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "CHOICESET");
    m_choiceSet = NameRegistry::ChoiceSets().GetId(name, true);
    std::map<int32_t, ChoiceSet>& sets = m_architect.GetChoiceSets();
    // A set named again keeps its options and just becomes current again, so a later file can add
    // to it.
    if (!sets.count(m_choiceSet)) sets.emplace(m_choiceSet, ChoiceSet(name, &m_architect));
}

void ConstructionFileReader::OnSector(const Zobrel::AttributeMap& attributes) {
    if (!Has(attributes, "name"))
        throw TARNWICK_ERROR(ZobrelError, "Some sector configuration without name attribute has been encountered.");
    const std::string& name = Get(attributes, "name");
    // Set before deriving, so that the OPTION and REMOVE elements that follow work on the new
    // sector's set and not on the one it derives from.
    m_choiceSet = NameRegistry::ChoiceSets().GetId(name, true);
    // As with rules, standardBased is tested first and hides a reference given beside it.
    if (IsTrue(Get(attributes, "standardBased"))) {
        m_architect.DeriveSectorType("standardBaseSector", name, false);
    } else if (!Get(attributes, "reference").empty()) {
        m_architect.DeriveSectorType(Get(attributes, "reference"), name, false);
    } else {
        OnChoiceSet(attributes);
        // emplace leaves an existing entry alone, so materials already recorded for a set survive
        // when its SECTOR element appears again.
        m_architect.GetSheathingMaterials().emplace(m_choiceSet, Architect::SheathingMaterials());
    }
}

// The reader keeps ids for sets, options and values and looks them up on each call, so it holds no
// reference that adding or removing an item could break.
ChoiceSet& ConstructionFileReader::CurrentChoiceSet() { return m_architect.GetChoiceSet(m_choiceSet); }

Option& ConstructionFileReader::CurrentOption() { return CurrentChoiceSet().GetOption(m_option); }

Value& ConstructionFileReader::CurrentValue() { return CurrentOption().GetValue(m_value); }

void ConstructionFileReader::OnOption(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "OPTION");
    ChoiceSet& set = CurrentChoiceSet();
    m_option = NameRegistry::Options().GetId(name, true);
    Option* option = nullptr;
    if (set.HasOption(m_option)) {
        option = &set.GetOption(m_option);
        // An element without text keeps the existing label; only a new option takes the empty
        // text.
        if (Has(attributes, "text")) option->SetText(Get(attributes, "text"));
    } else {
        set.AddOption(Option(set.GetId(), name, Get(attributes, "text"), &m_architect));
        // Taken from the set after adding, so the weights below go into the stored option and not
        // into the temporary passed to AddOption.
        option = &set.GetOptions().back();
    }
    // Same order as Value::ScoreAttributes, so weight i belongs to score i; both tables must
    // change together.
    static const char* const WeightAttributes[Value::ScoreCount] = {
        "weight_life_quality", "weight_usage",   "weight_eco_security", "weight_eco_durability", "weight_eco_energy",
        "weight_eco_acoustic", "weight_eco_air", "weight_eco_light",    "weight_eco_maintenance"};
    // An absent or zero weight never clears one that an earlier element set.
    for (int i = 0; i < Value::ScoreCount; ++i) {
        const float weight = Has(attributes, WeightAttributes[i]) ? Real(Get(attributes, WeightAttributes[i])) : 0.0f;
        float& current = option->GetWeights()[size_t(i)];
        // With a current weight of 0.5, a new 0.8 replaces it and a new 0 or an absent attribute
        // leaves 0.5. A current weight of zero takes whatever comes.
        if (current == 0.0f || weight != 0.0f) current = weight;
    }
}

void ConstructionFileReader::RecordSheathingMaterial(ChoiceSet& set, Option& option) {
    const int32_t kind = option.GetSheathingKind();
    // Options of other kinds have no sheathing material. The range check also guards the use of
    // kind as an index below.
    if (kind < WallSheathing || kind > GroundFloorSheathing) return;
    const SheathingType& type = m_architect.GetSheathingType(option.GetCurrentValue().GetName());
    if (type.materials.empty())
        throw TARNWICK_ERROR(ZobrelError,
                             "SHEATHING " + Quote(type.name) + " of " + Architect::FinishingsMaterialsFile +
                                 " has no MATERIAL for the value selected in option " +
                                 Quote(NameRegistry::Options().Describe(option.GetId())) + " of " + m_file);
    // The first material listed under the SHEATHING element is the one used; the order in that
    // file therefore matters.
    m_architect.GetSheathingMaterials()[set.GetId()][size_t(kind)] = type.materials.front();
}

void ConstructionFileReader::OnValue(const Zobrel::AttributeMap& attributes) {
    const std::string& name = Required(attributes, "VALUE");
    ChoiceSet& set = CurrentChoiceSet();
    Option& option = set.GetOption(m_option);
    m_value = NameRegistry::Values().GetId(name, true);
    const bool isDefault = IsTrue(Get(attributes, "default"));
    if (option.HasValue(m_value)) {
        Value& value = option.GetValue(m_value);
        value.ReadAttributes(attributes);
        // Being named again without the default flag does not change the selection, so a later
        // file can alter texts or scores alone.
        if (isDefault) option.SelectValue(value, false);
    } else {
        option.AddValue(Value(attributes), isDefault);
    }
    // Runs after the selection is settled, since it records the material of the selected value,
    // which need not be the one just read.
    RecordSheathingMaterial(set, option);
}

void ConstructionFileReader::OnValueCondition(const Zobrel::AttributeMap& attributes) {
    Value& value = CurrentValue();
    // The fallback is the set being read, whereas a task condition falls back to the set named
    // like its rule.
    const int32_t set = Has(attributes, "choiceset")
                            ? NameRegistry::ChoiceSets().GetId(Get(attributes, "choiceset"), true)
                            : m_choiceSet;
    const int32_t option = NameRegistry::Options().GetId(Get(attributes, "option"), true);
    const std::string& text = Get(attributes, "operator");
    // An absent or unknown operator means equality.
    const ConditionOperator op = text == "<"                    ? OperatorLess
                                 : text == ">"                  ? OperatorGreater
                                 : text == "!=" || text == "<>" ? OperatorDifferent
                                                                : OperatorEqual;
    // Each VALUECONDITION is a further alternative: IsAvailable accepts the value as soon as one
    // of them holds.
    value.AddCondition(OptionCondition(set, option, Get(attributes, "value"), op, &m_architect));
}

void ConstructionFileReader::OnRemove(const Zobrel::AttributeMap& attributes) {
    if (Has(attributes, "option")) {
        const int32_t optionId = NameRegistry::Options().GetId(Get(attributes, "option"), false);
        ChoiceSet& set = CurrentChoiceSet();
        // Without a value attribute the whole option goes, and none of the checks on the selection
        // below apply.
        if (!Has(attributes, "value")) {
            set.RemoveOption(optionId);
            return;
        }
        Option& option = set.GetOption(optionId);
        const int32_t valueId = NameRegistry::Values().GetId(Get(attributes, "value"), false);
        const std::string optionName = Quote(NameRegistry::Options().Describe(optionId));
        const std::string setName = Quote(NameRegistry::ChoiceSets().Describe(set.GetId()));
        // A selected value must hand over the selection before it can go. With A selected, B
        // locked and C available, removing A skips B, selects C and then drops A. If C were locked
        // too, A would stay selected and the second check below would throw.
        if (option.GetValueCount() && option.GetCurrentValue().GetId() == valueId) {
            for (const Value& other : option.GetValues()) {
                if (other.GetId() != valueId && other.IsAvailable()) {
                    option.SelectValue(other, false);
                    // The selection changed, so the recorded material must follow it, just as in
                    // OnValue.
                    RecordSheathingMaterial(set, option);
                    break;
                }
            }
        }
        // Tested before the selection so that a lone value gets the message that suggests removing
        // the option.
        if (option.GetValueCount() == 1)
            throw TARNWICK_ERROR(Tarnwick::Error, "Trying to remove the last value in option " + optionName +
                                                      " from set " + setName +
                                                      ", try to remove the entire option instead.");
        if (option.GetCurrentValue().GetId() == valueId)
            throw TARNWICK_ERROR(Tarnwick::Error, "Trying to remove the last available value in option " + optionName +
                                                      " from set " + setName +
                                                      ", try to change the availability rules.");
        option.RemoveValue(valueId);
        return;
    }
    if (Has(attributes, "task")) {
        Architect::RuleList& rules = m_architect.GetRules();
        if (rules.empty()) return;
        const std::string& name = Get(attributes, "task");
        // Only the last rule in the list is searched, so a task REMOVE belongs after the RULE
        // element it is meant to trim. In each schema the first task of that name goes; a name
        // that matches nothing is ignored.
        for (MetaSchema& schema : rules.back().schemas) {
            for (auto it = schema.tasks.begin(); it != schema.tasks.end(); ++it) {
                if (it->name == name) {
                    schema.tasks.erase(it);
                    // erase invalidates the iterator, so the loop must end here.
                    break;
                }
            }
        }
        return;
    }
    throw TARNWICK_ERROR(ZobrelError, "REMOVE tag encountered without task attribute neither option nor value");
}

// KeyFactors.xml

void ConstructionFileReader::OnKeyFactor(const Zobrel::AttributeMap& attributes) {
    const std::string& followed = Get(attributes, "option");
    int32_t set = NameRegistry::NoChoiceSet;
    std::string optionName = followed;
    // With a comma, the first part names the choice set and the second the option. Without one,
    // the whole text is the option and the set stays NoChoiceSet.
    if (followed.find(',') != std::string::npos) {
        std::vector<std::string> parts = Split(followed);
        set = NameRegistry::ChoiceSets().GetId(parts[0], true);
        optionName = parts[1];
    }
    KeyFactor keyFactor(Get(attributes, "name"), set, NameRegistry::Options().GetId(optionName, true));
    m_keyFactor = keyFactor.GetId();
    // A key factor read again replaces the earlier one together with its factors, so its
    // FACTORVALUE elements must follow it again.
    m_architect.GetKeyFactors()[m_keyFactor] = keyFactor;
}

void ConstructionFileReader::OnFactorValue(const Zobrel::AttributeMap& attributes) {
    auto found = m_architect.GetKeyFactors().find(m_keyFactor);
    // m_keyFactor starts at -1 and OnKeyFactor sets it.
    if (found == m_architect.GetKeyFactors().end())
        throw TARNWICK_ERROR(ZobrelError, "FACTORVALUE " + Quote(Get(attributes, "value")) +
                                              " comes before any KEYFACTOR element in " + m_file);
    const int32_t value = NameRegistry::Values().GetId(Get(attributes, "value"), true);
    // A value listed without a factor counts with 1; listing it again overwrites the number.
    found->second.GetFactors()[value] = Has(attributes, "factor") ? Real(Get(attributes, "factor")) : 1.0f;
}

} // namespace Build
