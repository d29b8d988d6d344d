#pragma once

#include "shell/page.h"
#include "store/moneykind.h"

#include <QDate>
#include <QString>

#include <optional>

class DbGrid;
class PageControl;
class PanelStatusBar;
class PickerButton;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The object names and texts that tell the receivables page from the payables page.
struct PartyBalancesNames {
    MoneyKind kind;
    QString page, pages;
    // The sub-page of outstanding amounts per party.
    QString owedPage, owedCaption, owedName, owedNameLabel, count, owedExport, owedGrid, owedPartyTitle,
        owedAmountTitle, owedBar, owedBarCaption;
    // The sub-page of money records per party.
    QString recordsPage, recordsCaption, recordsName, recordsNameLabel, from, fromLabel, fromPicker, to, toPicker,
        byDate, byParty, query, recordsExport, recordsGrid, documentTitle, amountTitle, dateTitle, recordsBar,
        recordsBarCaption;
};

// The receivables page "应收款查询" and its twin, the payables page "应付款查询": outstanding
// amounts of the stored documents per party (over qzqk) and the money records per party (over
// qhkmx). Both pages are created hidden and nothing shows them. The two differ only in names,
// texts and the kind of money; this class is both, the two below give it their names.
class TTabPartyBalances : public Page {
    Q_OBJECT
public:
    TTabPartyBalances(const PartyBalancesNames &names, QWidget *parent);
    void bindDataSources(TDemoDM *dm) override;
    // Showing the page closes both lists: they are filled on request only.
    void shown() override;
    // In sight, the lists made are made again by their filters, on their rows, when documents
    // or money changed.
    void dataChanged(DataChanges what) override;

    // The controls, named by PartyBalancesNames (PageControl1 / pgg5, Edit58 / Edit62, ...).
    PageControl *pages;
    QWidget *owedPage;
    QLineEdit *owedName;
    QPushButton *count, *owedExport;
    DbGrid *owedGrid;
    PanelStatusBar *owedBar;
    QWidget *recordsPage;
    QLineEdit *recordsName, *from, *to;
    PickerButton *fromPicker, *toPicker;
    QRadioButton *byDate, *byParty;
    QPushButton *query, *recordsExport;
    DbGrid *recordsGrid;
    PanelStatusBar *recordsBar;

protected:
    // Outstanding amounts of the kind's documents per party, and their total.
    void countOutstanding();
    void exportOutstanding();
    // Money records per party in a date range, and their total.
    void listRecords();
    void exportRecords();

private:
    // The filters the money records were last listed with.
    struct RecordsFilter {
        QString pattern;
        std::optional<QDate> from, to;
        bool byDate, byParty;
    };
    std::optional<RecordsFilter> readRecordsFilter();
    void listOutstanding(const QString &pattern);
    void listRecords(const RecordsFilter &filter);

    MoneyKind m_kind;
    std::optional<QString> m_owedListed;
    std::optional<RecordsFilter> m_recordsListed;
    QString m_fromLabel;
};

class TTabReceivables : public TTabPartyBalances {
    Q_OBJECT
public:
    explicit TTabReceivables(QWidget *parent = nullptr);
    QList<DbGrid *> wheelGrids() const override;

public slots:
    // Outstanding amounts of the outbound documents per customer, and their total.
    void BitBtn55Click() { countOutstanding(); }
    void BitBtn56Click() { exportOutstanding(); }
    // Receipts per customer in a date range, and their total.
    void BitBtn52Click() { listRecords(); }
    void BitBtn53Click() { exportRecords(); }
};

class TTabPayables : public TTabPartyBalances {
    Q_OBJECT
public:
    explicit TTabPayables(QWidget *parent = nullptr);


public slots:
    // Outstanding amounts of the inbound documents per supplier, and their total.
    void BitBtn58Click() { countOutstanding(); }
    void BitBtn59Click() { exportOutstanding(); }
    // Payments per supplier in a date range, and their total.
    void BitBtn60Click() { listRecords(); }
    void BitBtn61Click() { exportRecords(); }
};
