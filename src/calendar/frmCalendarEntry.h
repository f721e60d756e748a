#pragma once

#include "othercalendars/CalDavDiscovery.h"
#include "othercalendars/OtherCalendarList.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class OtherCalendars;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// Adds calendars by their address, or changes one. "Find" asks what the
// address is: a file or a feed becomes one calendar; on a CalDAV server the
// collections found are listed to tick. A user name and password are asked
// for only when the server wants them, and go to the secret store.
class frmCalendarEntry : public QDialog
{
    Q_OBJECT
public:
    // Adding.
    frmCalendarEntry(OtherCalendars& calendars, QWidget* parent = nullptr);
    // Changing calendar `index`.
    frmCalendarEntry(OtherCalendars& calendars, int index, QWidget* parent = nullptr);

    // What "OK" gives: one entry per calendar to add (one when changing).
    QVector<OtherCalendarEntry> chosen() const;
    // The password typed, for the entries' server; empty when none was asked.
    QString user() const;
    QString password() const;

    QLineEdit* txtAddress = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblSecretStore = nullptr;
    QListWidget* lstCollections = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdColor = nullptr;
    QCheckBox* chkReminders = nullptr;
    QSpinBox* spnRefresh = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

private:
    void build(bool adding);
    void cmdFind_Click();
    void cmdBrowse_Click();
    void cmdColor_Click();
    void found(const AddressProbeResult& result);
    void showPasswordFields(bool shown);
    void updateOk();
    void say(const QString& text);

    OtherCalendars& m_calendars;
    int m_index = -1;
    OtherCalendarEntry m_entry;
    AddressProbeResult m_found;
    bool m_haveFound = false;
    bool m_passwordAsked = false;
    QColor m_color;
    QPointer<CalDavDiscovery> m_discovery;
    QLabel* m_userLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLabel* m_collectionsLabel = nullptr;
};
