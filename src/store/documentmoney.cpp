#include "store/documentmoney.h"

#include "platform/database/dbstatement.h"
#include "platform/text/money.h"
#include "store/storewrite.h"

void SettleDocumentMoney(const QString &document, double paid, double owed, double amount)
{
    const auto up = PreparedWrite(QStringLiteral("update x_djhzb set yfkje= :yfkje,wfkje= :wfkje  where djh= :djh "));
    up->setFloat(QStringLiteral("yfkje"), RoundToDecimals(paid + amount, 2));
    up->setFloat(QStringLiteral("wfkje"), RoundToDecimals(owed - amount, 2));
    up->setText(QStringLiteral("djh"), document);
    up->execute();
}

void TakeBackDocumentMoney(const QString &document, double amount)
{
    // Relative to what is stored, so the amounts come back to exactly what they were before
    // the record, whatever the operator saw when it was entered.
    const auto up = PreparedWrite(
        QStringLiteral("update x_djhzb set yfkje=round(yfkje+ :yfkje,2),wfkje=round(wfkje+ :wfkje,2)  where djh= :djh "));
    up->setFloat(QStringLiteral("yfkje"), -amount);
    up->setFloat(QStringLiteral("wfkje"), amount);
    up->setText(QStringLiteral("djh"), document);
    up->execute();
}
