#pragma once

#include <QString>

#include <functional>

class QWidget;

// Outcome of reading or writing a data file. A failure carries a message for
// the user; the tables in memory are kept as they were.
struct FileResult
{
    bool ok = true;
    QString message;

    static FileResult success() { return {}; }
    static FileResult failure(QString text) { return {false, std::move(text)}; }
};

// Tells the user about a failed load or save in a message box; does nothing on success.
void ReportFileResult(QWidget* parent, const FileResult& result);
// The same message in a window that does not wait for the user, shown once
// the event loop runs; for start-up, which must go on meanwhile.
void ShowFileResultLater(const FileResult& result);
// The start-up message about a damaged data file, offering the choice:
// "Keep What Was Read" calls startFresh (and tells its failure), "Leave File
// Alone" only closes the message.
void ShowDamagedFileLater(const FileResult& result, std::function<FileResult()> startFresh);
