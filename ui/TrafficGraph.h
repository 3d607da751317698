#pragma once
// The scrolling send/receive strip chart of control 1002.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"
#include "platform/Surface.h"

namespace nubo {

class CStatSource;

// The graph's child window: it shows the memory surface through its own pixels.
class CGraphCtrl : public ControlEvents {
public:
    CGraphCtrl() = default;
    CGraphCtrl(const CGraphCtrl&) = delete;
    CGraphCtrl& operator=(const CGraphCtrl&) = delete;
    ~CGraphCtrl() override;

    // Binds the window to control `id` of `items` and takes over its painting.
    void Attach(Controls& items, int id);
    // The window's rectangle in its parent's client area; empty while unbound.
    Rect GetWindowRect() const;
    // The window's drawing context, made anew at `width` x `height`; nullptr when it cannot be.
    Surface* GetDC(SurfaceFactory& factory, int width, int height);
    Surface* DC() const { return window_.get(); }
    // Tells the platform that the window's pixels changed: all of them, only `area`, or that those
    // in `area` moved `dx` to the right.
    void Invalidate() const;
    void Invalidate(const Rect& area) const;
    void Scroll(const Rect& area, int dx) const;

    void OnPaint(int id) override;

    bool ready = false;
    const Surface* memory = nullptr;

private:
    void Detach();

    Controls* items_ = nullptr;
    int id_ = 0;
    std::unique_ptr<Surface> window_;
};

class CTrafficGraph {
public:
    CTrafficGraph() = default;
    virtual ~CTrafficGraph() = default;
    CTrafficGraph(const CTrafficGraph&) = delete;
    CTrafficGraph& operator=(const CTrafficGraph&) = delete;

    // Builds the background of the graph window's current outer size (needs the memory surface).
    void CreateBackground();
    void PaintBackground(int x, int y, int cx, int cy);
    void Step();
    void DrawGrid();
    void Clear();
    void DrawTimeMark(std::string_view text);
    // Loads the time mark's font now, with the window's first view, rather than at the first mark.
    void LoadTimeMarkFont();

    // The background's gradient shade of row r for an inside height h.
    static Rgb BackgroundShade(int row, int h);

    // While nobody sees the chart it keeps its operations instead of drawing them, only those that
    // can still leave a pixel on it; drawn on thaw they give the chart continuous drawing would have.
    void Freeze();
    // Draws what was kept and goes on drawing.
    void Thaw();
    // Draws what was kept and goes on keeping.
    void CatchUp();
    bool Frozen() const { return frozen_; }
    // The surfaces were made anew: what was kept shows on them no more.
    void DropKept();
    // Operations kept while frozen (for tests).
    std::size_t KeptCount() const { return kept_.size(); }

    std::unique_ptr<Surface> background;
    bool avgValid = false;
    int avgIntervalMs = 0;
    const std::uint32_t* avgReceivedSource = nullptr;
    const std::uint32_t* avgSentSource = nullptr;
    Surface* target = nullptr;
    std::unique_ptr<Surface> memory;
    int curReceivePoint = 0, prevReceivePoint = 0;
    Pen curReceivePen{PenStyle::Solid, 1, MakeRgb(173, 201, 255)};
    int curSendPoint = 0, prevSendPoint = 0;
    Pen curSendPen{PenStyle::Solid, 1, MakeRgb(255, 173, 173)};
    int avgReceivePoint = 0, prevAvgReceivePoint = 0;
    Pen avgReceivePen{PenStyle::Solid, 1, MakeRgb(0, 0, 255)};
    Pen levelPen{PenStyle::Solid, 1, MakeRgb(160, 160, 160)};
    Pen gridPen{PenStyle::Solid, 1, MakeRgb(224, 224, 224)};
    int avgSendPoint = 0, prevAvgSendPoint = 0;
    Pen avgSendPen{PenStyle::Solid, 1, MakeRgb(255, 0, 0)};
    const CStatSource* traffic = nullptr;
    CGraphCtrl* graphWindow = nullptr;
    // Where the background surface comes from.
    SurfaceFactory* surfaces = nullptr;

private:
    struct Geometry {
        int W, H, w, h;
        std::int64_t scale;
    };
    enum class OpKind { Step, Grid, Clear, TimeMark };
    // One drawing operation with everything it draws from, taken when it ran.
    struct Op {
        OpKind kind = OpKind::Step;
        Geometry g{};
        std::uint32_t speed = 0;
        bool placed = false;  // a step with a scale: it draws lines, not only the scroll
        bool avg = false;
        int offset = 0;
        int level = 0;
        int prevReceive = 0, curReceive = 0, prevSend = 0, curSend = 0;
        int prevAvgReceive = 0, curAvgReceive = 0, prevAvgSend = 0, curAvgSend = 0;
        std::string text;
    };
    Geometry Measure() const;
    // Draws `op` now, or keeps it while frozen.
    void Run(const Op& op);
    void Draw(const Op& op);
    void DrawStep(const Op& op);
    void DrawGridOp(const Op& op);
    void DrawTimeMarkOp(const Op& op);
    void Keep(Op op);
    void DrawKept();
    void CopyToTarget(const Geometry& g);
    // The window gets a step as a scroll and the columns it drew.
    void ShowStep(const Op& op);
    // What a time mark draws, which the window gets with the next step.
    static Rect TimeMarkArea(const Geometry& g);
    void DrawRow(int fromX, int toX, int row);
    // The grid levels of 1000 bytes per second between fromX and toX, each row drawn once.
    void DrawGridRows(int fromX, int toX, const Geometry& g, std::uint32_t speed);

    bool frozen_ = false;
    // Where the window's pixels lag the memory surface's (a time mark not shown yet).
    std::vector<Rect> lagging_;
    std::deque<Op> kept_;
    std::size_t keptSteps_ = 0;
};

// Releases the graph's surfaces and makes them anew at the size of control `graphId`, showing
// the plain background; the window shows it at its next repaint.
void RebuildGraphSurfaces(CTrafficGraph& graph, CGraphCtrl& graphWindow, Controls& items, SurfaceFactory& surfaces,
                          int graphId);

}  // namespace nubo
