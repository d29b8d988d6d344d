#pragma once

#include "platform/report/reportpage.h"
#include "platform/report/reporttemplate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ReportDataSet;

// The report component: holds one template and the data sets it may read, prepares the pages
// and shows them in the preview, prints them through the print dialog or opens the designer.
// Previews, prints and designs go through ReportSeam, so tests see them without a window.
class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(const QString &name, QObject *parent = nullptr);

    // Data sets the templates may name (by object name, letter case ignored).
    void addDataSet(ReportDataSet *dataSet);
    const QList<ReportDataSet *> &dataSets() const { return m_dataSets; }

    // Loads a template file; a name without an extension gets ".rmf". True when the file
    // exists and was read; otherwise the report keeps the template (and file name) it held and
    // `error` tells why, in the operator's words.
    bool loadFromFile(const QString &fileName, QString *error = nullptr);
    // The same for a print, preview or design about to start: a missing file shows
    // "报表模板没有找到！", an unreadable one a message naming the file and the reason, and the
    // caller stops before it changes anything.
    bool loadForUse(const QString &fileName);
    // Writes the template; the file becomes the report's file. A file of that name is kept
    // first as its backup (ReportBackupFileName). False when either cannot be written.
    bool saveToFile(const QString &fileName);
    // The file the template was last loaded from or saved to ("" for a report never loaded).
    QString fileName() const { return m_fileName; }
    const ReportTemplate &reportTemplate() const { return m_template; }
    void setReportTemplate(const ReportTemplate &report);

    // A display format that template objects name (their format "price" prints by the pattern
    // set here for "price"); an empty pattern removes it.
    void setFormat(const QString &name, const QString &pattern);
    const QHash<QString, QString> &formats() const { return m_formats; }

    // The preview offers export of the pages to an Excel workbook as well as to pictures.
    void setOffersWorkbook(bool offers) { m_offersWorkbook = offers; }

    // Builds the pages from the data sets (each opened again). Throws DbError.
    void prepare();
    bool isPrepared() const { return m_prepared; }
    const QList<PreparedPage> &pages() const { return m_pages; }
    // The text of every prepared page, its lines in reading order.
    QStringList pageTexts() const;

    // The modal preview; it prepares the pages itself when they are not prepared yet, and lets
    // them go when it closes (a batch of vouchers takes hundreds of megabytes; the next print
    // prepares its own). Throws DbError from that preparation.
    void preview();
    // The print dialog; on OK the pages (prepared first when needed) are printed. The pages are
    // let go afterwards, as by the preview. False when the dialog was cancelled. Throws DbError
    // from the preparation.
    bool print();
    // Lets the prepared pages go, their memory back to the system.
    void releasePages();
    // The designer on the held template; its save writes the report's file.
    void design();

private:
    void ensurePrepared();

    QList<ReportDataSet *> m_dataSets;
    QHash<QString, QString> m_formats;
    ReportTemplate m_template;
    QString m_fileName;
    QList<PreparedPage> m_pages;
    bool m_prepared = false;
    bool m_offersWorkbook = false;
};

// The template file name with ".rmf" added when it has no extension.
QString ReportFileName(const QString &fileName);
// The backup a save keeps of the template it replaces: "sdg.rmf" → "sdg.bak" in the same folder.
QString ReportBackupFileName(const QString &fileName);
