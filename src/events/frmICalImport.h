#pragma once

#include "ICalImport.h"

#include <QDialog>

class AppState;
class QCheckBox;
class QLabel;
class QPushButton;

// Shows what an iCalendar file holds before anything is written; "Import"
// accepts with the items chosen.
class frmICalImport : public QDialog
{
    Q_OBJECT
public:
    frmICalImport(const QString& fileName, const ICalScan& scan, QWidget* parent = nullptr);

    // The yearly events, and the one-off events when the box is ticked.
    QVector<EventRecord> chosen() const;

    QLabel* lblFound = nullptr;
    QCheckBox* chkOneOff = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void updateImportButton();

    ICalScan m_scan;
};

// Scans the file on a worker thread; a progress window with "Cancel" comes up
// when it takes a while. A cancelled scan comes back marked so, and empty.
ICalScan ScanICalendarWithProgress(const QString& path, QWidget* parent);

// The two menu commands: file dialog, then export, or summary, import and
// the outcome. Both are modal; the caller raises ModalOpen around them.
void ExportICalendarCommand(AppState& state, QWidget* parent);
void ImportICalendarCommand(AppState& state, QWidget* parent);
