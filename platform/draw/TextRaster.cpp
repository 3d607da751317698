// Text through Qt's font engine, into a coverage mask that the pixel code paints. The one place
// that picks a stand-in for fonts that Linux machines lack.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A family standing in for a face, and the share of the requested size it is drawn at (in 16ths).
struct StandIn {
    const char* family;
    int sixteenths;
};

struct Alias {
    std::string_view face;
    std::array<StandIn, 4> standIns;
};

// Metric-alike families: DejaVu Sans descends from Bitstream Vera, drawn to Verdana's proportions;
// Liberation Sans keeps Arial's widths. The dialog templates are laid out for the old 8-point bitmap
// sans serif, whose average character is 6 x 13 pixels at 96 dpi; the narrow families at 15/16 of the
// size (10 pixels for 8 points) are the installed ones that fit every template text in both
// languages, and the ordinary ones a last resort.
constexpr Alias kAliases[] = {
    {"Verdana", {{{"DejaVu Sans", 16}, {"Bitstream Vera Sans", 16}, {"Liberation Sans", 16}, {nullptr, 0}}}},
    {"Tahoma", {{{"DejaVu Sans", 16}, {"Liberation Sans", 16}, {"Bitstream Vera Sans", 16}, {nullptr, 0}}}},
    {"MS Sans Serif",
     {{{"DejaVu Sans Condensed", 15},
       {"Liberation Sans Narrow", 16},
       {"Nimbus Sans Narrow", 16},
       {"DejaVu Sans", 14}}}},
    {"MS Shell Dlg",
     {{{"DejaVu Sans Condensed", 15},
       {"Liberation Sans Narrow", 16},
       {"Nimbus Sans Narrow", 16},
       {"DejaVu Sans", 14}}}},
    {"Arial", {{{"Liberation Sans", 16}, {"DejaVu Sans", 16}, {"Bitstream Vera Sans", 16}, {nullptr, 0}}}},
};

bool Installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The family a face is drawn in and the share of the requested size, in 16ths.
struct Choice {
    std::string family;
    int sixteenths = 16;
};

Choice Choose(std::string_view face) {
    EnsureGuiApplication();
    const QString wanted = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    if (!wanted.isEmpty() && Installed(wanted)) return Choice{std::string(face), 16};
    for (const Alias& alias : kAliases) {
        if (QString::fromUtf8(alias.face.data(), static_cast<qsizetype>(alias.face.size()))
                .compare(wanted, Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const StandIn& standIn : alias.standIns) {
            if (standIn.family != nullptr && Installed(QString::fromLatin1(standIn.family))) {
                return Choice{standIn.family, standIn.sixteenths};
            }
        }
    }
    return Choice{"DejaVu Sans", 16};
}

// The font list is costly to read; a face's stand-in does not change during a run.
const Choice& ChooseOnce(std::string_view face) {
    static std::map<std::string, Choice, std::less<>> chosen;
    if (auto it = chosen.find(face); it != chosen.end()) return it->second;
    return chosen.emplace(std::string(face), Choose(face)).first->second;
}

// One character's coverage, drawn on its own with room around it for ink beyond its advance.
struct Glyph {
    int advance = 0;
    int left = 0;  // where the coverage starts, from the pen position
    int width = 0;
    std::vector<std::uint8_t> ink;  // width x the font's height
};

struct MadeFont {
    FontSpec request;
    QFont font;
    QFontMetrics metrics;
    // The line height, asked of the font engine once: every measurement reports it.
    int height = 0;
    std::map<char32_t, Glyph> glyphs;
    // The ASCII glyphs of the window's texts, found without a search.
    std::array<const Glyph*, 128> ascii{};
};

std::size_t glyphsMade = 0;
const Glyph& GlyphOf(MadeFont& made, char32_t c);

// What counts, rates and clocks go on showing that their first texts may lack. Making a glyph runs a
// good deal of Qt's text and paint code; made with the font, it runs before the working-set trim
// that follows the first paint, not at some later tick whose pages would then stay.
constexpr std::string_view kMadeWithTheFont = "0123456789 :%";

// A font and its metrics are made once for each request: texts are drawn many times a second, in a
// handful of fonts, so the search is a short one that allocates nothing. The fonts stay until the
// process ends (never destroyed after the application object that owns their engines).
MadeFont& MakeFont(const FontSpec& request) {
    static auto* made = new std::vector<std::unique_ptr<MadeFont>>;
    // Most texts come in the font of the one before.
    static MadeFont* last = nullptr;
    if (last != nullptr && last->request == request) return *last;
    for (const std::unique_ptr<MadeFont>& m : *made) {
        if (m->request == request) return *(last = m.get());
    }
    EnsureGuiApplication();
    const ResolvedFont resolved = ResolveFont(request.face, request.tenthsOfPoint);
    QFont font(QString::fromStdString(resolved.family));
    font.setPixelSize(resolved.pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Texts are set glyph by glyph, each at its own advance.
    font.setKerning(false);
    const QFontMetrics metrics(font);
    made->push_back(std::make_unique<MadeFont>(MadeFont{request, font, metrics, metrics.height(), {}, {}}));
    last = made->back().get();
    for (const char c : kMadeWithTheFont) GlyphOf(*last, static_cast<char32_t>(c));
    return *last;
}

// Each character is drawn once per font; a text is its characters' coverage side by side.
const Glyph& GlyphOf(MadeFont& made, char32_t c) {
    if (c < made.ascii.size() && made.ascii[c] != nullptr) return *made.ascii[c];
    if (auto it = made.glyphs.find(c); it != made.glyphs.end()) return it->second;
    ++glyphsMade;
    const QString one = QString::fromUcs4(&c, 1);
    Glyph g;
    g.advance = made.metrics.horizontalAdvance(one);
    const int pad = made.height;
    const int height = made.height;
    QImage image(g.advance + 2 * pad, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(made.font);
        painter.setPen(Qt::black);
        painter.drawText(pad, made.metrics.ascent(), one);
    }
    // Only the columns with ink are kept.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) >= 128) first = std::min(first, x), last = std::max(last, x);
        }
    }
    if (last >= first) {
        g.left = first - pad;
        g.width = last - first + 1;
        g.ink.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < g.width; ++x) {
                g.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] =
                    qAlpha(row[first + x]) >= 128 ? 1 : 0;
            }
        }
    }
    const Glyph& kept = made.glyphs.emplace(c, std::move(g)).first->second;
    if (c < made.ascii.size()) made.ascii[c] = &kept;
    return kept;
}

