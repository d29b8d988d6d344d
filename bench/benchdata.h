#pragma once

#include <QString>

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

// A round's working copy: `copy` replaced by a fresh copy of `source`. False when there is no
// source (an empty name) or it cannot be copied.
bool FreshCopyOf(const QString &source, const QString &copy);
