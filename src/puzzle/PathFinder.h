#pragma once
// A best-first path search that advances one expansion per Step, so a caller can
// spread a search over frames.
//
//   AStarPathFinder<int> finder;
//   finder.HeuristicCost = [](int, int) { return 1.0f; };
//   finder.NodeTraversalCost = [&](int a, int b) { return CostOfEdge(a, b); };
//   finder.Initialize(start, goal);
//   while (finder.Status() == PathFinderStatus::RUNNING) finder.Step();
//
// The variants differ only in how they score a neighbour of the node just expanded
// (AlgorithmSpecificImplementation). Ties between equal F costs go to the record
// that entered the open list first, so the order in which edges were added decides
// between equally good paths.
//
// Nodes handed to Initialize, and every node reachable from them, must outlive the
// search. Records (PathFinderNode) live until the next Initialize.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "puzzle/Node.h"
#include "puzzle/PathFinderStatus.h"

namespace pw {

template <class T>
class PathFinder {
public:
    // One search record: a reached node, how it was reached and what it cost.
    class PathFinderNode {
    public:
        PathFinderNode(Node<T>* location, PathFinderNode* parent, float gCost, float hCost)
            : Parent(parent), Location(location), Hcost(hCost) {
            SetGCost(gCost);
        }
        // Keeps Fcost = GCost + Hcost.
        void SetGCost(float c) {
            GCost = c;
            Fcost = GCost + Hcost;
        }

        PathFinderNode* Parent = nullptr;
        Node<T>* Location = nullptr;
        float GCost = 0.0f;  // cost of the path found so far from the start
        float Hcost = 0.0f;  // estimate of the rest, to the goal
        float Fcost = 0.0f;
    };

    using CostFunction = std::function<float(const T& a, const T& b)>;
    using NodeCallback = std::function<void(PathFinderNode& node)>;
    using Callback = std::function<void()>;

    PathFinder() = default;
    virtual ~PathFinder() = default;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // --- Searching.
    // Starts a new search from start to goal; refused (false) while one is RUNNING,
    // and for a missing start or goal.
    bool Initialize(Node<T>* start, Node<T>* goal) {
        if (mStatus == PathFinderStatus::RUNNING) return false;
        if (!start || !goal) return false;
        Reset();
        mStart = start;
        mGoal = goal;
        float h = Heuristic(mStart->Value(), mGoal->Value());
        PathFinderNode* root = NewRecord(mStart, nullptr, 0.0f, h);
        mOpenList.push_back(root);
        mCurrentNode = root;
        if (onChangeCurrentNode) onChangeCurrentNode(*root);
        if (onStarted) onStarted();
        mStatus = PathFinderStatus::RUNNING;
        return true;
    }

    // One expansion. The node chosen by the previous step is closed first, so the
    // start record enters the closed list twice (first and second step).
    PathFinderStatus Step() {
        // A finder stepped before any Initialize closes an empty entry and fails.
        mClosedList.push_back(mCurrentNode);
        if (mCurrentNode && onAddToClosedList) onAddToClosedList(*mCurrentNode);

        if (mOpenList.empty()) {
            mStatus = PathFinderStatus::FAILURE;
            if (onFailure) onFailure();
            return mStatus;
        }

        mCurrentNode = GetLeastCostNode(mOpenList);
        if (onChangeCurrentNode) onChangeCurrentNode(*mCurrentNode);
        mOpenList.erase(std::find(mOpenList.begin(), mOpenList.end(), mCurrentNode));

        if (mCurrentNode->Location->Value() == mGoal->Value()) {
            mStatus = PathFinderStatus::SUCCESS;
            if (onDestinationFound) onDestinationFound(*mCurrentNode);
            if (onSuccess) onSuccess();
            return mStatus;
        }

        // By index: a callback may add edges to this very vertex.
        Node<T>* location = mCurrentNode->Location;
        for (std::size_t i = 0; i < location->GetNeighbours().size(); ++i) {
            Node<T>* neighbour = location->GetNeighbours()[i];
            if (neighbour) AlgorithmSpecificImplementation(neighbour);
        }
        mStatus = PathFinderStatus::RUNNING;
        if (onRunning) onRunning();
        return mStatus;
    }

