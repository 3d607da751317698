// The graph while nobody sees it: its operations are kept, not drawn, and drawn when it shows.
#include <algorithm>
#include <utility>

#include "ui/TrafficGraph.h"

namespace nubo {

void CTrafficGraph::Freeze() {
    frozen_ = true;
}

void CTrafficGraph::Thaw() {
    frozen_ = false;
    DrawKept();
}

void CTrafficGraph::CatchUp() {
    DrawKept();
}

void CTrafficGraph::DropKept() {
    kept_.clear();
    keptSteps_ = 0;
}

void CTrafficGraph::Keep(Op op) {
    // A cleared chart shows nothing of what came before.
    if (op.kind == OpKind::Clear) DropKept();
    const OpKind kind = op.kind;
    const int w = op.g.w;
    kept_.push_back(std::move(op));
    if (kind != OpKind::Step) return;
    ++keptSteps_;
    // Each step scrolls two fresh columns in; once every column of the chart and the one left of
    // it came in since an operation, that operation has no pixel left on the chart.
    const std::size_t enough = static_cast<std::size_t>(w) / 2 + 2;
    if (keptSteps_ <= enough) return;
    while (keptSteps_ > enough) {
        if (kept_.front().kind == OpKind::Step) --keptSteps_;
        kept_.pop_front();
    }
    while (kept_.front().kind != OpKind::Step) kept_.pop_front();
}

void CTrafficGraph::DrawKept() {
    if (!memory) DropKept();
    if (kept_.empty()) return;
    // The window got the memory surface after every operation but the time mark: so it does now.
    const auto copies = [](const Op& op) { return op.kind != OpKind::TimeMark; };
    const auto lastCopy = std::find_if(kept_.rbegin(), kept_.rend(), copies);
    const std::size_t copyAt = lastCopy == kept_.rend() ? kept_.size() : kept_.size() - 1 - (lastCopy - kept_.rbegin());
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        Draw(kept_[i]);
        if (i == copyAt) CopyToTarget(kept_[i].g);
        // A time mark after the last copy shows with the next step.
        if (kept_[i].kind == OpKind::TimeMark && (copyAt == kept_.size() || i > copyAt))
            lagging_.push_back(TimeMarkArea(kept_[i].g));
    }
    DropKept();
}

}  // namespace nubo
