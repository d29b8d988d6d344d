/*
 * Small steps pages take when a run starts: the operator's restriction, a radio button's first
 * click and the opening date range.
 */
#include "shell/pagestartup.h"

#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "shell/global.h"

#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

bool RestrictedOperator()
{
    return GlobalSettings->s_jqx == QStringLiteral("是");
}

void CheckAndRun(QRadioButton *button, const std::function<void()> &handler)
{
    // Checking a button that is already checked fires no toggle, so its handler is called directly
    // instead.
    if (button->isChecked())
        handler();
    else
        button->setChecked(true);
}

void SetDateRange(QLineEdit *from, QLineEdit *to, const QDate &first, const QDate &last)
{
    from->setText(DateText(first));
    to->setText(DateText(last));
}

void SetLast30Days(QLineEdit *from, QLineEdit *to)
{
    const QDate today = Clock::Today();
    SetDateRange(from, to, today.addDays(-30), today);
}
