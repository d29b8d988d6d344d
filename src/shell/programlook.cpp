#include "shell/programlook.h"

#include "platform/programstyle.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetProgramLocale()
{
    // The operators read Chinese whatever the desktop's language: calendars, month and day
    // names and the standard dialogs follow the program's locale, not the system's.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

bool LoadChineseQtTexts(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void ApplyProgramLook(QApplication &app)
{
    SetProgramLocale();
    LoadChineseQtTexts(app);
    QApplication::setStyle(NewProgramStyle());
    // The windows are drawn for a serif CJK face at 9 points.
    QFont font(QStringLiteral("Noto Serif CJK SC"), 9);
    font.setStyleHint(QFont::Serif);
    QApplication::setFont(font);
}
