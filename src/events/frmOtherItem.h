#pragma once

#include "events/OtherItemText.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The whole of one other calendar's item, to read: it can be changed only
// where it lives.
class frmOtherItem : public QDialog
{
    Q_OBJECT
public:
    frmOtherItem(const OtherOccurrence& item, const QDate& day, QWidget* parent = nullptr);

    QLabel* lblSummary = nullptr;
    QLabel* lblCalendar = nullptr;
    QLabel* lblWhen = nullptr;
    QLabel* lblLocation = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPushButton* cmdClose = nullptr;
};
