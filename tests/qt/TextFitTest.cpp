// Every text of every dialog template fits its control in both languages, in the font the real
// windows choose: a static's text within its width (or, where the control is tall enough for more
// lines, within its box as the words wrap), a check box's or radio button's beside its indicator, a
// button's inside its edges, a group box's title along its top.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <string>
#include <vector>

#include "platform/draw/WindowComposer.h"
#include "platform/qt/QtWindow.h"
#include "resources/Dialogs.h"
#include "resources/Messages.h"

namespace nubo::test {
namespace {

struct Quiet : DialogEvents {
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
};

// What a text shows: a mnemonic's "&" takes no room.
QString Shown(const ControlTemplate& t) {
    QString s = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    if ((t.styles & style::NoPrefix) != 0) return s;
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(u'&');
    s.replace(u'\x01', u'&');
    return s;
}

// The room a control leaves its text, and the room the text takes, in pixels.
struct Fit {
    int room = 0;
    int needed = 0;
};

Fit Measure(const ControlTemplate& t, QWidget* w) {
    const QFontMetrics metrics(w->font());
    const QString text = Shown(t);
    QStyle* style = w->style();
    switch (t.kind) {
        case ControlKind::Static: {
            const int lines = w->height() / metrics.lineSpacing();
            if (lines < 2) return {w->width(), metrics.horizontalAdvance(text)};
            // A taller static wraps its words: the text must end within its height.
            if (auto* label = qobject_cast<QLabel*>(w); label == nullptr || !label->wordWrap()) {
                return {w->width(), metrics.horizontalAdvance(text)};
            }
            const QRect used = metrics.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, text);
            return {w->height(), used.height()};
        }
        case ControlKind::CheckBox:
            return {w->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w),
                    metrics.horizontalAdvance(text)};
        case ControlKind::RadioButton:
            return {w->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w),
                    metrics.horizontalAdvance(text)};
        case ControlKind::PushButton:
            // The drawn button's edge and a pixel of air on each side.
            return {w->width() - 2 * 3, metrics.horizontalAdvance(text)};
        case ControlKind::GroupBox:
            return {w->width(), metrics.horizontalAdvance(text)};
        default:
            return {};
    }
}

struct TemplateCase {
    int id;
    Language language;
};

class TextFit : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TextFit, EveryTextFitsItsControl) {
    const DialogTemplate* dialog = FindDialogTemplate(GetParam().id, GetParam().language);
    ASSERT_NE(dialog, nullptr);
    Quiet events;
    qt::QtWindow window(*dialog, events, nullptr);
    std::vector<std::string> cut;
    int measured = 0;
    for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
        const ControlTemplate& t = dialog->controls[i];
        if (t.text.empty() || (t.text.size() > 1 && t.text[0] == '#')) continue;
        if (window.Drawn() != nullptr) {
            // A drawn window's texts in the font it draws them in; a button keeps its edge and air.
            const FontSpec font{std::string(dialog->fontFace), dialog->fontPoints * 10};
            const int needed = draw::MeasureText(font, draw::ShownStaticText(t.text, t.styles)).cx;
            const int room = window.GetRect(t.id).Width() - (t.kind == ControlKind::PushButton ? 2 * 3 : 0);
            ++measured;
            if (needed > room) {
                cut.push_back("\"" + std::string(t.text) + "\" needs " + std::to_string(needed) + " of " +
                              std::to_string(room));
            }
            continue;
        }
        // Controls without an id have no name of their own; they are found by their place.
        QWidget* w = t.id != kNoId ? window.Control(t.id) : nullptr;
        if (w == nullptr) {
            for (QWidget* child : window.Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->geometry() ==
                    QRect(DluToPixelsX(t.x), DluToPixelsY(t.y), DluToPixelsX(t.cx), DluToPixelsY(t.cy))) {
                    w = child;
                    break;
                }
            }
        }
        ASSERT_NE(w, nullptr) << t.text;
        const Fit fit = Measure(t, w);
        if (fit.room == 0 && fit.needed == 0) continue;
        ++measured;
        if (fit.needed > fit.room) {
            cut.push_back("\"" + std::string(t.text) + "\" needs " + std::to_string(fit.needed) + " of " +
                          std::to_string(fit.room));
        }
    }
    EXPECT_GT(measured, 0);
    RecordProperty("font", window.Widget()->font().family().toStdString() + " " +
                               std::to_string(window.Widget()->font().pixelSize()) + " px");
    std::string list;
    for (const std::string& c : cut) list += "\n  " + c;
    EXPECT_TRUE(cut.empty()) << "font " << window.Widget()->font().family().toStdString() << " "
                             << window.Widget()->font().pixelSize() << " px:" << list;
}

// The about box's address is set when the box opens, so no template holds it: it must fit the
// field it is shown in, in both languages.
TEST(TextFit, TheSupportAddressFitsTheAboutBox) {
    for (const Language language : {Language::English, Language::Russian}) {
        const DialogTemplate* dialog = FindDialogTemplate(100, language);
        ASSERT_NE(dialog, nullptr);
        Quiet events;
        qt::QtWindow window(*dialog, events, nullptr);
        const ControlTemplate* field = nullptr;
        for (const ControlTemplate& t : dialog->controls) {
            if (t.id == 1001) field = &t;
        }
        ASSERT_NE(field, nullptr);
        ControlTemplate shown = *field;
        shown.text = SupportAddress();
        shown.styles |= style::NoPrefix;
        QWidget* w = window.Control(1001);
        ASSERT_NE(w, nullptr);
        const Fit fit = Measure(shown, w);
        EXPECT_LE(fit.needed, fit.room) << "\"" << SupportAddress() << "\" needs " << fit.needed << " of " << fit.room;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TextFit,
                         ::testing::Values(TemplateCase{100, Language::English}, TemplateCase{100, Language::Russian},
                                           TemplateCase{102, Language::English}, TemplateCase{102, Language::Russian},
                                           TemplateCase{154, Language::English}, TemplateCase{154, Language::Russian},
                                           TemplateCase{155, Language::English}, TemplateCase{155, Language::Russian},
                                           TemplateCase{156, Language::English}, TemplateCase{156, Language::Russian},
                                           TemplateCase{157, Language::English}, TemplateCase{157, Language::Russian},
                                           TemplateCase{158, Language::English}, TemplateCase{158, Language::Russian}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             return std::to_string(info.param.id) +
                                    (info.param.language == Language::English ? "English" : "Russian");
                         });

}  // namespace
}  // namespace nubo::test
