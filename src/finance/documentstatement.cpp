#include "finance/documentstatement.h"

#include "finance/reconciliationquery.h"
#include "platform/text/datetext.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/database/dbtransaction.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/workprogress.h"
#include "printing/mainreport.h"
#include "printing/printbuffers.h"
#include "printing/printtemplates.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "platform/text/money.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// Dates are stored as "yyyy-MM-dd"; anything else goes out as it is stored.
QString ShortDateText(const QString &stored)
{
    const std::optional<QDate> date = ParseDateText(stored);
    return date ? DateText(*date) : stored;
}

// A party's name as the database compares it: without the case of the letters A to Z.
QByteArray PartyKey(QByteArrayView name)
{
    QByteArray key(name.data(), name.size());
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

// What a party's head sums: one listed line.
struct PartyLine {
    qint64 iid;
    QByteArray party;
    double quantity;
    double amount;
};

// Writes one tb_mxb row per listed line and gives back what each line adds to its party's
// totals.
std::vector<PartyLine> WriteLines(Query *lines, const QString &priceFormat)
{
    // A year of a busy party's lines is tens of thousands of inserts: the statement is parsed
    // once, and every parameter and column is looked up before the first row.
    DbStatement in(&DemoDM->democnn,
                   QStringLiteral("insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,xhgg,dw,dj,sl,je,jedx,zdjh,scrq,sccj,jx,ph) "
                                  " values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:scrq,:sccj,:jx,:ph)"));
    static const char *const kCopied[] = {"khmc", "khdh", "khdz", "jsr", "spmc", "xhgg", "dw",
                                          "zdjh", "scrq", "sccj", "jx", "ph"};
    std::vector<std::pair<int, int>> copied; // parameter, column
    for (const char *field : kCopied)
        copied.emplace_back(in.position(QString::fromLatin1(field)), lines->column(QString::fromLatin1(field)));
    // A statement names each document by the number written on the paper voucher.
    const std::pair<int, int> number{in.position(QStringLiteral("djh")), lines->column(QStringLiteral("sgdh"))};
    const std::pair<int, int> quantity{in.position(QStringLiteral("sl")), lines->column(QStringLiteral("sl"))};
    const int date = lines->column(QStringLiteral("drq")), price = lines->column(QStringLiteral("dj")),
              amount = lines->column(QStringLiteral("je")), iid = lines->column(QStringLiteral("iid")),
              party = lines->column(QStringLiteral("khmc"));
    const int dateAt = in.position(QStringLiteral("drq")), priceAt = in.position(QStringLiteral("dj")),
              amountAt = in.position(QStringLiteral("je")), capitalsAt = in.position(QStringLiteral("jedx"));
    in.setText(in.position(QStringLiteral("khzjh")), QString());
    const NumberFormat priceText(priceFormat), amountText(QStringLiteral("0.00"));

    std::vector<PartyLine> added;
    added.reserve(size_t(lines->recordCount()));
    WorkProgress progress(QStringLiteral("正在准备对账单，请稍候……"));
    int done = 0;
    for (lines->first(); !lines->eof(); lines->next()) {
        for (const auto &[parameter, column] : copied)
            in.setText(parameter, *lines, column);
        in.setText(number.first, *lines, number.second);
        in.setText(quantity.first, *lines, quantity.second);
        in.setText(dateAt, ShortDateText(lines->textAt(date)));
        in.setText(priceAt, priceText.text(lines->floatAt(price)));
        const double lineAmount = lines->floatAt(amount);
        in.setText(amountAt, amountText.text(lineAmount));
        // A negative amount's text carries its sign, which the capitals show as "负".
        in.setText(capitalsAt, AmountToCapitals(lines->textAt(amount)));
        in.execute();
        const QByteArrayView name = lines->textBytes(lines->currentRow(), party);
        added.push_back({lines->valueAt(iid).toLongLong(),
                         PartyKey(name.isEmpty() ? QByteArrayView(lines->textAt(party).toUtf8()) : name),
                         lines->valueAt(quantity.second).toDouble(), lineAmount});
        progress.show(++done, lines->recordCount());
    }
    return added;
}

// Each party's totals over the listed lines, added up as the database sums a party's lines read
// through its index: in the order they were stored.
QHash<QByteArray, QuantityAndAmount> PartyTotals(std::vector<PartyLine> added)
{
    std::stable_sort(added.begin(), added.end(), [](const PartyLine &a, const PartyLine &b) { return a.iid < b.iid; });
    QHash<QByteArray, QuantityAndAmount> totals;
    for (const PartyLine &line : added) {
        QuantityAndAmount &sum = totals[line.party];
        sum.quantity += line.quantity;
        sum.amount += line.amount;
    }
    return totals;
}

void WriteHead(Query *header, const QuantityAndAmount &totals)
{
    Query *in = DemoDM->qin;
    in->close();
    in->clearSql();
    in->addSql(QStringLiteral("insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,jedx,zdjh,zje,zsl,sgdh) "));
    in->addSql(QStringLiteral(" values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:jedx,:zdjh,:zje,:zsl,:sgdh )"));
    for (const char *field : {"khmc", "khdh", "khdz", "jsr", "djh", "sgdh"})
        in->setText(QString::fromLatin1(field), header->text(QString::fromLatin1(field)));
    in->setText(QStringLiteral("drq"), ShortDateText(header->text(QStringLiteral("drq"))));
    in->setText(QStringLiteral("gsmc"), GlobalSettings->str_gsmc);
    in->setText(QStringLiteral("gsdh"), GlobalSettings->str_gsdh);
    in->setText(QStringLiteral("gsdz"), GlobalSettings->str_gsdz);
    in->setText(QStringLiteral("jedx"), TotalInCapitals(totals.amount));
    in->setText(QStringLiteral("zdjh"), QString());
    in->setText(QStringLiteral("zje"), FormatNumber(totals.amount, QStringLiteral("0.00")));
    in->setText(QStringLiteral("zsl"), GeneralNumberText(totals.quantity));
    in->execute();
}

} // namespace

