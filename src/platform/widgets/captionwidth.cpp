/*
 * Measures the caption as the title bar shows it, then reserves that width in the window. The
 * width already reserved is kept in a dynamic property, so a repeat call adds room only when the
 * caption has grown. Each such call adds one more strut.
 */
#include "platform/widgets/captionwidth.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QSpacerItem>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

// Window icon, minimise/maximise/close buttons and the margins between them.
constexpr int kTitleBarExtras = 140;
const char *const kFittedWidth = "quintaraCaptionWidth";

int CaptionWidth(const QWidget *window)
{
    QString shown = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    // When the caption already equals the program's name, the name is not shown a second time.
    if (!program.isEmpty() && shown != program)
        shown += QStringLiteral(" \u2014 ") + program;
    QFont bold = window->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(shown) + kTitleBarExtras;
}

} // namespace

void FitCaption(QWidget *window)
{
    if (!window)
        return;
    const int needed = CaptionWidth(window);
    // A missing property reads as 0 and needed is at least kTitleBarExtras, so the first call
    // always goes ahead.
    if (window->property(kFittedWidth).toInt() >= needed)
        return;
    window->setProperty(kFittedWidth, needed);
    // Through the layout, so a layout that fixes the window's size keeps the room too.
    auto *strut = new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(window->layout()))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto *box = qobject_cast<QBoxLayout *>(window->layout()))
        box->addSpacerItem(strut);
    else {
        // With neither a box nor a grid layout, nothing would own the strut, so it is deleted and
        // the minimum width is set directly.
        delete strut;
        window->setMinimumWidth(std::max(window->minimumWidth(), needed));
    }
}
