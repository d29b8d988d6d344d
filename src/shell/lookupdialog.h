#pragma once

#include "platform/widgets/gridcolumn.h"

#include <QDialog>
#include <functional>

class DataSource;
class DbGrid;
class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Query;

// What the five lookup dialogs share. A dialog shows a query of the data module that its
// caller has already opened and searched; the operator moves the current row (the grid has the
// focus at once), may search again with Edit1 and the search button, and closes the dialog:
//  - the choose button, Enter or a double-click on a non-empty list: ModalResult::Yes (6);
//  - the cancel button: ModalResult::No (7);
//  - the title-bar button: ModalResult::Cancel (2), which callers treat like No.
// The caller then reads the fields of the query's current row. Enter in Edit1 and Esc do
// nothing: neither button is the dialog's default or cancel button.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    Query *query() const { return m_query; }

    QGroupBox *GroupBox1;
    QLineEdit *Edit1;
    QPushButton *searchButton; // "查询"
    QPushButton *BitBtn1;      // choose
    QPushButton *BitBtn2;      // cancel
    DbGrid *DBGrid1;

public slots:
    void reject() override;

protected:
    struct Texts {
        QString objectName;
        QString caption;
        QString prompt;           // the label before Edit1
        QString searchButtonName; // "BitBtn3", or "spSkinButton1" in the summary-text dialog
        QString chooseText;       // "确定" or "选择"
        QString cancelText;       // "取消" or "返回"
        bool keyboardHint = true;    // the hint about the arrow keys and Enter
        bool centred = true;         // over the owner, else where it first opens
        bool titleBarButtons = true; // else a plain frame without a close button
    };
    LookupDialog(QWidget *owner, Query *query, DataSource *source, const Texts &texts);

    // A shown column of the list; an empty field numbers the rows ("序号").
    static GridColumn LookupColumn(const QString &field, const QString &title, int width)
    {
        GridColumn c;
        c.field = field;
        c.title = title;
        c.width = width;
        return c;
    }

    // The dialog's own search with the text of Edit1; runs on the search button.
    virtual void search() = 0;

    // Every change of Edit1 presses the search button.
    void searchWhileTyping();
    // The customer and goods lists: the wheel over the focused grid moves the current row by
    // one instead of scrolling.
    void wheelMovesRow();
    // The header's rows, top to bottom (the sort options go below the buttons), and its row of
    // prompt, Edit1 and buttons, where addButton puts a further button (delete).
    QBoxLayout *headerRow() const { return m_headerRow; }
    QBoxLayout *buttonRow() const { return m_buttonRow; }
    QPushButton *addButton(const QString &name, const QString &text);
    // Database errors of a search or a delete are shown; the dialog stays open.
    void guarded(const std::function<void()> &work);
    // Runs the query's statement again, so a deleted row leaves the list.
    void reopenQuery();

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseIfRows();

    Query *m_query;
    QBoxLayout *m_headerRow;
    QBoxLayout *m_buttonRow;
    bool m_centred;
};
