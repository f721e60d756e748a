#pragma once

#include "ICalImport.h"

#include <QDialog>
#include <functional>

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
    // With `offerCalendar`, the window also offers to show the file as one
    // of the other calendars, kept live, instead of importing it.
    frmICalImport(const QString& fileName, const ICalScan& scan, QWidget* parent = nullptr, bool offerCalendar = false);
    // exec()'s answer for "Show as another calendar".
    static constexpr int ShowAsCalendar = 2;

    // The yearly events, and the one-off events when the box is ticked.
    QVector<EventRecord> chosen() const;

    QLabel* lblFound = nullptr;
    QCheckBox* chkOneOff = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdShowAsCalendar = nullptr;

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
// A file handed to the program (its command line, the file manager): the
// same summary and import, or, when chosen, `showAsCalendar(path)`.
void OpenICalendarFileCommand(AppState& state, const QString& path, QWidget* parent,
                              const std::function<void(const QString& path)>& showAsCalendar);
