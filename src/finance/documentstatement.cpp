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

#include <QSet>

namespace {

// Dates are stored as "yyyy-MM-dd"; anything else goes out as it is stored.
QString ShortDateText(const QString &stored)
{
    const std::optional<QDate> date = ParseDateText(stored);
    return date ? DateText(*date) : stored;
}

void WriteLines(Query *lines, const QString &priceFormat)
{
    // A year of a busy party's lines is tens of thousands of inserts: the statement is parsed once.
    DbStatement in(&DemoDM->democnn,
                   QStringLiteral("insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,xhgg,dw,dj,sl,je,jedx,zdjh,scrq,sccj,jx,ph) "
                                  " values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:scrq,:sccj,:jx,:ph)"));
    static const char *const kCopied[] = {"khmc", "khdh", "khdz", "jsr", "spmc", "xhgg", "dw",
                                          "zdjh", "scrq", "sccj", "jx", "ph"};
    WorkProgress progress(QStringLiteral("正在准备对账单，请稍候……"));
    int done = 0;
    for (lines->first(); !lines->eof(); lines->next()) {
        for (const char *field : kCopied)
            in.setValue(QString::fromLatin1(field), lines->text(QString::fromLatin1(field)));
        // A statement names each document by the number written on the paper voucher.
        in.setValue(QStringLiteral("djh"), lines->text(QStringLiteral("sgdh")));
        in.setValue(QStringLiteral("khzjh"), QString());
        in.setValue(QStringLiteral("drq"), ShortDateText(lines->text(QStringLiteral("drq"))));
        in.setValue(QStringLiteral("dj"), FormatNumber(lines->asFloat(QStringLiteral("dj")), priceFormat));
        in.setValue(QStringLiteral("sl"), lines->text(QStringLiteral("sl")));
        in.setValue(QStringLiteral("je"), FormatNumber(lines->asFloat(QStringLiteral("je")), QStringLiteral("0.00")));
        // A negative amount's text carries its sign, which the capitals show as "负".
        in.setValue(QStringLiteral("jedx"), AmountToCapitals(lines->text(QStringLiteral("je"))));
        in.execute();
        progress.show(++done, lines->recordCount());
    }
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

void WriteDocumentStatementBuffers(Query *lines, Query *headers, const ReconciliationFilter &filter,
                                   const QString &priceFormat)
{
    // A statement half written would print lines without their head, or a head with the
    // totals of another print.
    DbTransaction transaction(DemoDM->democnn);
    ClearPrintBuffers();
    WriteLines(lines, priceFormat);
    // The buffers were emptied above, so the parties with a head are those headed here.
    QSet<QString> headed;
    for (headers->first(); !headers->eof(); headers->next()) {
        const QString party = headers->text(QStringLiteral("khmc"));
        // Headers come by number, so a party's head is made from its lowest document; its
        // totals are read once, for that head (a busy party has thousands of documents).
        if (!headed.contains(party)) {
            headed.insert(party);
            WriteHead(headers, PartyStatementTotals(party, filter));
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
