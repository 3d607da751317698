#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace nubo::qt {

QtTranslations::QtTranslations(Language language) {
    // English is Qt's own language; a missing translation file leaves the English texts.
    if (language != Language::Russian) return;
    if (qtbase_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed_ = QCoreApplication::installTranslator(&qtbase_);
    }
}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(&qtbase_);
}

}  // namespace nubo::qt
