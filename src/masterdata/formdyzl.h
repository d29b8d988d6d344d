#pragma once

#include "masterdata/excelimport.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class Query;
class QPushButton;
class XlsSheet;

// "导入资料信息": goods batches with their opening stock, and customers or suppliers, read from
// workbooks laid out as the samples in the folder "导入模板" beside the program, which the two
// links open. Each import asks first, lets the operator pick the workbook and replaces what its
// rows describe, all of it or (on a database error) nothing; the progress bar shows while an
// import runs and follows its rows.
class TFormdyzl : public QDialog {
    Q_OBJECT
public:
    explicit TFormdyzl(QWidget *owner = nullptr);

    QPushButton *spSkinButton1; // 导入商品信息
    QPushButton *spSkinButton2; // 导入客户信息
    QPushButton *spSkinButton5; // 返回
    QLabel *Label1; // 导入商品信息格式
    QLabel *Label2; // 客户信息导入格式
    QLabel *Label5;
    QLabel *Label6;
    QProgressBar *pg1;

public slots:
    void spSkinButton1Click();
    void spSkinButton2Click();
    void Label1Click();
    void Label2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Asks, picks and reads the workbook and runs the import over its sheet with the progress
    // bar. False (after telling the operator why, unless it was his choice) when nothing was
    // imported: no file, a file that is no workbook, a sheet not in the template's layout, a
    // database error.
    bool importWorkbook(const QString &question, const std::function<ImportOutcome(const XlsSheet &)> &import,
                        ImportOutcome *outcome);
    // After an import: the grid query listed again, and what was imported and skipped.
    void finishImport(Query *list, const QString &sql, const ImportOutcome &outcome);
};
