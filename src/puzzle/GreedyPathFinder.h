#pragma once
// Greedy best-first: a neighbour is scored by the heuristic alone; the traversal
// cost is never called. Every record's G is 0, so an open record is never
// re-parented: the first way found to a node is the one kept.
#include "puzzle/PathFinder.h"

namespace pw {

template <class T>
class GreedyPathFinder : public PathFinder<T> {
protected:
    void AlgorithmSpecificImplementation(Node<T>* cell) override {
        if (this->IsClosed(cell->Value())) return;
        float h = this->Heuristic(cell->Value(), this->mGoal->Value());
        this->OfferToOpenList(cell, 0.0f, h);
    }
};

}  // namespace pw
