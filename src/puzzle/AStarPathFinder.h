#pragma once
// A*: a neighbour is scored by the cost of the path to it plus the heuristic's
// estimate of the rest. With a heuristic that is the same constant for every pair
// it orders by path cost alone, as Dijkstra does.
#include "puzzle/PathFinder.h"

namespace pw {

template <class T>
class AStarPathFinder : public PathFinder<T> {
protected:
    void AlgorithmSpecificImplementation(Node<T>* cell) override {
        if (this->IsClosed(cell->Value())) return;
        // Traversal before heuristic: user cost functions may count their calls.
        float g = this->mCurrentNode->GCost + this->Traversal(this->mCurrentNode->Location->Value(), cell->Value());
        float h = this->Heuristic(cell->Value(), this->mGoal->Value());
        this->OfferToOpenList(cell, g, h);
    }
};

}  // namespace pw
