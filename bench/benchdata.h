#pragma once

#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A large database for benchmarks, shaped like a busy year of a wholesaler:
//   - 100,000 goods batches (x_spmcb "药品0".."药品4999", mnemonics "yp…", barcodes "69…")
//     with their stock rows;
//   - 1,000,000 stored lines over 2024 in 100,000 ten-line documents with their headers,
//     dated evenly through the year; every 5th document is a purchase (入库单, suppliers
//     "供应商0".."供应商49"), the rest are sales (出库单); every 20th document belongs to the
//     busy customer BenchBusyCustomer() (50,000 of its lines), the others spread over
//     customers "客户1".."客户799";
//   - 800 customers and 50 suppliers in x_khmcb;
//   - about 20,000 money records: a receipt every 15th day per customer, daily for the busy one.
// Built once into a cache folder and reused by later runs (delete the file to build it again).
QString BenchDatabasePath();

// The customer with every 20th document of the year.
QString BenchBusyCustomer();

// The memory the process holds now, and the most it held since the last ResetPeakResident()
// (or its start), in megabytes (VmRSS and VmHWM of /proc/self/status).
double ResidentMegabytes();
double PeakResidentMegabytes();
void ResetPeakResident();

// Steps a statement straight on the engine with its parameters (?1, ?2, ...) bound as text,
// reading every column of at most maxRows rows (every row when negative); returns the rows read.
int StepRaw(sqlite3 *db, const char *sql, const std::vector<QString> &texts = {}, int maxRows = -1);

// Runs statements without rows straight on the engine; a failure is written to stderr.
void RawExec(sqlite3 *db, const char *sql);
// A round's working copy: `copy` replaced by a fresh copy of `source`. False when there is no
// source (an empty name) or it cannot be copied.
bool FreshCopyOf(const QString &source, const QString &copy);

// A statement of the raw side prepared once, its parameters bound by position and stepped again.
class RawStatement {
public:
    RawStatement(sqlite3 *db, const char *sql);
    ~RawStatement();
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;
    sqlite3_stmt *handle() const { return m_stmt; }

    RawStatement &text(int i, const QString &value);
    RawStatement &real(int i, double value);
    RawStatement &integer(int i, long long value);
    // The column of a row of another statement, bound as it was read.
    RawStatement &column(int i, sqlite3_stmt *from, int column);
    bool step();
    // Steps to the end, reading every column, and is ready to run again.
    int run();
    void reset();

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
