/*
 * Runs Qt's modal file, colour and font dialogs over the owner's widget and turns the requests and
 * answers between the platform's types and Qt's. The result goes to the output parameter only when
 * the user accepts; after Cancel the method returns false and the caller's value stays as it was.
 */
#include "platform/qt/QtCommonDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "platform/qt/QtWindow.h"

namespace nubo::qt {
namespace {

// A null owner, or a window that is not a QtWindow, gives a dialog without a parent.
QWidget* ParentOf(Window* owner) {
    auto* window = dynamic_cast<QtWindow*>(owner);
    return window != nullptr ? window->Widget() : nullptr;
}

QString ToQString(std::string_view text) {
    // A string_view need not end in a zero, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string QtFilterFrom(std::string_view filter) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::string out;
    // Parts go in pairs of description and patterns: Logs|*.txt;*.log becomes Logs (*.txt *.log),
    // and a last description without patterns is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) continue;
        std::string patterns(parts[i + 1]);
        for (char& c : patterns) {
            if (c == ';') c = ' ';
        }
        if (!out.empty()) out += ";;";
        out += std::string(parts[i]);
        // Qt reads the patterns from the parentheses of the description.
        if (parts[i].find('(') == std::string_view::npos || parts[i].find(parts[i + 1]) == std::string_view::npos) {
            out += " (" + patterns + ")";
        }
    }
    return out;
}

bool QtCommonDialogs::ChooseFile(Window* owner, const FileDialogRequest& request, std::string& path) {
    QFileDialog dialog(ParentOf(owner), QString(), ToQString(request.initialPath),
                       ToQString(QtFilterFrom(request.filter)));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
}

bool QtCommonDialogs::ChooseColor(Window* owner, Rgb initial, Rgb& chosen) {
    const QColor color =
        QColorDialog::getColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), ParentOf(owner));
    // Cancel comes back as an invalid colour.
    if (!color.isValid()) return false;
    chosen = MakeRgb(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                     static_cast<std::uint8_t>(color.blue()));
    return true;
}

bool QtCommonDialogs::ChooseFont(Window* owner, const FontSpec& initial, FontSpec& chosen) {
    QFont font(ToQString(initial.face));
    // Qt takes only sizes above zero; for 0 the font keeps its default size.
    if (initial.tenthsOfPoint > 0) font.setPointSizeF(initial.tenthsOfPoint / 10.0);
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, font, ParentOf(owner));
    if (!ok) return false;
    chosen.face = picked.family().toStdString();
    // Adding 0.5 rounds to the nearest tenth where the cast alone would cut: 8.25 points give 82.5
    // + 0.5, stored as 83.
    chosen.tenthsOfPoint = static_cast<int>(picked.pointSizeF() * 10.0 + 0.5);
    return true;
}

}  // namespace nubo::qt
