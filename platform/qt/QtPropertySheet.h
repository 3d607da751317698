#pragma once
// A property sheet as real widgets: a tab strip over a panel holding the page windows, each a child
// window built from its template when its tab is first selected and destroyed with the parent.
#include <memory>
#include <span>
#include <vector>

#include "platform/DialogEvents.h"
#include "resources/Dialogs.h"
#include "resources/Language.h"

class QFrame;
class QTabBar;
class QWidget;

namespace nubo::qt {

class QtWindow;

class QtPropertySheet : public PropertySheet {
public:
    QtPropertySheet(QtWindow& parent, std::span<const SheetPage> pages, Language language);
    ~QtPropertySheet() override;
    QtPropertySheet(const QtPropertySheet&) = delete;
    QtPropertySheet& operator=(const QtPropertySheet&) = delete;

    Rect GetRect() override;
    void MoveTo(Point clientTopLeft) override;
    int GetActiveIndex() override { return active_; }
    bool SetActivePage(int index) override;
    Window* PageWindow(int index) override;

    // Every page window hears OnDestroy and goes, as when the parent window is destroyed.
    void DestroyPages();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* Widget() const { return widget_.get(); }
    QTabBar* Tabs() const { return tabs_; }
    QtWindow* Page(int index) const;

private:
    struct PageSlot {
        const DialogTemplate* dialog = nullptr;
        DialogEvents* events = nullptr;
        std::unique_ptr<QtWindow> window;
    };
    bool CreatePage(PageSlot& page);
    void TabChanged(int index);

    // Declared first: the page windows go before the widgets holding them.
    std::unique_ptr<QWidget> widget_;
    QTabBar* tabs_ = nullptr;
    QFrame* panel_ = nullptr;
    std::vector<PageSlot> pages_;
    int active_ = -1;
    bool selecting_ = false;  // the tab strip is being set by this object itself
};

}  // namespace nubo::qt
