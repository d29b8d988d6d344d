#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

// The calendar dialog behind every ">>>" button of a date edit. It always opens on today (the
// edit's own text is not passed in) and closes with ModalResult::Ok when a day was chosen
// (OK, Enter, a double-click on a day) or ModalResult::Cancel (close button, Esc).
class TBrDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TBrDateForm(QWidget *owner = nullptr);

    QDate GetPickedDate() const;

    QCalendarWidget *Calendar;
    QLabel *nf, *yf, *rq;
    QToolButton *prioryear, *nextyear, *PrevMonthBtn, *NextMonthBtn;
    QPushButton *OKBtn, *cancelBtn;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showDateNumbers();
    void moveTo(const QDate &date);
};
