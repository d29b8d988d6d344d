#include "shell/programlook.h"

#include "platform/widgets/programstyle.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Chinese translation lacks the names the file dialogs give to the kinds of entries.
class FileKindTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("文件夹")}, {"File", QStringLiteral("文件")},
            {"Drive", QStringLiteral("驱动器")},  {"%1 File", QStringLiteral("%1 文件")},
            {"Alias", QStringLiteral("别名")},    {"Shortcut", QStringLiteral("快捷方式")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

void SetProgramLocaleEnvironment()
{
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANGUAGE", "zh_CN:zh");
}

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
    QApplication::installTranslator(new FileKindTexts(&app));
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
