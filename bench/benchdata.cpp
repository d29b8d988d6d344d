#include "benchdata.h"

#include "platform/dbconnection.h"
#include "shell/dbkey.h"
#include "shell/schema.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const char *const kFill = R"SQL(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO x_spmcb(spmc,xhgg,dw,dj,jhdj,pyzjh,jx,ph,yxrq,pzwj,sccj,scrq,spbh)
SELECT '药品' || (i % 5000), (i % 7 + 1) || '0mg*' || (i % 4 + 1) || '0片', '盒',
       10 + (i % 90), 6 + (i % 60), 'yp' || (i % 5000), '片剂', 'P' || i,
       '2027-0' || (i % 9 + 1) || '-15', '国药准字H' || (33020000 + i % 800),
       '制药厂' || (i % 300), '2024-0' || (i % 9 + 1) || '-01', '69' || (10000000 + i)
FROM n;
INSERT INTO x_jxcb(spmc,xhgg,dw,jx,ph,yxrq,pzwj,sccj,scrq,sl,je)
SELECT spmc,xhgg,dw,jx,ph,yxrq,pzwj,sccj,scrq, iid % 500, (iid % 500) * jhdj FROM x_spmcb;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
INSERT INTO x_djmxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,ylk,ywy,sccj,jx,ph,zl,
                    yxrq,djlx,jhdj,scrq,sgdh,spbh,zdjh)
SELECT (CASE WHEN i % 5 = 0 THEN 'RK' ELSE 'XS' END) || '2403' || printf('%02d', i / 10 % 28 + 1)
         || printf('%06d', i / 10 + 1),
       '客户' || (i / 10 % 800), 'kh' || (i / 10 % 800), '0571-8800' || (i % 10000), '杭州市',
       '2024-03-' || printf('%02d', i / 10 % 28 + 1), '王丽',
       '药品' || (i % 5000), 'yp' || (i % 5000), '10mg*10片', '盒', 12.5, 1 + i % 20, 12.5 * (1 + i % 20),
       '常温', '李强', '制药厂' || (i % 300), '片剂', 'P' || (i % 100000 + 1), '国药准字H33020001',
       '2027-01-15', CASE WHEN i % 5 = 0 THEN '入库单' ELSE '出库单' END, 8.6, '2024-01-01', '', '', ''
FROM n;
INSERT INTO x_djhzb(djh,khmc,khzjh,drq,jsr,zsl,zje,ywy,djlx,yfkje,wfkje)
SELECT djh, min(khmc), min(khzjh), min(drq), '王丽', sum(sl), sum(je), '李强', min(djlx), 0, sum(je)
FROM x_djmxb GROUP BY djh;
COMMIT;
)SQL";

} // namespace

QString BenchDatabasePath()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("quintara-bench"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("keldemo.mdb"));
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "building the benchmark database in %s ...\n", qPrintable(path));
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    QString error;
    if (!CreateDatabase(partial, DatabaseKey(), QStringLiteral("admin"), &error)) {
        std::fprintf(stderr, "cannot create: %s\n", qPrintable(error));
        return QString();
    }
    DbConnection c;
    c.open(partial, DatabaseKey());
    c.exec(QString::fromUtf8(kFill));
    c.close();
    QFile::rename(partial, path);
    return path;
}
