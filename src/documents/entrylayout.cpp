#include "documents/entrylayout.h"

#include "platform/keyboard.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

QLabel *NewHintLabel(const QString &text, bool red)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    if (red)
        label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

QList<GridColumn> EntryGridColumns(const QString &amountTitle)
{
    const auto column = [](const char *field, const QString &title) {
        GridColumn c;
        c.field = QString::fromLatin1(field);
        c.title = title;
        return c;
    };
    return {column("sccj", QStringLiteral("生产厂家")), column("spbh", QStringLiteral("条形码")),
            column("spmc", QStringLiteral("药品名称")), column("xhgg", QStringLiteral("药品规格包装")),
            column("dw", QStringLiteral("单位")),       column("jx", QStringLiteral("剂型")),
            column("sl", QStringLiteral("数量")),       column("dj", QStringLiteral("单价")),
            column("je", amountTitle),                  column("ph", QStringLiteral("批号")),
            column("scrq", QStringLiteral("生产日期")), column("yxrq", QStringLiteral("有效日期")),
            column("zl", QStringLiteral("批准文号")),   column("djlx", QStringLiteral("单据类型"))};
}

void PressOnEnter(QPushButton *button)
{
    QPointer<QPushButton> target(button);
    OnEnterKey(button, [target] {
        if (target)
            target->click();
    });
}
