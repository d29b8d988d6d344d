#pragma once

#include <QString>

// A large database for benchmarks: 100,000 goods batches with their stock rows and 1,000,000
// stored document lines in 100,000 documents with their headers. Built once into a cache
// folder and reused by later runs (delete the file to build it again).
QString BenchDatabasePath();