// The characters of `text`, in a buffer that the next call reuses. ASCII needs no decoder; anything
// else goes through Qt's, which also decides what an ill-formed sequence becomes.
const std::u32string& Characters(std::string_view text) {
    thread_local std::u32string characters;
    characters.clear();
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        characters.assign(text.begin(), text.end());
        return characters;
    }
    const QList<uint> codes = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    characters.assign(codes.begin(), codes.end());
    return characters;
}

}  // namespace

std::size_t GlyphsMade() {
    return glyphsMade;
}

std::string ResolveFontFace(std::string_view face) {
    return ChooseOnce(face).family;
}

ResolvedFont ResolveFont(std::string_view face, int tenthsOfPoint) {
    const Choice& choice = ChooseOnce(face);
    // Point sizes at the classic 96 dots per inch, so text is the same size on every machine.
    const long pixels = std::lround(tenthsOfPoint * 96.0 / 720.0 * choice.sixteenths / 16.0);
    return ResolvedFont{choice.family, pixels > 0 ? static_cast<int>(pixels) : 1};
}

Size MeasureText(const FontSpec& request, std::string_view text) {
    if (text.empty()) return Size{0, 0};
    MadeFont& made = MakeFont(request);
    int width = 0;
    for (const char32_t c : Characters(text)) width += GlyphOf(made, c).advance;
    return Size{width, made.height};
}

const TextInk& LayOutText(const FontSpec& request, std::string_view text) {
    thread_local TextInk laid;
    laid.size = Size{};
    laid.glyphs.clear();
    if (text.empty()) return laid;
    MadeFont& made = MakeFont(request);
    int pen = 0;
    for (const char32_t c : Characters(text)) {
        const Glyph& g = GlyphOf(made, c);
        if (g.width > 0) laid.glyphs.push_back(GlyphInk{pen + g.left, g.width, g.ink.data()});
        pen += g.advance;
    }
    laid.size = Size{pen, made.height};
    return laid;
}

int SameLeadingColumns(const FontSpec& request, std::string_view a, std::string_view b) {
    MadeFont& made = MakeFont(request);
    const std::u32string first = Characters(a);
    const std::u32string& second = Characters(b);
    std::size_t common = 0;
    while (common < first.size() && common < second.size() && first[common] == second[common]) ++common;
    int pen = 0;
    for (std::size_t i = 0; i < common; ++i) pen += GlyphOf(made, first[i]).advance;
    // Where either text's extent ends, or a later glyph begins to ink, the columns may differ.
    int same = pen;
    for (const std::u32string* text : {&first, &second}) {
        int at = pen;
        for (std::size_t i = common; i < text->size(); ++i) {
            const Glyph& g = GlyphOf(made, (*text)[i]);
            if (g.width > 0) same = std::min(same, at + g.left);
            at += g.advance;
        }
    }
    return std::max(0, same);
}

TextMask RasterizeText(const FontSpec& request, std::string_view text) {
    TextMask mask;
    const TextInk& laid = LayOutText(request, text);
    const Size size = laid.size;
    if (size.cx <= 0 || size.cy <= 0) return mask;
    mask.width = size.cx;
    mask.height = size.cy;
    mask.ink.assign(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy), 0);
    // Ink beyond the text's advance at either end is cut, as a text drawn whole into its extent is.
    for (const GlyphInk& g : laid.glyphs) {
        const int from = std::max(0, -g.x);
        const int to = std::min(g.width, size.cx - g.x);
        for (int y = 0; y < size.cy && from < to; ++y) {
            const std::uint8_t* src = g.ink + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
            std::uint8_t* dst = mask.ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) +
                                static_cast<std::size_t>(g.x);
            for (int x = from; x < to; ++x) dst[x] |= src[x];
        }
    }
    return mask;
}

}  // namespace nubo::draw
