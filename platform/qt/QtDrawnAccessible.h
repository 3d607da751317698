#pragma once
// The drawn main window told to assistive technology: its static texts and buttons become children
// of the window's accessible interface, with their role, their shown text as the name, and their place.
class QWidget;

namespace nubo::qt {

class DrawnClient;

// Installs, once, the factory that gives a drawn window its accessible interface; `client` finds
// the drawn client of a widget (nullptr for any other widget).
void InstallDrawnAccessibility(DrawnClient* (*client)(QWidget*));
// The text of control `id` changed: a screen reader that listens hears its new name.
void NotifyDrawnTextChanged(QWidget& window, int id);

}  // namespace nubo::qt
