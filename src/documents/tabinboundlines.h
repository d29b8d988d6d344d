#pragma once

#include "documents/linequerypage.h"
#include "shell/page.h"

class Query;
class TDemoDM;

// The inbound line query "入库明细查询", twin of the sales line query: stored inbound lines
// (DBGridEh1 over its own list, qrkmxcx) with their totals in sb2r.
class TTabInboundLines : public Page {
    Q_OBJECT
public:
    explicit TTabInboundLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm) override;
    // A run starts over the last 30 days with no other filter; showing the page queries.
    void startUp() override;
    void shown() override;
    void dataChanged(DataChanges what) override;

    LineQueryControls query;

public slots:
    // The document of the current line into the inbound page, for changes.
    void BitBtn118Click();
    void BitBtn120Click();
    // The removal of today's imported inbound records.
    void BitBtn130Click();
    void BitBtn128Click();
    // The query. A date that is not a date is refused, database errors are shown.
    void BitBtn117Click();
    // Reprint of the document of the current line, always as an inbound document.
    void BitBtn119Click();
    void btnfh2rClick();

private:
    Query *m_list = nullptr;
};
