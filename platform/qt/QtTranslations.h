#pragma once
// Qt's own texts (the message boxes' Yes and No, the file and colour dialogs) in the user's language.
#include <QTranslator>

#include "resources/Language.h"

namespace nubo::qt {

class QtTranslations {
public:
    explicit QtTranslations(Language language);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

private:
    QTranslator qtbase_;
    bool installed_ = false;
};

}  // namespace nubo::qt
