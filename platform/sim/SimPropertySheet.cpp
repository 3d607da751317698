/*
 * Simulates a tabbed sheet whose page windows are built on demand. The constructor resolves a
 * dialog template for each page and sizes the sheet to hold the largest. SetActivePage then drives
 * a tab switch: the current page may veto it, the new page's window is made if needed, the old one
 * is hidden and the new one told it is active. Page windows are placed from the parent's window
 * rectangle plus rect_, so moving the sheet has to shift the windows that already exist.
 */
#include "platform/sim/SimPropertySheet.h"

#include <algorithm>
#include <string>

#include "platform/WinTypes.h"
#include "platform/sim/SimWindow.h"
#include "platform/sim/SimWorld.h"

namespace nubo::sim {
namespace {

// Room for the tab strip above the page area and the sheet's border around it, in pixels.
constexpr int kTabStripHeight = 21;
constexpr int kBorder = 4;

}  // namespace

SimPropertySheet::SimPropertySheet(SimWorld& world, SimWindow& parent, std::span<const SheetPage> pages,
                                   Language language)
    : world_(world), parent_(parent) {
    int width = 0;
    int height = 0;
    std::string tabs;
    // A page whose template is not found still takes a slot, so indexes keep matching the caller's
    // span. CreatePage later refuses such a page.
    for (const SheetPage& entry : pages) {
        Page page;
        page.dialog = FindDialogTemplate(entry.templateId, language);
        page.events = entry.events;
        if (page.dialog != nullptr) {
            width = std::max(width, DluToPixelsX(page.dialog->cx));
            height = std::max(height, DluToPixelsY(page.dialog->cy));
            tabs += " " + Quote(page.dialog->caption);
        } else {
            tabs += " missing";
        }
        pages_.push_back(std::move(page));
    }
    // The strip is added once and the border on both sides: a largest page of 200 by 100 pixels
    // gives a sheet of 208 by 129.
    rect_ = Rect{0, 0, width + 2 * kBorder, height + kTabStripHeight + 2 * kBorder};
    world_.Trace("sheet tabs" + tabs);
}

SimPropertySheet::~SimPropertySheet() = default;

void SimPropertySheet::MoveTo(Point clientTopLeft) {
    // The page windows move with the sheet.
    const int dx = clientTopLeft.x - rect_.left;
    const int dy = clientTopLeft.y - rect_.top;
    for (Page& page : pages_) {
        if (page.window == nullptr) continue;
        const Rect r = page.window->GetWindowRect();
        page.window->MoveWindow(Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    }
    // The right-hand side is evaluated before the assignment, so Width and Height still come from
    // the old rectangle and the size is kept.
    rect_ = Rect{clientTopLeft.x, clientTopLeft.y, clientTopLeft.x + rect_.Width(), clientTopLeft.y + rect_.Height()};
    world_.Trace("sheet move " + std::to_string(rect_.left) + " " + std::to_string(rect_.top));
}

bool SimPropertySheet::CreatePage(Page& page) {
    if (page.window != nullptr) return true;
    if (page.dialog == nullptr || page.events == nullptr) return false;
    const Rect parentRect = parent_.GetWindowRect();
    const int left = parentRect.left + rect_.left + kBorder;
    const int top = parentRect.top + rect_.top + kTabStripHeight + kBorder;
    page.window = std::make_unique<SimWindow>(
        world_, *page.dialog, *page.events,
        Rect{left, top, left + DluToPixelsX(page.dialog->cx), top + DluToPixelsY(page.dialog->cy)});
    page.window->SetTraceName("page " + std::to_string(page.dialog->id));
    world_.Trace("page " + std::to_string(page.dialog->id) + " create");
    // The window is stored in the page before this call, so a handler can already reach it through
    // PageWindow, while ActivePage still gives the previous page.
    page.events->OnInitDialog(*page.window);
    return true;
}

bool SimPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount()) return false;
    if (index == active_) return true;
    // The veto comes first, so a refused switch creates no window and leaves the active page as it
    // was.
    if (SimWindow* current = ActivePage(); current != nullptr && !current->Events().OnKillActive()) {
        world_.Trace("tab " + std::to_string(index + 1) + " refused");
        return false;
    }
    Page& page = pages_[static_cast<std::size_t>(index)];
    if (!CreatePage(page)) return false;
    // ActivePage still means the old page here, because active_ changes only on the next line.
    if (SimWindow* current = ActivePage()) current->ShowWindow(SW_HIDE);
    active_ = index;
    page.window->TryShow();
    // Traced tab numbers count from one: index 0 is logged as "tab 1".
    world_.Trace("tab " + std::to_string(index + 1) + " " + Quote(page.dialog->caption));
    page.events->OnSetActive();
    return true;
}

Window* SimPropertySheet::PageWindow(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].window.get();
}

SimWindow* SimPropertySheet::ActivePage() {
    return active_ < 0 ? nullptr : pages_[static_cast<std::size_t>(active_)].window.get();
}

void SimPropertySheet::DestroyPages() {
    for (Page& page : pages_) {
        if (page.window != nullptr) page.window->Destroy();
    }
    // With no active index, ActivePage returns nullptr and Dump prints nothing.
    active_ = -1;
}

void SimPropertySheet::Dump() {
    if (SimWindow* page = ActivePage()) page->Dump();
}

}  // namespace nubo::sim
