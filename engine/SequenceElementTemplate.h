#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Properties.h"

namespace Tarnwick {

class ISequencePerformer;
class SequenceElement;

// Describes an element once, by the role of its performer; Instantiate makes
// the element for concrete performers.
class SequenceElementTemplate {
public:
    using Bindings = std::map<std::string, ISequencePerformer*>;

    void SetType(uint32_t typeId, const std::string& roleName);
    void SetAnimation(const std::string& posture, const std::string& state, const std::string& action);
    // Appends a copy at the end of the template's chain.
    void AppendLinked(const SequenceElementTemplate& linked);
    // Throws SequenceError when the role is not bound.
    SequenceElement* Instantiate(const Bindings& bindings) const;

    Properties& GetProperties() { return m_properties; }
    const Properties& GetProperties() const { return m_properties; }
    uint32_t GetTypeId() const { return m_typeId; }
    const std::string& GetRoleName() const { return m_roleName; }
    const std::shared_ptr<SequenceElementTemplate>& GetLinked() const { return m_linked; }

    // The element property that receives the composed animation id.
    static constexpr uint32_t AnimationProperty = 18;

private:
    Properties m_properties;
    uint32_t m_typeId = 0xdeadbeef;
    std::string m_roleName;
    std::string m_posture, m_state, m_action;
    std::shared_ptr<SequenceElementTemplate> m_linked; // shared by copies
};

} // namespace Tarnwick
