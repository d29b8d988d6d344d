#pragma once

#include <QString>

class FolderLock;

// The program is single-user: its documents share one scratch table and their numbers come
// from the highest stored one, so a second copy on the same database would overwrite the
// first one's work. One copy holds the database folder, and the database file through any link
// to it from another folder, for the whole run.
extern const QString kDatabaseInUse;

// Takes the folder of the database for this run. When another copy holds it, tells the
// operator (and the console) and returns false: the caller ends without touching anything.
bool ClaimDatabaseFolder(FolderLock &lock);

// After the database file was replaced (a restore renames a new file over it), the lock moves
// to the new file: the old one's lock went with the old file.
void ReclaimDatabaseFile();
