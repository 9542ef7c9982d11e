#pragma once
// Dijkstra: a neighbour is scored by the cost of the path to it; the heuristic is
// never called.
#include "puzzle/PathFinder.h"

namespace pw {

template <class T>
class DijkstraPathFinder : public PathFinder<T> {
protected:
    void AlgorithmSpecificImplementation(Node<T>* cell) override {
        if (this->IsClosed(cell->Value())) return;
        float g = this->mCurrentNode->GCost + this->Traversal(this->mCurrentNode->Location->Value(), cell->Value());
        this->OfferToOpenList(cell, g, 0.0f);
    }
};

}  // namespace pw
