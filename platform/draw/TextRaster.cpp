// Text through Qt's font engine, into a coverage mask that the pixel code paints. The one place
// that picks a stand-in for fonts that Linux machines lack.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/draw/PixelSurface.h"

namespace nubo::draw {
namespace {

// QFont needs an application object; the sim and the tests have none, and need no display.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 3;
    static char name[] = "nubo";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Its start-up notes (no runtime folder and the like) are no concern of a program without a display.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
}

struct Alias {
    std::string_view face;
    std::array<const char*, 3> standIns;
};

// Metric-alike families: DejaVu Sans descends from Bitstream Vera, drawn to Verdana's proportions;
// Liberation Sans keeps Arial's widths, close to the old bitmap sans serif.
constexpr Alias kAliases[] = {
    {"Verdana", {"DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans"}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans", "Bitstream Vera Sans"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Bitstream Vera Sans"}},
    {"MS Shell Dlg", {"Liberation Sans", "DejaVu Sans", "Bitstream Vera Sans"}},
    {"Arial", {"Liberation Sans", "DejaVu Sans", "Bitstream Vera Sans"}},
};

bool Installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

std::string PickStandIn(std::string_view face);

QFont MakeFont(const FontSpec& request) {
    EnsureGuiApplication();
    QFont font(QString::fromStdString(ResolveFontFace(request.face)));
    // Point sizes at the classic 96 dots per inch, so text is the same size on every machine.
    const int pixels = static_cast<int>(std::lround(request.tenthsOfPoint * 96.0 / 720.0));
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

std::string ResolveFontFace(std::string_view face) {
    // The font list is costly to read; a face's stand-in does not change during a run.
    static std::map<std::string, std::string, std::less<>> resolved;
    if (auto it = resolved.find(face); it != resolved.end()) return it->second;
    std::string standIn = PickStandIn(face);
    resolved.emplace(std::string(face), standIn);
    return standIn;
}

namespace {

std::string PickStandIn(std::string_view face) {
    EnsureGuiApplication();
    const QString wanted = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    if (!wanted.isEmpty() && Installed(wanted)) return std::string(face);
    for (const Alias& alias : kAliases) {
        if (QString::fromUtf8(alias.face.data(), static_cast<qsizetype>(alias.face.size()))
                .compare(wanted, Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const char* standIn : alias.standIns) {
            if (Installed(QString::fromLatin1(standIn))) return standIn;
        }
    }
    return "DejaVu Sans";
}

}  // namespace

Size MeasureText(const FontSpec& request, std::string_view text) {
    if (text.empty()) return Size{0, 0};
    const QFont font = MakeFont(request);
    const QFontMetrics metrics(font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return Size{metrics.horizontalAdvance(string), metrics.height()};
}

TextMask RasterizeText(const FontSpec& request, std::string_view text) {
    TextMask mask;
    const Size size = MeasureText(request, text);
    if (size.cx <= 0 || size.cy <= 0) return mask;
    const QFont font = MakeFont(request);
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, QFontMetrics(font).ascent(),
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    mask.width = size.cx;
    mask.height = size.cy;
    mask.ink.resize(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            mask.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)] =
                qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
        }
    }
    return mask;
}

}  // namespace nubo::draw
