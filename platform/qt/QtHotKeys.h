#pragma once
#include <QAbstractNativeEventFilter>
#include <map>

#include "platform/HotKeys.h"

namespace nubo::qt {

class QtWindow;

// System-wide hot keys as key grabs on the X11 root window. Elsewhere (Wayland, offscreen) there
// are none, and Register says so.
class QtHotKeys : public HotKeys, public QAbstractNativeEventFilter {
public:
    QtHotKeys();
    ~QtHotKeys() override;
    bool Register(Window& owner, int id, std::uint32_t modifiers, std::uint32_t virtualKey) override;
    void Unregister(Window& owner, int id) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        QtWindow* owner = nullptr;
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0;
    };
    void Ungrab(const Grab& grab);
    std::map<int, Grab> grabs_;
    bool filtering_ = false;
};

}  // namespace nubo::qt
