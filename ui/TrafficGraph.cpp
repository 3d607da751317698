#include "ui/TrafficGraph.h"

namespace nubo {

// Drawing arrives with the graph work; the calls already sit where the transitions need them.
void CTrafficGraph::Step() {}
void CTrafficGraph::DrawGrid() {}
void CTrafficGraph::Clear() {}
void CTrafficGraph::DrawTimeMark(std::string_view) {}

}  // namespace nubo
