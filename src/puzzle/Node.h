#pragma once
// A node of a searchable graph: a payload and the nodes it leads to.
//
// The path finders only need this much of a graph, so any structure that can list
// a node's successors can be searched. Payloads are compared with operator==; for
// game objects the payload is a handle, so equality is identity.
#include <utility>
#include <vector>

namespace pw {

template <class T>
class Node {
public:
    explicit Node(T value) : _value(std::move(value)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The payload, fixed at construction.
    const T& Value() const { return _value; }

    // The successors, in the order their edges were added. Not owned.
    virtual const std::vector<Node<T>*>& GetNeighbours() const = 0;

private:
    T _value;
};

}  // namespace pw
