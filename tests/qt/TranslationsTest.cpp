// Qt's own texts follow the user's language: a message box's buttons read "Да" and "Нет" in Russian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <string>

#include "platform/qt/QtDesktop.h"

namespace nubo::test {
namespace {

struct ButtonCase {
    Language language;
    const char* yes;
    const char* no;
    const char* name;
};

class QtOwnTexts : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(QtOwnTexts, MessageBoxButtonsSpeakTheUsersLanguage) {
    {
        qt::QtDesktop desktop(GetParam().language);
        QMessageBox box(QMessageBox::Question, QStringLiteral("nubo"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&').toStdString(), GetParam().yes);
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&').toStdString(), GetParam().no);
    }
    // The translation goes with the desktop that installed it.
    QMessageBox after(QMessageBox::Question, QStringLiteral("nubo"), QStringLiteral("?"), QMessageBox::Yes);
    EXPECT_EQ(after.button(QMessageBox::Yes)->text().remove(u'&').toStdString(), "Yes");
}

INSTANTIATE_TEST_SUITE_P(Languages, QtOwnTexts,
                         ::testing::Values(ButtonCase{Language::English, "Yes", "No", "English"},
                                           ButtonCase{Language::Russian, "Да", "Нет", "Russian"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nubo::test
