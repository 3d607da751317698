#pragma once
// The scrolling send/receive strip chart of control 1002.
#include <cstdint>
#include <memory>
#include <string_view>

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
    // Tells the platform that the window's pixels changed.
    void Invalidate() const;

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

    // The background's gradient shade of row r for an inside height h.
    static Rgb BackgroundShade(int row, int h);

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
    Geometry Measure() const;
    void CopyToTarget(const Geometry& g);
    void DrawRow(int fromX, int toX, int row);
    // The grid levels of 1000 bytes per second between fromX and toX, each row drawn once.
    void DrawGridRows(int fromX, int toX, const Geometry& g, std::uint32_t speed);
};

// Releases the graph's surfaces and makes them anew at the size of control `graphId`, showing
// the plain background; the window shows it at its next repaint.
void RebuildGraphSurfaces(CTrafficGraph& graph, CGraphCtrl& graphWindow, Controls& items, SurfaceFactory& surfaces,
                          int graphId);

}  // namespace nubo
