#pragma once

#include "documents/entrypage.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "support/entrydocuments.h"
#include "support/entrytesting.h"

#include <QPushButton>

// An entry page as its own window over the test database, with messages recorded. The page's
// own fixture starts it as the program does.
template <class Page>
class EntryPageFixture {
public:
    EntryPageFixture()
    {
        MessageSeam::StartRecording();
        tab = new Page;
        tab->bindDataSources(DemoDM);
    }
    ~EntryPageFixture()
    {
        delete tab;
        MessageSeam::StopRecording();
    }
    EntryPageFixture(const EntryPageFixture &) = delete;
    EntryPageFixture &operator=(const EntryPageFixture &) = delete;
    Page *operator->() const { return tab; }

    void typeLine(const TestBatch &b, const QString &price, const QString &quantity) const
    {
        TypeLine(tab->line, b, price, quantity);
    }

    // A line typed and confirmed ("输入完一行确定").
    void confirm(const TestBatch &b, const QString &price, const QString &quantity) const
    {
        typeLine(b, price, quantity);
        tab->line.confirm->click();
    }

    // What the line-entry row shows, field by field.
    QString lineShown() const { return LineShown(tab->line); }

    Page *tab;
};
