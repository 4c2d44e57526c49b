#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>
#include "Mechanics/Logistics/Handling/HandlingCost.h"
#include "Tools/Vector.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class HandlingTask;
class HandlingTransaction;

// A place where material is picked up or put down: a material handler (0), a
// storage (1) or the demand of a building sub-task (2). Logistics links the
// nodes per handling category; a route is a chain of exchanges between
// linked nodes, found by a depth-first branch-and-bound search. Nodes are
// referred to by plain pointer and never owned by one another.
class HandlingNode {
public:
    enum Kind { KindHandler = 0, KindStorage = 1, KindSubTask = 2, KindNone = 3 };
    // The nodes already passed by a search, nearest last. It notes whether a
    // node's cost looked at the way in (more than whether there is one): only
    // then can the node's exchanges cost otherwise along another way. The
    // search may leave it to be filled in when first looked at.
    class Path : public std::deque<HandlingNode*> {
    public:
        using Base = std::deque<HandlingNode*>;
        using Base::Base;
        Path() = default;
        // A copy reads the whole way.
        Path(const Path& other) : Base(other.Whole()) {}
        Path& operator=(const Path& other) {
            Base::operator=(other.Whole());
            return *this;
        }
        bool empty() const { return m_fill ? m_deferredSize == 0 : Base::empty(); }
        // The length and both ends of a way left to be filled in are known
        // without it: most costs that look at the way read no more.
        size_type size() const {
            m_read = true;
            return m_fill ? m_deferredSize : Base::size();
        }
        const_reference back() const {
            m_read = true;
            return m_fill ? m_deferredBack : Base::back();
        }
        const_reference front() const {
            m_read = true;
            return m_fill ? m_deferredFront : Base::front();
        }
        const_reference operator[](size_type i) const {
            Look();
            return Base::operator[](i);
        }
        const_iterator begin() const {
            Look();
            return Base::begin();
        }
        const_iterator end() const {
            Look();
            return Base::end();
        }
        bool WasRead() const { return m_read; }
        void ForgetRead() const { m_read = false; }
        // The way will be `size` nodes long, from `front` to `back`, filled
        // in by `fill` when looked at further.
        void Defer(void (*fill)(Path&), size_type size, HandlingNode* front, HandlingNode* back) {
            m_fill = fill;
            m_deferredSize = size;
            m_deferredFront = front;
            m_deferredBack = back;
        }
        void Fill() const {
            if (!m_fill) return;
            void (*fill)(Path&) = m_fill;
            m_fill = nullptr;
            // Deferred only on the search's own paths, never on a constant one.
            fill(const_cast<Path&>(*this));
        }

    private:
        void Look() const {
            m_read = true;
            Fill();
        }
        const Base& Whole() const {
            Look();
            return *this;
        }
        mutable bool m_read = false;
        mutable void (*m_fill)(Path&) = nullptr;
        size_type m_deferredSize = 0;
        HandlingNode* m_deferredFront = nullptr;
        HandlingNode* m_deferredBack = nullptr;
    };
    using Links = std::map<int, std::vector<HandlingNode*>>;

    HandlingNode() = default;
    HandlingNode(const HandlingNode&) = delete;
    HandlingNode& operator=(const HandlingNode&) = delete;
    virtual ~HandlingNode() = default;

    virtual int GetNodeKind() const = 0;
    // Another node, not linked yet under the category.
    virtual bool CanExchangeWith(HandlingNode* node, int category);
    virtual bool Accepts(HandlingNode* node, int category);
    // Only the marks: links are rebuilt when the node registers again.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    // One step of the search (see EvaluateRoute).
    virtual HandlingCost FindRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next, HandlingNode* target,
                                   Path& path, int32_t& quantity, HandlingCost accumulated, int32_t& blockLevel);

    // The events of a transaction, raised only by the transaction itself:
    // "add" where material arrives from `from`, "remove" where it leaves to `to`.
    virtual void StartAdd(HandlingTransaction& transaction, HandlingNode* from) = 0;
    virtual void EndAdd(HandlingTransaction& transaction, HandlingNode* from) = 0;
    virtual void CancelAdd(HandlingTransaction& transaction, HandlingNode* from) = 0;
    virtual void StartRemove(HandlingTransaction& transaction, HandlingNode* to) = 0;
    virtual void EndRemove(HandlingTransaction& transaction, HandlingNode* to) = 0;
    virtual void CancelRemove(HandlingTransaction& transaction, HandlingNode* to) = 0;

    virtual Tarnwick::Vector3D<float> GetPosition() const = 0;
    // The cost of the exchange from this node towards the neighbour (null: of
    // ending here, this node being the target). The path is empty when this
    // node starts the route. Lowers the quantity to what the node can give,
    // take or carry; may raise the block level that explains a refusal.
    virtual HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                                      HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) = 0;

    void AddLink(HandlingNode* node, int category) { m_links[category].push_back(node); }
    bool IsLinkedTo(const HandlingNode* node, int category) const;
    // Removes the first occurrence, keeping the order of the others.
    void RemoveLink(const HandlingNode* node, int category);
    const Links& GetLinks() const { return m_links; }
    bool IsInSearch() const { return m_inSearch; }

    // The cheapest route from this node to the target for the task's material
    // and its quantity still to book, passing through none of the excluded
    // nodes. Answers its cost; `next` is its first hop, `quantity` the most
    // that every node of it accepts, `blockLevel` the highest refusal met.
    // Searches share one table of best costs: one evaluation at a time.
    HandlingCost EvaluateRoute(const std::shared_ptr<HandlingTask>& task, HandlingNode*& next,
                               const std::vector<HandlingNode*>& exclusions, HandlingNode* target, int32_t& quantity,
                               int32_t& blockLevel);

private:
    friend struct RouteSearchState;

    bool m_inSearch = false;
    Links m_links;
    // What the running search knows of this node, valid while its stamp is
    // the search's own (the searches run one at a time, Logistics' rule): the
    // route table's best cost, the ceiling, the cheapest-first walk's arrivals
    // (one per node it came from), and whether its exchanges' costs looked at
    // the way in.
    struct SearchScratch {
        uint32_t tableStamp = 0, ceilingStamp = 0, arrivalStamp = 0, wayStamp = 0;
        HandlingCost table;
        float ceiling = 0.0f;
        // The walk's arrivals at the node: the first of its list, the cheapest
        // and its cost.
        int32_t firstArrival = -1, bestArrival = -1;
        float bestCost = 0.0f;
        // Where the walk keeps, per link, this node's arrival at the linked node
        // (for a node it expands again); -1 until then.
        int32_t outArrivals = -1;
        // The search's stamp while the node is on the walk's way.
        uint32_t onWayStamp = 0;
        bool expanded = false;
    } m_search;
};

} // namespace Build
