#pragma once

#include "documents/linequerypage.h"
#include "shell/page.h"

class Query;
class TDemoDM;

// The sales line query "销售单明细查询": stored sales lines by filters (DBGrid2 over its own list, qdjcx)
// with their totals in sb2.
class TTabSalesLines : public Page {
    Q_OBJECT
public:
    explicit TTabSalesLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts over the last 30 days with no other filter; showing the page queries.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;
    QList<DbGrid *> wheelGrids() const override;

    LineQueryControls query;

public slots:
    // The document of the current line into the sales page, for changes.
    void BitBtn15Click();
    void BitBtn17Click();
    // The removal of today's imported sales records.
    void BitBtn131Click();
    void BitBtn127Click();
    // A click on a line remembers its id, so showing the page again finds it.
    void DBGrid2CellClick();
    // The query. A date that is not a date is refused, database errors are shown.
    void BitBtn14Click();
    // Reprint of the document of the current line, with the kind of that document.
    void BitBtn16Click();
    void btnfh2Click();

private:
    Query *m_list = nullptr;
};
