/*
 * Turns key combinations into grabs on the X root window and reports their presses to the window
 * that registered them. Register translates the virtual key to a keycode, grabs it and stores the
 * result in `grabs_` under the caller's id. The first success also installs this object as the
 * application's native event filter, which looks each key press up in `grabs_` and posts OnHotKey
 * to the event loop. Without an xcb connection Register returns false.
 */
#include "platform/qt/QtHotKeys.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "platform/qt/QtWindow.h"

#if NUBO_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#endif

namespace nubo::qt {
namespace {

// Bits of Register's `modifiers`; each is turned there into an X modifier mask.
constexpr std::uint32_t kModAlt = 0x0001;
constexpr std::uint32_t kModControl = 0x0002;
constexpr std::uint32_t kModShift = 0x0004;
constexpr std::uint32_t kModWin = 0x0008;

#if NUBO_HAVE_XCB
xcb_connection_t* Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The first screen's root; 0 when the server lists none, which Register takes as failure.
xcb_window_t Root(xcb_connection_t* connection) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return it.rem > 0 ? it.data->root : 0;
}

// Keysym of a virtual key: letters and digits, as the hot keys use them.
xcb_keysym_t KeysymOf(std::uint32_t virtualKey) {
    // X names the unshifted key by its lower-case letter, so 'Q' (0x51) becomes 'q' (0x71). Digits
    // have the same value in both.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return 'a' + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return virtualKey;
    return 0;
}

// The lock keys must not matter, so each grab comes in four variants.
constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};
// Masks the lock keys and mouse buttons out of an event's state: Control with Mod2 on is 0x14,
// which leaves 0x04, the value stored for the grab.
constexpr std::uint16_t kRelevant = XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;
#endif

}  // namespace

QtHotKeys::QtHotKeys() = default;

QtHotKeys::~QtHotKeys() {
    for (const auto& [id, grab] : grabs_) Ungrab(grab);
    if (filtering_ && qApp != nullptr) qApp->removeNativeEventFilter(this);
}

bool QtHotKeys::Register(Window& owner, int id, std::uint32_t modifiers, std::uint32_t virtualKey) {
#if NUBO_HAVE_XCB
    auto* window = dynamic_cast<QtWindow*>(&owner);
    xcb_connection_t* connection = Connection();
    const xcb_keysym_t keysym = KeysymOf(virtualKey);
    // An id already in use is refused and its grab stays as it was; it must be unregistered first.
    if (window == nullptr || connection == nullptr || keysym == 0 || grabs_.count(id) != 0) return false;

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    if (symbols == nullptr) return false;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    // The list ends with keycode 0, so a keysym that is on no key gives 0 here as well. When
    // several keys carry it, the first is grabbed.
    const xcb_keycode_t keycode = codes != nullptr ? codes[0] : 0;
    free(codes);
    xcb_key_symbols_free(symbols);
    if (keycode == 0) return false;

    std::uint16_t mods = 0;
    if ((modifiers & kModAlt) != 0) mods |= XCB_MOD_MASK_1;
    if ((modifiers & kModControl) != 0) mods |= XCB_MOD_MASK_CONTROL;
    if ((modifiers & kModShift) != 0) mods |= XCB_MOD_MASK_SHIFT;
    if ((modifiers & kModWin) != 0) mods |= XCB_MOD_MASK_4;

    const xcb_window_t root = Root(connection);
    bool ok = root != 0;
    for (std::uint16_t variant : kLockVariants) {
        if (!ok) break;
        // Asynchronous modes keep keyboard and pointer events flowing while the grab is active.
        // The checked form lets the error be collected right here, at the cost of a round trip per
        // variant.
        xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, root, mods | variant, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Another client holding the combination answers with an access error.
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            free(error);
            ok = false;
        }
    }
    const Grab grab{window, keycode, mods};
    if (!ok) {
        // A refusal may come after some variants were granted, so all are released: a hot key is
        // held in all its variants or not at all.
        Ungrab(grab);
        return false;
    }
    grabs_[id] = grab;
    // Installed once and kept until the destructor, even when the last hot key is unregistered.
    if (!filtering_) {
        qApp->installNativeEventFilter(this);
        filtering_ = true;
    }
    return true;
#else
    (void)owner, (void)id, (void)modifiers, (void)virtualKey;
    return false;
#endif
}

void QtHotKeys::Ungrab(const Grab& grab) {
#if NUBO_HAVE_XCB
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    const xcb_window_t root = Root(connection);
    for (std::uint16_t variant : kLockVariants) {
        xcb_ungrab_key(connection, grab.keycode, root, grab.modifiers | variant);
    }
    // Ungrabbing waits for no reply, so without the flush the requests could stay in the client's
    // buffer and the keys remain taken.
    xcb_flush(connection);
#else
    (void)grab;
#endif
}

// The id alone finds the grab; the owner is not compared. An unknown id is ignored.
void QtHotKeys::Unregister(Window& /*owner*/, int id) {
    auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    Ungrab(it->second);
    grabs_.erase(it);
}

bool QtHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
#if NUBO_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is not part of the type.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    for (const auto& [id, grab] : grabs_) {
        if (press->detail != grab.keycode || (press->state & kRelevant) != grab.modifiers) continue;
        // Delivered from the event loop, not from inside the filter: the handler may open menus.
        const int hotKey = id;
        QtWindow* owner = grab.owner;
        QTimer::singleShot(0, qApp, [this, hotKey, owner] {
            // Looked up again because the hot key may have been unregistered, or its id given to
            // another window, between the press and this call.
            auto it = grabs_.find(hotKey);
            if (it != grabs_.end() && it->second.owner == owner && !owner->Destroyed())
                owner->Events().OnHotKey(hotKey);
        });
        // True keeps Qt from handling the press any further.
        return true;
    }
#else
    (void)eventType, (void)message;
#endif
    return false;
}

}  // namespace nubo::qt
