#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Build {

// One condition of a check list, in a tree: a title, a parent and children,
// and a mark that a satisfied group may show. An item passes when all its
// children pass and it is either not checkable or satisfied; owners derive
// the conditions they check. A stand-in until check lists have their window:
// the result of the last evaluation is kept where its tree node would show it.
class CheckListItem {
public:
    using Items = std::vector<std::shared_ptr<CheckListItem>>;
    // What the last evaluation found, as the item's icon would show it.
    enum State { NotEvaluated, Hooked, Marked, Plain, Crossed };

    explicit CheckListItem(std::string title = std::string());
    virtual ~CheckListItem() = default;
    CheckListItem(const CheckListItem&) = delete;
    CheckListItem& operator=(const CheckListItem&) = delete;

    virtual bool IsCheckable() const { return false; }
    virtual bool IsSatisfied() const { return true; }
    virtual std::string GetText() const { return m_title; }
    // The player clicked the item, or its owner selected it.
    virtual void OnActivate() {}
    // The group items of the sector rules, which stand for a sector type.
    virtual bool IsGroup() const { return false; }
    // The item stands for the object.
    virtual bool Matches(const void* object) const {
        (void)object;
        return false;
    }
    // An evaluation found it satisfied in the campaign's first project.
    virtual void OnSatisfiedInFirstProject() {}

    void AddChild(const std::shared_ptr<CheckListItem>& child);
    // The first item of the subtree, itself first, that stands for the object.
    CheckListItem* FindItem(const void* object);
    // Evaluates every child, then itself; true when the item passes.
    bool Evaluate();
    void SetMarked(bool marked) { m_marked = marked; }
    bool IsMarked() const { return m_marked; }

    const Items& GetChildren() const { return m_children; }
    CheckListItem* GetParent() const { return m_parent; }
    State GetState() const { return m_state; }
    const std::string& GetTitle() const { return m_title; }

protected:
    void SetTitle(const std::string& title) { m_title = title; }

private:
    std::string m_title;
    CheckListItem* m_parent = nullptr;
    Items m_children;
    bool m_marked = false;
    State m_state = NotEvaluated;
};

} // namespace Build
