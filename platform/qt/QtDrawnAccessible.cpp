/*
 * Presents the controls painted inside one widget as separate accessible objects, since Qt sees no
 * widget for them. Qt calls the factory for a widget; if the installed lookup finds a drawn client
 * for it, the widget gets a window interface, which makes a child interface per static text or
 * button on demand. Neither kind keeps a copy of a control's state: each question is answered from
 * the client at that moment. The lookup function is shared by all of them and has to be installed
 * first.
 */
#include "platform/qt/QtDrawnAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/qt/QtDrawnClient.h"

namespace nubo::qt {
namespace {

// Null until InstallDrawnAccessibility runs; the lookups here then treat each widget as having no
// client.
DrawnClient* (*clientOf)(QWidget*) = nullptr;

bool Told(ControlKind kind) {
    return kind == ControlKind::Static || kind == ControlKind::PushButton;
}

// The controls a window tells, in stacking order.
std::vector<int> ToldIds(DrawnClient* client) {
    std::vector<int> ids;
    if (client == nullptr) return ids;
    for (const int id : client->Order()) {
        const draw::ComposedControl* c = client->Composed(id);
        // A control without an id is left out, because the child interfaces are looked up by id.
        if (id != kNoId && c != nullptr && Told(c->kind)) ids.push_back(id);
    }
    return ids;
}

// Stands for one control by window and id instead of by pointer. The QPointer turns null when the
// widget is destroyed, so a screen reader that still holds this interface finds it invalid rather
// than reaching a dead window.
class DrawnControlAccessible : public QAccessibleInterface {
public:
    DrawnControlAccessible(QWidget* window, int id) : window_(window), id_(id) {}

    bool isValid() const override { return Control() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ != nullptr ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const draw::ComposedControl* c = Control();
        if (c == nullptr || t != QAccessible::Name) return {};
        // Only a static text passes its styles on; a button passes 0, so that its own style bits
        // are not taken for those of a static.
        return QString::fromStdString(c->kind == ControlKind::Static ? draw::ShownStaticText(c->text, c->styles)
                                                                     : draw::ShownStaticText(c->text, 0));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const draw::ComposedControl* c = Control();
        if (c == nullptr || window_ == nullptr) return {};
        // The composed rectangle is relative to the widget, while Qt expects screen coordinates,
        // so the corner is mapped and the size kept.
        return QRect(window_->mapToGlobal(QPoint(c->rect.left, c->rect.top)), QSize(c->rect.Width(), c->rect.Height()));
    }
    QAccessible::Role role() const override {
        const draw::ComposedControl* c = Control();
        return c != nullptr && c->kind == ControlKind::PushButton ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const draw::ComposedControl* c = Control();
        if (c == nullptr) return s;
        s.invisible = !c->shown;
        s.disabled = !c->enabled;
        if (c->kind == ControlKind::PushButton) {
            s.focusable = true;
            DrawnClient* client = clientOf(window_);
            s.focused = client != nullptr && client->GetFocus() == id_;
        } else {
            s.readOnly = true;
        }
        return s;
    }

private:
    const draw::ComposedControl* Control() const {
        DrawnClient* client = window_ != nullptr && clientOf != nullptr ? clientOf(window_) : nullptr;
        return client != nullptr ? client->Composed(id_) : nullptr;
    }

    QPointer<QWidget> window_;
    int id_;
};

class DrawnWindowAccessible : public QAccessibleWidget {
public:
    explicit DrawnWindowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}
    ~DrawnWindowAccessible() override {
        // The children were registered with Qt's accessibility cache, so they are removed there by
        // their ids and not deleted directly.
        for (const auto& [id, unique] : children_) QAccessible::deleteAccessibleInterface(unique);
    }

    int childCount() const override { return static_cast<int>(ToldIds(Client()).size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> ids = ToldIds(Client());
        if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
        return Interface(ids[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<int> ids = ToldIds(Client());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Interface returns the same object for the same id while it stays registered, which
            // makes comparing pointers enough.
            if (Interface(ids[i]) == child) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<int> ids = ToldIds(Client());
        // Goes through the stacking order from its end, so where two controls overlap the later
        // one is found. Hidden controls are passed over.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            QAccessibleInterface* c = Interface(*it);
            if (!c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    // The interface of control `id`, made once.
    QAccessibleInterface* Interface(int id) const {
        auto it = children_.find(id);
        if (it != children_.end()) return QAccessible::accessibleInterface(it->second);
        auto* made = new DrawnControlAccessible(widget(), id);
        // Registration gives the id that is kept in the map; the pointer is fetched through it on
        // later calls.
        children_[id] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    DrawnClient* Client() const { return clientOf != nullptr ? clientOf(widget()) : nullptr; }

    mutable std::map<int, QAccessible::Id> children_;
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Null tells Qt that this factory does not serve the object, and Qt goes on to its other
    // factories.
    if (widget == nullptr || clientOf == nullptr || clientOf(widget) == nullptr) return nullptr;
    return new DrawnWindowAccessible(widget);
}

}  // namespace

void InstallDrawnAccessibility(DrawnClient* (*client)(QWidget*)) {
    // A second call changes nothing: the first lookup function stays and the factory is not
    // installed twice.
    if (clientOf != nullptr) return;
    clientOf = client;
    QAccessible::installFactory(Factory);
}

void NotifyDrawnTextChanged(QWidget& window, int id) {
    // Without an active accessibility client, no interfaces are built just to announce a text.
    if (!QAccessible::isActive()) return;
    auto* iface = dynamic_cast<DrawnWindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
    if (iface == nullptr) return;
    QAccessibleEvent event(iface->Interface(id), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace nubo::qt
