#include "shell/programlook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

void ApplyProgramLook(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The windows are drawn for a serif CJK face at 9 points.
    QFont font(QStringLiteral("Noto Serif CJK SC"), 9);
    font.setStyleHint(QFont::Serif);
    QApplication::setFont(font);
}