QString DocumentStatementTemplate(bool outbound)
{
    return outbound ? QStringLiteral("sdgdz.rmf") : QStringLiteral("sdgdzr.rmf");
}

bool DocumentStatementTemplateFound(bool outbound)
{
    return PrintTemplateReady(MainReport(), ReportTemplatePath(DocumentStatementTemplate(outbound)));
}

void WriteDocumentStatementBuffers(Query *lines, Query *headers, const QString &priceFormat)
{
    // A statement half written would print lines without their head, or a head with the
    // totals of another print.
    DbTransaction transaction(DemoDM->democnn);
    ClearPrintBuffers();
    // A head's totals are those of its party's lines printed above it.
    const QHash<QByteArray, QuantityAndAmount> totals = PartyTotals(WriteLines(lines, priceFormat));
    // The buffers were emptied above, so the parties with a head are those headed here.
    QSet<QString> headed;
    for (headers->first(); !headers->eof(); headers->next()) {
        const QString party = headers->text(QStringLiteral("khmc"));
        // Headers come by number, so a party's head is made from its lowest document.
        if (!headed.contains(party)) {
            headed.insert(party);
            WriteHead(headers, totals.value(PartyKey(party.toUtf8())));
        }
    }
    transaction.commit();
}

void PreviewDocumentStatement(bool outbound)
{
    // The statement data sets are read again, so the report sees the rows just written.
    DemoDM->qkhd->close();
    DemoDM->qddd->close();
    RunPrintSequence(MainReport(), ReportTemplatePath(DocumentStatementTemplate(outbound)), VoucherOutput::Preview);
}

void DesignDocumentStatement(bool outbound)
{
    DesignReportTemplate(MainReport(), ReportTemplatePath(DocumentStatementTemplate(outbound)));
}
