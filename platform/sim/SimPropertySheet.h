#pragma once
// A property sheet of the simulated platform: a child of a dialog window holding the page windows,
// created when their tab is first selected and destroyed with the dialog.
#include <memory>
#include <span>
#include <vector>

#include "platform/DialogEvents.h"
#include "resources/Dialogs.h"

namespace nubo::sim {

class SimWindow;
class SimWorld;

class SimPropertySheet : public PropertySheet {
public:
    SimPropertySheet(SimWorld& world, SimWindow& parent, std::span<const SheetPage> pages, Language language);
    ~SimPropertySheet() override;
    SimPropertySheet(const SimPropertySheet&) = delete;
    SimPropertySheet& operator=(const SimPropertySheet&) = delete;

    Rect GetRect() override { return rect_; }
    void MoveTo(Point clientTopLeft) override;
    int GetActiveIndex() override { return active_; }
    bool SetActivePage(int index) override;
    Window* PageWindow(int index) override;

    // The active page's window, or nullptr.
    SimWindow* ActivePage();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Every page window hears OnDestroy and goes, as when the parent window is destroyed.
    void DestroyPages();
    void Dump();

private:
    struct Page {
        const DialogTemplate* dialog = nullptr;
        DialogEvents* events = nullptr;
        std::unique_ptr<SimWindow> window;
    };
    bool CreatePage(Page& page);

    SimWorld& world_;
    SimWindow& parent_;
    std::vector<Page> pages_;
    Rect rect_;
    int active_ = -1;
};

}  // namespace nubo::sim
