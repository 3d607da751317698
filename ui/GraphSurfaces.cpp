// The graph's surfaces, made again after every layout so that the chart is as large as its window.
#include "app/MonitorDlg.h"

namespace nubo {

void CMonitorDlg::RebuildGraphSurfaces() {
    if (window_ == nullptr) return;
    graphWindow.Attach(Items(), 1002);
    graph.graphWindow = &graphWindow;
    graph.surfaces = &platform_.surfaces;

    graphWindow.ready = 0;
    graphWindow.memory = nullptr;
    graph.target = nullptr;
    graph.memory.reset();
    graph.background.reset();

    const Rect outer = graphWindow.GetWindowRect();
    const int w = outer.Width() - 2;
    const int h = outer.Height() - 2;
    graph.target = graphWindow.GetDC(platform_.surfaces, w, h);
    graph.memory = platform_.surfaces.CreateSurface(w, h);
    if (graph.memory) {
        graphWindow.memory = graph.memory.get();
        graphWindow.ready = 1;
        graph.CreateBackground();
        graph.PaintBackground(0, 0, w, h);
    }
    graphWindow.Invalidate();
}

}  // namespace nubo