    // --- State, set only by the finder.
    PathFinderStatus Status() const { return mStatus; }
    Node<T>* Start() const { return mStart; }
    Node<T>* Goal() const { return mGoal; }
    // The record expanded last; after a finished search the end of the path found
    // (success) or of the last one tried (failure). Null before Initialize.
    PathFinderNode* CurrentNode() const { return mCurrentNode; }
    const std::vector<PathFinderNode*>& OpenList() const { return mOpenList; }
    // May hold a null entry: the one closed by a Step before any Initialize.
    const std::vector<PathFinderNode*>& ClosedList() const { return mClosedList; }

    // --- Cost functions, supplied by the user. One left unset counts as 0.
    CostFunction HeuristicCost;      // (node, goal): estimate of the rest
    CostFunction NodeTraversalCost;  // (node, neighbour): cost of that step

    // --- Notifications, each optional.
    NodeCallback onChangeCurrentNode;
    NodeCallback onAddToOpenList;  // also when a record in the open list is re-parented
    NodeCallback onAddToClosedList;
    NodeCallback onDestinationFound;
    Callback onStarted;
    Callback onRunning;
    Callback onFailure;
    Callback onSuccess;

protected:
    // Scores one neighbour of CurrentNode().
    virtual void AlgorithmSpecificImplementation(Node<T>* cell) = 0;

    // Back to NOT_INITIALIZED with empty lists; does nothing while RUNNING.
    void Reset() {
        if (mStatus == PathFinderStatus::RUNNING) return;
        mCurrentNode = nullptr;
        mOpenList.clear();
        mClosedList.clear();
        _records.clear();
        mStatus = PathFinderStatus::NOT_INITIALIZED;
    }

    // The record with the smallest Fcost, the earliest among equals; null for an
    // empty list.
    static PathFinderNode* GetLeastCostNode(const std::vector<PathFinderNode*>& list) {
        if (list.empty()) return nullptr;
        PathFinderNode* best = list[0];
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (list[i]->Fcost < best->Fcost) best = list[i];
        }
        return best;
    }

    // Index of the first record whose node holds `cell`, or -1.
    static int IsInList(const std::vector<PathFinderNode*>& list, const T& cell) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] && list[i]->Location->Value() == cell) return static_cast<int>(i);
        }
        return -1;
    }

    PathFinderNode* NewRecord(Node<T>* location, PathFinderNode* parent, float gCost, float hCost) {
        _records.emplace_back(location, parent, gCost, hCost);
        return &_records.back();
    }
    float Heuristic(const T& a, const T& b) const { return HeuristicCost ? HeuristicCost(a, b) : 0.0f; }
    float Traversal(const T& a, const T& b) const { return NodeTraversalCost ? NodeTraversalCost(a, b) : 0.0f; }

    // Shared by the variants that score by path cost: a new node enters the open
    // list; one already there is re-parented when the new path is strictly cheaper.
    void OfferToOpenList(Node<T>* cell, float g, float h) {
        int k = IsInList(mOpenList, cell->Value());
        if (k == -1) {
            PathFinderNode* record = NewRecord(cell, mCurrentNode, g, h);
            mOpenList.push_back(record);
            if (onAddToOpenList) onAddToOpenList(*record);
        } else if (g < mOpenList[static_cast<std::size_t>(k)]->GCost) {
            PathFinderNode* record = mOpenList[static_cast<std::size_t>(k)];
            record->Parent = mCurrentNode;
            record->SetGCost(g);
            if (onAddToOpenList) onAddToOpenList(*record);
        }
    }
    bool IsClosed(const T& cell) const { return IsInList(mClosedList, cell) != -1; }

    PathFinderStatus mStatus = PathFinderStatus::NOT_INITIALIZED;
    Node<T>* mStart = nullptr;
    Node<T>* mGoal = nullptr;
    PathFinderNode* mCurrentNode = nullptr;
    std::vector<PathFinderNode*> mOpenList;
    std::vector<PathFinderNode*> mClosedList;

private:
    std::deque<PathFinderNode> _records;  // stable addresses for Parent links
};

}  // namespace pw
