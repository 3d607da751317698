#include "platform/sim/SimPlatform.h"

#include "platform/sim/SimPropertySheet.h"

namespace nubo::sim {

SimPlatform::SimPlatform(std::ostream& trace)
    : world(trace),
      system(world),
      clock(world),
      dialogs(world),
      messageBoxes(world),
      commonDialogs(world),
      registry(world),
      ras(world),
      sound(world),
      tray(world),
      hotKeys(world),
      menus(world),
      launcher(world),
      help(world),
      host(world),
      files(world),
      traffic(world, registry, ras),
      pdh(world, traffic, system),
      tapi(world, traffic),
      ports_(JoinPlatform(ServiceHalf(), DesktopHalf())) {}

int SimDialogHost::DoModal(int templateId, Window* owner, DialogEvents& events) {
    const DialogTemplate* dialog = FindDialogTemplate(templateId, language);
    if (dialog == nullptr) {
        world_.Trace("dialog " + std::to_string(templateId) + " missing");
        return -1;
    }
    // A new top-level window opens at a fixed place; an owned one over its owner.
    Rect origin = owner != nullptr ? owner->GetWindowRect() : Rect{100, 100, 100, 100};
    const Rect rect{origin.left, origin.top, origin.left + DluToPixelsX(dialog->cx),
                    origin.top + DluToPixelsY(dialog->cy)};
    SimWindow window(world_, *dialog, events, rect);
    world_.windowStack.push_back(&window);
    world_.Trace("dialog " + std::to_string(templateId) + " open");
    events.OnInitDialog(window);
    if (!window.Destroyed() && (dialog->styles & dialog_style::Visible) != 0) window.TryShow();

    // The modal loop: the script is the user and the clock.
    while (!window.Destroyed()) {
        if (window.Ended()) {
            events.DestroyWindow();
            window.Destroy();
            break;
        }
        if (!world_.stepScript || !world_.stepScript()) break;
    }
    world_.windowStack.pop_back();
    return window.Ended() ? window.Result() : -1;
}

PropertySheet* SimDialogHost::CreatePropertySheet(Window& parent, std::span<const SheetPage> pages) {
    // Every window of this platform is a SimWindow.
    auto& owner = static_cast<SimWindow&>(parent);
    SimPropertySheet* sheet = owner.AttachSheet(std::make_unique<SimPropertySheet>(world_, owner, pages, language));
    // The first page is created and activated with the sheet.
    sheet->SetActivePage(0);
    return sheet;
}

}  // namespace nubo::sim
