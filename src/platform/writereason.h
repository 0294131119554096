#pragma once

#include <QString>
#include <chrono>

// Why a write failed, as the error box's second line tells the user.

// The system's answer (an errno value) in Russian; one without words of its
// own is a general Russian line with its number.
QString SystemWriteReason(int errorNumber);

// Reasons of the store's own, where the system would have let the write
// through but the user's file would not have stayed what it was.
QString UnreadableFileReason();
QString NotARegularFileReason();
QString OtherOwnerReason();
QString OwnerNotKeptReason();
QString HardLinksReason();
QString LockTimeoutReason(std::chrono::milliseconds waited);
// The lock that keeps copies of the program from saving at once is taken on
// the file's folder, which needs the right to read it.
QString FolderUnreadableReason();
// Every name the new file could have for its rename, the first of them
// firstName, is taken by a folder.
QString TemporaryNamesTakenReason(const QString& firstName);
// A write in place failed for reason, and the old bytes could not be put back.
QString PartlyWrittenReason(const QString& reason);
