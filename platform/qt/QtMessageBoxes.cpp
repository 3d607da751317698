/*
 * Shows a modal message box described by numeric flags and returns the id of the button pressed.
 * Show splits `type` into an icon and a button set, places the box over the window that `dialogs_`
 * names, and blocks in exec until it is answered.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QMessageBox>

#include "platform/WinTypes.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtWindow.h"

namespace nubo::qt {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon IconFor(std::uint32_t type) {
    // Bits 4 to 7 pick the icon, apart from the buttons in bits 0 to 3: 0x34 gives 0x30, the
    // warning icon.
    switch (type & 0xF0u) {
        case 0x10:
            return QMessageBox::Critical;
        case 0x20:
            return QMessageBox::Question;
        case 0x30:
            return QMessageBox::Warning;
        case 0x40:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtMessageBoxes::Show(std::string_view text, std::string_view caption, std::uint32_t type) {
    // Any button set other than MB_YESNO gets a single OK button.
    const bool yesNo = (type & 0x0Fu) == MB_YESNO;
    QtWindow* owner = dialogs_ != nullptr ? dialogs_->OwnerWindow() : nullptr;
    QMessageBox box(IconFor(type), ToQString(caption), ToQString(text),
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    owner != nullptr ? owner->Widget() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    if (owner != nullptr) {
        // Centred on the owner's frame; the box's frame is taken to be as wide as the owner's.
        const QWidget* o = owner->Widget();
        const QRect ownerFrame = o->frameGeometry();
        const QPoint inset = o->geometry().topLeft() - ownerFrame.topLeft();
        const QSize outer = box.sizeHint() + (ownerFrame.size() - o->size());
        // An owner frame 400 by 300 at (100, 100) has its centre at (299, 249). With a frame 8
        // wider and 34 taller than its content, a 200 by 100 box counts as 208 by 134, and its
        // corner falls at (196, 183). An inset of (4, 30) moves that to (200, 213).
        box.move(ownerFrame.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2) + inset);
    }
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // Escape and closing the box count as this button, so a question dismissed that way returns
    // IDNO.
    box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Ok);
    const int pressed = box.exec();
    if (!yesNo) return IDOK;
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
}

}  // namespace nubo::qt
