// The graph's surfaces, made again after every layout so that the chart is as large as its window.
#include "app/MonitorDlg.h"
#include "resources/ControlIds.h"

namespace nubo {

void RebuildGraphSurfaces(CTrafficGraph& graph, CGraphCtrl& graphWindow, Controls& items, SurfaceFactory& surfaces,
                          int graphId) {
    graphWindow.Attach(items, graphId);
    graph.graphWindow = &graphWindow;
    graph.surfaces = &surfaces;

    graphWindow.ready = false;
    graphWindow.memory = nullptr;
    graph.target = nullptr;
    graph.memory.reset();
    graph.background.reset();
    graph.DropKept();

    const Rect outer = graphWindow.GetWindowRect();
    const int w = outer.Width() - 2;
    const int h = outer.Height() - 2;
    graph.target = graphWindow.GetDC(surfaces, w, h);
    graph.memory = surfaces.CreateSurface(w, h);
    // A window without an inside gets no surfaces: every graph operation then draws nothing.
    if (graph.memory) {
        graphWindow.memory = graph.memory.get();
        graphWindow.ready = true;
        graph.CreateBackground();
        graph.PaintBackground(0, 0, w, h);
    }
    graphWindow.Invalidate();
}

void CMonitorDlg::RebuildGraphSurfaces() {
    if (window_ == nullptr) return;
    nubo::RebuildGraphSurfaces(graph, graphWindow, Items(), platform_.surfaces, ctl::main_window::kGraph);
    // A window may show before its graph has surfaces.
    if (windowSeen) graph.LoadTimeMarkFont();
}

}  // namespace nubo
