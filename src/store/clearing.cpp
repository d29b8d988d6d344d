#include "store/clearing.h"

#include "platform/database/dberror.h"
#include "platform/database/dbstatement.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "shell/datamod.h"

#include "store/storewrite.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Money records go by their own date, documents (headers and lines) by the document date. The
// range is cut at each month's first day (:rq2, exclusive) as well, so the months together
// delete exactly what the range does, a stored text with a time after the date included.
const char *const kDeletes[] = {
    "delete from x_hkb where djrq>= :rq0 and djrq<= :rq1 and djrq< :rq2 ",
    "delete from x_djhzb where drq>= :rq0 and drq<= :rq1 and drq< :rq2 ",
    "delete from x_djmxb where drq>= :rq0 and drq<= :rq1 and drq< :rq2 ",
};

qint64 FileSize()
{
    return QFileInfo(DemoDM->democnn.path()).size();
}

} // namespace

void ClearRecordsBetween(const QDate &from, const QDate &to)
{
    WaitCursor wait;
    StoreWrite transaction(DataChange::Documents | DataChange::Money);
    std::vector<std::unique_ptr<DbStatement>> deletes;
    for (const char *statement : kDeletes)
        deletes.push_back(PreparedWrite(QString::fromLatin1(statement)));
    const int months = from > to ? 0 : (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
    WorkProgress progress(QStringLiteral("正在清除数据，请稍候……"));
    QDate start = from;
    for (int month = 0; month < months; ++month) {
        const QDate next = QDate(start.year(), start.month(), 1).addMonths(1);
        for (const auto &statement : deletes) {
            statement->setValue(QStringLiteral("rq0"), start);
            statement->setValue(QStringLiteral("rq1"), to);
            statement->setValue(QStringLiteral("rq2"), next);
            statement->execute();
        }
        progress.show(month + 1, months);
        start = next;
    }
    transaction.commit();
}

FileShrink CompactDatabaseFile()
{
    // The engine copies every table into the new file through statements of its own.
    const StoreScope scope;
    DbConnection &connection = DemoDM->democnn;
    FileShrink shrink{FileSize(), FileSize()};
    if (connection.hasStatementInProgress())
        throw DbError(QStringLiteral("有页面还在读取查询结果，数据库文件现在不能整理！"));
    WaitCursor wait;
    // The engine does not say how far VACUUM has come; its steps grow with the pages in use
    // (a few hundred per page, one tick per thousand), so those give the bar an estimate, held
    // short of the end until the statement returns.
    const qint64 estimate = std::max<qint64>(1, (connection.pageCount() - connection.freePageCount()) / 2);
    WorkProgress progress(QStringLiteral("正在整理数据库文件，请稍候……"));
    qint64 ticks = 0;
    connection.vacuum([&] { progress.show(std::min(++ticks, estimate * 99 / 100), estimate); });
    progress.show(estimate, estimate);
    shrink.after = FileSize();
    return shrink;
}
