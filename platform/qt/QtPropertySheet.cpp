/*
 * Builds a fixed-size sheet from page templates: a tab strip on top and a panel below, sized for
 * the largest page. Tab clicks and program calls both end in SetActivePage, which asks the current
 * page for leave, creates the new page's window if needed, swaps the two and brings the tab strip
 * back in line with active_. Tabs and pages_ share one index, and page windows stay alive when
 * hidden.
 */
#include "platform/qt/QtPropertySheet.h"

#include <QFrame>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "platform/WinTypes.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {
namespace {

// The panel's border around the page area, in pixels.
constexpr int kBorder = 4;

}  // namespace

QtPropertySheet::QtPropertySheet(QtWindow& parent, std::span<const SheetPage> pages, Language language)
    : widget_(std::make_unique<QWidget>(parent.Widget())) {
    widget_->setObjectName(QStringLiteral("propertySheet"));
    // The placeholder frame under the sheet never shows through: tabs and pages lie on the dialog face.
    widget_->setAutoFillBackground(true);
    tabs_ = new QTabBar(widget_.get());
    tabs_->setObjectName(QStringLiteral("sheetTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    int width = 0;
    int height = 0;
    for (const SheetPage& entry : pages) {
        PageSlot page;
        page.dialog = FindDialogTemplate(entry.templateId, language);
        page.events = entry.events;
        if (page.dialog != nullptr) {
            width = std::max(width, DluToPixelsX(page.dialog->cx));
            height = std::max(height, DluToPixelsY(page.dialog->cy));
            // A page without a template still gets a tab, empty and disabled, so that tab numbers
            // keep matching the indices of pages_.
            tabs_->addTab(
                QString::fromUtf8(page.dialog->caption.data(), static_cast<qsizetype>(page.dialog->caption.size())));
        } else {
            tabs_->addTab(QString());
            tabs_->setTabEnabled(tabs_->count() - 1, false);
        }
        pages_.push_back(std::move(page));
    }
    const int tabHeight = tabs_->sizeHint().height();
    // The border counts on both sides: a widest page of 300 pixels gives a sheet of 308, with the
    // page at 4.
    const int sheetWidth = width + 2 * kBorder;
    tabs_->setGeometry(0, 0, sheetWidth, tabHeight);
    panel_ = new QFrame(widget_.get());
    panel_->setObjectName(QStringLiteral("sheetPanel"));
    panel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel_->setGeometry(0, tabHeight, sheetWidth, height + 2 * kBorder);
    widget_->setFixedSize(sheetWidth, tabHeight + height + 2 * kBorder);
    widget_->move(0, 0);
    // Connected only now because adding the first tab already emits currentChanged, and TabChanged
    // needs panel_ and the filled pages_.
    QObject::connect(tabs_, &QTabBar::currentChanged, [this](int index) { TabChanged(index); });
    widget_->show();
    // The first page exists at once.
    if (!pages_.empty()) SetActivePage(0);
}

QtPropertySheet::~QtPropertySheet() = default;

Rect QtPropertySheet::GetRect() {
    const QRect r = widget_->geometry();
    return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void QtPropertySheet::MoveTo(Point clientTopLeft) {
    widget_->move(clientTopLeft.x, clientTopLeft.y);
}

// Does nothing for a page already built, so OnInitDialog runs once per page; fails when the
// template or the events are missing.
bool QtPropertySheet::CreatePage(PageSlot& page) {
    if (page.window != nullptr) return true;
    if (page.dialog == nullptr || page.events == nullptr) return false;
    page.window = std::make_unique<QtWindow>(*page.dialog, *page.events, panel_, ChildWindow{});
    page.window->Widget()->move(kBorder, kBorder);
    page.events->OnInitDialog(*page.window);
    return true;
}

bool QtPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount()) return false;
    if (index == active_) return true;
    bool done = false;
    // The current page can refuse through OnKillActive. The new page is built before the old one
    // is hidden, so a failed creation leaves the old page showing.
    if (QtWindow* current = Page(active_); current == nullptr || current->Events().OnKillActive()) {
        PageSlot& page = pages_[static_cast<std::size_t>(index)];
        if (CreatePage(page)) {
            if (current != nullptr) current->ShowWindow(SW_HIDE);
            // Set before the callbacks below, so a page asking for the active index in OnSetActive
            // gets its own.
            active_ = index;
            page.window->TryShow();
            page.events->OnSetActive();
            done = true;
        }
    }
    // The tab strip always shows the page that is active.
    if (tabs_->currentIndex() != active_) {
        // setCurrentIndex emits currentChanged at once, and the flag stops TabChanged from
        // entering here again. After a refused click on tab 2 with page 0 active, the strip
        // returns to 0.
        selecting_ = true;
        tabs_->setCurrentIndex(active_);
        selecting_ = false;
    }
    return done;
}

void QtPropertySheet::TabChanged(int index) {
    if (!selecting_) SetActivePage(index);
}

QtWindow* QtPropertySheet::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].window.get();
}

Window* QtPropertySheet::PageWindow(int index) {
    QtWindow* page = Page(index);
    return page != nullptr && !page->Destroyed() ? page : nullptr;
}

void QtPropertySheet::DestroyPages() {
    for (PageSlot& page : pages_) {
        if (page.window != nullptr) page.window->Destroy();
    }
    // Reset after the loop, so the pages' OnDestroy handlers still see the old index. The window
    // objects stay in their slots, but PageWindow no longer hands them out.
    active_ = -1;
}

}  // namespace nubo::qt
