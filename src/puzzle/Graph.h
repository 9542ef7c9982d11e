#pragma once
// A directed graph with weighted edges, over payloads of type T.
//
//   Graph<int> g;
//   auto* a = g.AddVertex(1);
//   auto* b = g.AddVertex(2);
//   g.AddDirectedEdge(a, b, 1.0f);       // a -> b, cost 1
//
// Vertices are shared: the graph holds them, and whoever keeps a vertex handle
// (a board anchor keeps its own) keeps it alive. Edges point at vertices without
// owning them, so a vertex must outlive the edges that reach it; the graph keeps
// the vertices it removed alive for its own lifetime, because Remove deletes only
// the first of several parallel edges to the removed vertex.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "puzzle/Node.h"

namespace pw {

template <class T>
class Graph {
public:
    // One vertex: its outgoing edges as two parallel lists, targets and costs.
    class Vertex : public Node<T> {
    public:
        explicit Vertex(T value) : Node<T>(std::move(value)) {}
        // Takes `neighbours` as its target list; the costs start empty, so the caller
        // that builds edges this way supplies the costs itself.
        Vertex(T value, std::vector<Node<T>*> neighbours)
            : Node<T>(std::move(value)), mNeighbours(std::move(neighbours)) {}

        const std::vector<Node<T>*>& GetNeighbours() const override { return mNeighbours; }
        std::vector<Node<T>*>& Neighbours() { return mNeighbours; }
        const std::vector<Node<T>*>& Neighbours() const { return mNeighbours; }
        // Entry k is the cost of the edge to Neighbours()[k].
        std::vector<float>& Costs() { return mCosts; }
        const std::vector<float>& Costs() const { return mCosts; }

        // Drops every outgoing edge.
        void Reset() {
            mNeighbours.clear();
            mCosts.clear();
        }

    private:
        std::vector<Node<T>*> mNeighbours;
        std::vector<float> mCosts;
    };

    using VertexPtr = std::shared_ptr<Vertex>;

    Graph() = default;
    // Uses the given vertices as its own.
    explicit Graph(std::vector<VertexPtr> vertices) : mVertices(std::move(vertices)) {
        std::erase(mVertices, nullptr);
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    const std::vector<VertexPtr>& Vertices() const { return mVertices; }
    std::size_t Count() const { return mVertices.size(); }

    // --- Building. Each raises its callback, when set, after the change.
    // Appends the vertex (a null one is ignored) and returns it.
    Vertex* AddVertex(VertexPtr vertex) {
        if (!vertex) return nullptr;
        mVertices.push_back(vertex);
        if (mOnAddNode) mOnAddNode(*vertex);
        return vertex.get();
    }
    Vertex* AddVertex(T value) { return AddVertex(std::make_shared<Vertex>(std::move(value))); }
    // Appends an edge from -> to; duplicates are allowed. Ignored when either is null.
    void AddDirectedEdge(Vertex* from, Vertex* to, float cost) {
        if (!from || !to) return;
        from->Neighbours().push_back(to);
        from->Costs().push_back(cost);
        if (mOnAddDirectedEdge) mOnAddDirectedEdge(*from, *to);
    }
    void AddUndirectedEdge(Vertex* a, Vertex* b, float cost) { AddUndirectedEdge(a, b, cost, cost); }
    // a -> b costs cost1, b -> a costs cost2.
    void AddUndirectedEdge(Vertex* a, Vertex* b, float cost1, float cost2) {
        AddDirectedEdge(a, b, cost1);
        AddDirectedEdge(b, a, cost2);
    }

    // --- Lookup.
    // The first vertex of `nodes` whose payload equals `value`, or null.
    static Vertex* FindByValue(const std::vector<VertexPtr>& nodes, const T& value) {
        for (const auto& v : nodes) {
            if (v && v->Value() == value) return v.get();
        }
        return nullptr;
    }
    bool Contains(const T& value) const { return FindByValue(mVertices, value) != nullptr; }

    // Removes the first vertex holding `value` and, from every remaining vertex, the
    // first edge to it. False when no vertex holds the value.
    bool Remove(const T& value) {
        auto it = std::find_if(mVertices.begin(), mVertices.end(),
                               [&](const VertexPtr& v) { return v->Value() == value; });
        if (it == mVertices.end()) return false;
        VertexPtr removed = *it;
        if (mOnRemoveNode) mOnRemoveNode(*removed);
        // The callback may have changed the list; find the vertex again.
        auto at = std::find(mVertices.begin(), mVertices.end(), removed);
        if (at != mVertices.end()) mVertices.erase(at);
        _removed.push_back(removed);
        for (const auto& v : mVertices) {
            auto& targets = v->Neighbours();
            auto edge = std::find(targets.begin(), targets.end(), static_cast<Node<T>*>(removed.get()));
            if (edge == targets.end()) continue;
            auto index = static_cast<std::size_t>(edge - targets.begin());
            targets.erase(edge);
            auto& costs = v->Costs();
            if (index < costs.size()) costs.erase(costs.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    }

    // --- Callbacks, each optional.
    std::function<void(Vertex&)> mOnAddNode;
    std::function<void(Vertex&)> mOnRemoveNode;
    std::function<void(Vertex& from, Vertex& to)> mOnAddDirectedEdge;

private:
    std::vector<VertexPtr> mVertices;
    std::vector<VertexPtr> _removed;
};

}  // namespace pw
