#pragma once

#include "store/documentstore.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The two small dialogs that remove, in one step, the stored documents of one kind imported
// today, with their stock effect: "入库单导入管理" (TFormdrjh) and "销售单导入管理" (TFormdrsp).
class TodaysImportDialog : public QDialog {
    Q_OBJECT
public:
    QLabel *Label2; // the import layout: opens the folder "导入模板" beside the program
    QPushButton *BitBtn2; // 删除今天导入的...数据
    QPushButton *BitBtn3; // 返回
    QProgressBar *pg1;

public slots:
    // Asks first; then removes the lines and headers, reports "删除成功！" and closes. A refused
    // removal changes nothing, is reported and leaves the dialog open.
    void BitBtn2Click();
    void Label2Click();

protected:
    TodaysImportDialog(QWidget *owner, DocumentKind kind, const QString &name, const QString &caption);
    void showEvent(QShowEvent *event) override;

private:
    DocumentKind m_kind;
};

class TFormdrjh : public TodaysImportDialog {
    Q_OBJECT
public:
    explicit TFormdrjh(QWidget *owner = nullptr);
};

class TFormdrsp : public TodaysImportDialog {
    Q_OBJECT
public:
    explicit TFormdrsp(QWidget *owner = nullptr);
};

// Shows the removal dialog of the kind modally, owned by owner, and frees it.
void ShowTodaysImportDialog(DocumentKind kind, QWidget *owner);
