#pragma once
// The window system's rules for ShowWindow, shared by every implementation of Window so they
// cannot drift apart: each attempt to become visible passes the position-changing check (which
// may strip the show flag), minimising also shows a hidden window unless that show is refused,
// and a change of the minimised state is reported as a size change afterwards.
#include <cstdint>

#include "platform/DialogEvents.h"
#include "platform/WinTypes.h"

namespace nubo {

enum class ShowChange { Shown, Hidden, Minimized, Restored };

struct ShowState {
    bool visible = false;
    bool minimized = false;
};

// What a window does around the rules: ask its events about the change, and make it real.
class ShowEffects {
public:
    virtual ~ShowEffects() = default;
    virtual DialogEvents& Events() = 0;
    virtual void Changed(ShowChange change) = 0;
};

inline std::uint32_t PosChanging(DialogEvents& events, std::uint32_t flags) {
    WindowPosChange change{flags};
    events.OnWindowPosChanging(change);
    return change.flags;
}

// Becomes visible unless the position-changing check refuses the show.
inline void TryShowWindow(ShowState& state, ShowEffects& effects) {
    if (state.visible) return;
    if ((PosChanging(effects.Events(), SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE) & SWP_SHOWWINDOW) == 0) return;
    state.visible = true;
    effects.Events().OnShowWindow(true);
    effects.Changed(ShowChange::Shown);
}

inline void ApplyShowCommand(int cmd, ShowState& state, ShowEffects& effects) {
    switch (cmd) {
        case SW_HIDE:
            if (!state.visible) return;
            PosChanging(effects.Events(), SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
            state.visible = false;
            effects.Events().OnShowWindow(false);
            effects.Changed(ShowChange::Hidden);
            break;
        case SW_SHOW:
            TryShowWindow(state, effects);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            // Minimising also shows a hidden window, as a taskbar button, unless the show is refused.
            TryShowWindow(state, effects);
            if (!state.minimized) {
                state.minimized = true;
                effects.Changed(ShowChange::Minimized);
                effects.Events().OnSize(SIZE_MINIMIZED);
            }
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            TryShowWindow(state, effects);
            if (state.minimized) {
                state.minimized = false;
                effects.Changed(ShowChange::Restored);
                effects.Events().OnSize(SIZE_RESTORED);
            }
            break;
        default:
            break;
    }
}

}  // namespace nubo
