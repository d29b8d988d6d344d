#include "documents/entryline.h"

#include "platform/dbquery.h"
#include "platform/numbertext.h"
#include "shell/money.h"

#include <QComboBox>
#include <QLineEdit>

void BindGoodsKey(Query *query, const GoodsKey &key)
{
    query->setText(QStringLiteral("spmc"), key.spmc);
    query->setText(QStringLiteral("xhgg"), key.xhgg);
    query->setText(QStringLiteral("ph"), key.ph);
    query->setText(QStringLiteral("yxrq"), key.yxrq);
    query->setText(QStringLiteral("pzwj"), key.pzwj);
    query->setText(QStringLiteral("sccj"), key.sccj);
    query->setText(QStringLiteral("scrq"), key.scrq);
}

GoodsKey LineControls::key() const
{
    return GoodsKey{name->text(),  spec->text(),  batch->text(), expiry->text(),
                    approval->currentText(), maker->text(), made->text()};
}

void ComputeAmount(QLineEdit *price, QLineEdit *quantity, QLineEdit *amount, AmountSteps steps)
{
    // Each of these writes is a change of its edit and may run the computation again first.
    for (QLineEdit *edit : {price, quantity, amount}) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    const auto p = ParseNumberText(price->text());
    const auto q = ParseNumberText(quantity->text());
    if (!p || !q)
        return;
    double product = *p * *q;
    if (steps == AmountSteps::ProductThenRounded) {
        amount->setText(GeneralNumberText(product));
        product = ParseNumberText(amount->text()).value_or(product);
    }
    amount->setText(GeneralNumberText(RoundToDecimals(product, 2)));
}
