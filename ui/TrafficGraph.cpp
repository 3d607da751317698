/*
 * Draws a strip chart of send and receive rates into a memory surface and passes the result on to
 * a window. The public calls (Step, DrawGrid, Clear, DrawTimeMark) measure the window, pack what
 * they need into an Op and give it to Run. Run either keeps the Op while the chart is frozen or
 * draws it into memory and then updates the target surface and the window. An Op carries its own
 * geometry and points, so drawing it does not depend on later changes to the rates or the window
 * size.
 */
#include "ui/TrafficGraph.h"

#include <algorithm>

#include "monitor/StatSource.h"

namespace nubo {
namespace {

// LoadTimeMarkFont and DrawTimeMarkOp must select this same font, or loading it early gains
// nothing.
const FontSpec kTimeMarkFont{"Verdana", 60};

// A rate as pixels above the bottom edge, truncated; a rate at or beyond full scale lies on h.
int PointOf(std::uint32_t rate, std::int64_t scale, int h) {
    // The scale must not be 0, which callers test first. At 56000 bytes per second and h = 88 the
    // scale is 112000 / 88 = 1272, so a rate of 56000 gives 44, half the height.
    const double y = static_cast<double>(rate) / static_cast<double>(scale);
    return y >= h ? h : static_cast<int>(y);
}

std::uint32_t ValueAt(const std::uint32_t* source) {
    return source == nullptr ? 0 : *source;
}

}  // namespace

CGraphCtrl::~CGraphCtrl() = default;

void CGraphCtrl::Attach(Controls& items, int id) {
    // Binding again to the same control changes nothing, so the events are not registered twice.
    if (items_ == &items && id_ == id) return;
    items_ = &items;
    id_ = id;
    items.SetControlEvents(id, this);
}

Rect CGraphCtrl::GetWindowRect() const {
    return items_ == nullptr ? Rect{} : items_->GetRect(id_);
}

Surface* CGraphCtrl::GetDC(SurfaceFactory& factory, int width, int height) {
    std::unique_ptr<Surface> fresh = factory.CreateSurface(width, height);
    // The control gets the new surface before the old one is destroyed by the move below, so it is
    // not left pointing at a dead surface. If creation failed, it gets nullptr and OnPaint draws
    // nothing.
    if (items_ != nullptr) items_->AttachSurface(id_, fresh.get());
    window_ = std::move(fresh);
    return window_.get();
}

void CGraphCtrl::Invalidate() const {
    if (items_ != nullptr) items_->InvalidateControl(id_);
}

void CGraphCtrl::Invalidate(const Rect& area) const {
    if (items_ != nullptr) items_->InvalidateControlRect(id_, area);
}

void CGraphCtrl::Scroll(const Rect& area, int dx) const {
    if (items_ != nullptr) items_->ScrollControl(id_, area, dx);
}

void CGraphCtrl::OnPaint(int /*id*/) {
    if (!ready || memory == nullptr || !window_) return;
    const Rect r = GetWindowRect();
    window_->BitBlt(0, 0, r.Width() - 2, r.Height() - 2, *memory, 0, 0);
}

CTrafficGraph::Geometry CTrafficGraph::Measure() const {
    const Rect r = graphWindow == nullptr ? Rect{} : graphWindow->GetWindowRect();
    // An unbound window has an empty rectangle, so w and h become -2 and the drawing calls return
    // early.
    Geometry g{r.Width(), r.Height(), r.Width() - 2, r.Height() - 2, 0};
    const std::int64_t speed = traffic == nullptr ? 0 : traffic->connectSpeedBytes;
    // Bytes per second for one pixel row, with full scale at twice the link speed. Integer
    // division gives 0 when twice the speed is below h, so users of the scale must test for that.
    if (g.h > 0) g.scale = 2 * speed / g.h;
    return g;
}

Rgb CTrafficGraph::BackgroundShade(int row, int h) {
    // The clamp covers rows 0 and 1, where row - 2 is negative. The top shade is 224, 224, 240 (j
    // = 63), and it brightens to white at the bottom.
    const int k = h <= 0 ? 63 : std::clamp((row - 2) * 63 / h, 0, 63);
    const int j = 63 - k;
    return MakeRgb(static_cast<std::uint8_t>(255 - j / 2), static_cast<std::uint8_t>(255 - j / 2),
                   static_cast<std::uint8_t>(255 - j / 4));
}

void CTrafficGraph::CreateBackground() {
    if (surfaces == nullptr || !memory) return;
    const Geometry g = Measure();
    background = surfaces->CreateSurface(g.W, g.H);
    if (!background) return;
    for (int r = 0; r < g.H; ++r) background->FillRect(Rect{0, r, g.W, r + 1}, BackgroundShade(r, g.h));
}

void CTrafficGraph::PaintBackground(int x, int y, int cx, int cy) {
    // The source corner is fixed at 0, 0, so the gradient lines up only when y is 0, as in the
    // calls below.
    if (memory && background) memory->BitBlt(x, y, cx, cy, *background, 0, 0);
}

void CTrafficGraph::CopyToTarget(const Geometry& g) {
    // The full copy below also brings over any time mark still waiting.
    lagging_.clear();
    if (target != nullptr && memory) target->BitBlt(0, 0, g.w, g.h, *memory, 0, 0);
    if (graphWindow != nullptr) graphWindow->Invalidate();
}

Rect CTrafficGraph::TimeMarkArea(const Geometry& g) {
    // The line and the label left of the newest column; a glyph may ink a little left of its origin.
    return Rect{std::max(0, g.w - 29), 0, g.w, g.h};
}

void CTrafficGraph::ShowStep(const Op& op) {
    const Geometry& g = op.g;
    const int w = g.w;
    const int h = g.h;
    if (target == nullptr || graphWindow == nullptr || target->Width() != w || target->Height() != h ||
        memory->Width() != w || memory->Height() != h) {
        return CopyToTarget(g);
    }
    // The window's pixels scroll as the memory surface's did; then only the columns the step drew
    // (the newest, and the averages' some way left of them, with a pixel to spare for the pens)
    // and what lagged are copied.
    target->BitBlt(0, 0, w - 2, h, *target, 2, 0);
    std::vector<Rect> drawn;
    // The step has already moved the memory surface 2 pixels left, so a waiting mark is now found
    // there: 140 to 169 becomes 138 to 167.
    for (const Rect& r : lagging_) drawn.push_back(Rect{std::max(0, r.left - 2), r.top, r.right - 2, r.bottom});
    lagging_.clear();
    drawn.push_back(Rect{std::max(0, w - 4), 0, w, h});
    if (op.placed && op.avg) {
        // With w = 169 and an offset of 90 this is 75 to 80, around the segment drawn from 76 to
        // 78. An offset beyond the chart's width gives an empty area, which is dropped.
        const Rect avg{std::max(0, w - op.offset - 4), 0, std::min(w, w - op.offset + 1), h};
        if (avg.right > avg.left) drawn.push_back(avg);
    }
    // The scroll is reported before the changed areas, whose coordinates are those after the move.
    graphWindow->Scroll(Rect{0, 0, w, h}, -2);
    for (const Rect& r : drawn) {
        if (r.right <= r.left) continue;
        target->BitBlt(r.left, r.top, r.Width(), r.Height(), *memory, r.left, r.top);
        graphWindow->Invalidate(r);
    }
}

void CTrafficGraph::DrawRow(int fromX, int toX, int row) {
    memory->MoveTo(fromX, row);
    memory->LineTo(toX, row);
}

void CTrafficGraph::DrawGridRows(int fromX, int toX, const Geometry& g, std::uint32_t speed) {
    const std::int64_t levels = 2 * static_cast<std::int64_t>(speed / 1000) + 1;
    // Level k lies 1000 * k / scale rows up (truncated; exact in 64-bit integers for these sizes).
    // On a fast link many levels share a row: drawing it again changes no pixel, so the loop jumps
    // to the first level of the next row and runs at most once per row.
    std::int64_t k = 1;
    while (k <= levels) {
        const std::int64_t y = 1000 * k / g.scale;
        if (y > g.h + 1) break;  // this level and all above lie outside
        DrawRow(fromX, toX, g.h - 1 - static_cast<int>(y));
        // Rounds up to the first level of row y + 1, which is always above k, so the loop
        // advances. With a scale of 284090, level 1 lies on row 0 and the next one tried is 285,
        // on row 1.
        k = ((y + 1) * g.scale + 999) / 1000;
    }
}

void CTrafficGraph::Step() {
    const Geometry g = Measure();
    if (g.h <= 0 || g.w <= 0 || !memory || traffic == nullptr) return;
    Op op;
    op.kind = OpKind::Step;
    op.g = g;
    op.speed = traffic->connectSpeedBytes;
    // Without a scale there is nothing to place: the chart only scrolls.
    if (g.scale != 0) {
        curReceivePoint = PointOf(traffic->rateReceived, g.scale, g.h);
        curSendPoint = PointOf(traffic->rateSent, g.scale, g.h);
        avgReceivePoint = PointOf(ValueAt(avgReceivedSource), g.scale, g.h);
        avgSendPoint = PointOf(ValueAt(avgSentSource), g.scale, g.h);
        op.placed = true;
        op.level = PointOf(op.speed, g.scale, g.h);
        op.avg = avgValid;
        // Whole seconds only: 30000 ms gives 90 pixels, and 1500 ms gives 3.
        op.offset = 3 * (avgIntervalMs / 1000);
        op.prevReceive = prevReceivePoint;
        op.curReceive = curReceivePoint;
        op.prevSend = prevSendPoint;
        op.curSend = curSendPoint;
        op.prevAvgReceive = prevAvgReceivePoint;
        op.curAvgReceive = avgReceivePoint;
        op.prevAvgSend = prevAvgSendPoint;
        op.curAvgSend = avgSendPoint;
        // The previous points move on even when Run only keeps the step, so the next segment
        // starts where this one ended.
        prevReceivePoint = curReceivePoint;
        prevSendPoint = curSendPoint;
        prevAvgReceivePoint = avgReceivePoint;
        prevAvgSendPoint = avgSendPoint;
    }
    Run(op);
}

void CTrafficGraph::DrawGrid() {
    const Geometry g = Measure();
    if (g.h <= 0 || g.w <= 0 || !memory || traffic == nullptr) return;
    Op op;
    op.kind = OpKind::Grid;
    op.g = g;
    op.speed = traffic->connectSpeedBytes;
    if (g.scale != 0) op.level = PointOf(op.speed, g.scale, g.h);
    Run(op);
}

void CTrafficGraph::Clear() {
    const Geometry g = Measure();
    if (g.h <= 0 || g.w <= 0 || !memory) return;
    Op op;
    op.kind = OpKind::Clear;
    op.g = g;
    Run(op);
}

void CTrafficGraph::DrawTimeMark(std::string_view text) {
    const Geometry g = Measure();
    if (g.h <= 0 || g.w <= 0 || !memory) return;
    Op op;
    op.kind = OpKind::TimeMark;
    op.g = g;
    // A copy, because a kept operation can outlive the caller's text.
    op.text = std::string(text);
    Run(op);
}

void CTrafficGraph::LoadTimeMarkFont() {
    if (!memory) return;
    // Measuring a text makes the font; the first mark then draws with what the view already loaded.
    const FontSpec previous = memory->SelectFont(kTimeMarkFont);
    memory->GetTextExtent("0");
    memory->SelectFont(previous);
}

void CTrafficGraph::Run(const Op& op) {
    if (frozen_) return Keep(op);
    // Drawing must come first, as the window is updated from the memory surface.
    Draw(op);
    switch (op.kind) {
        case OpKind::Step:
            return ShowStep(op);
        case OpKind::TimeMark:
            // The time mark shows with the next step.
            lagging_.push_back(TimeMarkArea(op.g));
            return;
        case OpKind::Grid:
        case OpKind::Clear:
            return CopyToTarget(op.g);
    }
}

void CTrafficGraph::Draw(const Op& op) {
    switch (op.kind) {
        case OpKind::Step:
            return DrawStep(op);
        case OpKind::Grid:
            return DrawGridOp(op);
        case OpKind::Clear:
            return PaintBackground(0, 0, op.g.w, op.g.h);
        case OpKind::TimeMark:
            return DrawTimeMarkOp(op);
    }
}

void CTrafficGraph::DrawStep(const Op& op) {
    const Geometry& g = op.g;
    const int w = g.w;
    const int h = g.h;
    memory->BitBlt(0, 0, w - 2, h, *memory, 2, 0);
    // The scroll leaves the two rightmost columns with old pixels, so they get fresh background
    // before the new lines.
    PaintBackground(w - 2, 0, 2, h);
    if (!op.placed) return;

    const Pen previous = memory->SelectPen(gridPen);
    // Later lines cover earlier ones, so the grid goes first, then the level line, the rates and
    // the averages.
    DrawGridRows(w - 3, w - 1, g, op.speed);
    memory->SelectPen(levelPen);
    DrawRow(w - 3, w - 1, h - 1 - op.level);

    memory->SelectPen(curReceivePen);
    // The last step's end at w - 1 has just scrolled to w - 3, so the segments join into one
    // curve.
    memory->MoveTo(w - 3, h - 1 - op.prevReceive);
    memory->LineTo(w - 1, h - 1 - op.curReceive);
    memory->SelectPen(curSendPen);
    memory->MoveTo(w - 3, h - 1 - op.prevSend);
    memory->LineTo(w - 1, h - 1 - op.curSend);

    if (op.avg) {
        memory->SelectPen(avgReceivePen);
        memory->MoveTo(w - op.offset - 3, h - 1 - op.prevAvgReceive);
        memory->LineTo(w - op.offset - 1, h - 1 - op.curAvgReceive);
        memory->SelectPen(avgSendPen);
        memory->MoveTo(w - op.offset - 3, h - 1 - op.prevAvgSend);
        memory->LineTo(w - op.offset - 1, h - 1 - op.curAvgSend);
    }
    memory->SelectPen(previous);
}

void CTrafficGraph::DrawGridOp(const Op& op) {
    const Geometry& g = op.g;
    // Only the two leftmost columns are repainted; elsewhere the grid goes over what the chart
    // already shows.
    PaintBackground(0, 0, 2, g.h);
    // DrawGridRows divides by the scale, so 0 must not reach it.
    if (g.scale == 0) return;
    const Pen previous = memory->SelectPen(gridPen);
    DrawGridRows(1, g.w - 1, g, op.speed);
    memory->SelectPen(levelPen);
    DrawRow(1, g.w - 1, g.h - 1 - op.level);
    memory->SelectPen(previous);
}

void CTrafficGraph::DrawTimeMarkOp(const Op& op) {
    const Geometry& g = op.g;
    const Pen previousPen = memory->SelectPen(levelPen);
    memory->MoveTo(g.w - 3, g.h);
    memory->LineTo(g.w - 3, 0);
    memory->SelectPen(previousPen);
    // Transparent mode keeps the chart visible behind the label's letters.
    const BkMode previousMode = memory->SetBkMode(BkMode::Transparent);
    const FontSpec previousFont = memory->SelectFont(kTimeMarkFont);
    memory->SetTextColor(0);
    memory->TextOut(g.w - 27, 0, op.text);
    memory->SelectFont(previousFont);
    memory->SetBkMode(previousMode);
}

}  // namespace nubo
