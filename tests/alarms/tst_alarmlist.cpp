/*
 * Drives the alarm list dialog and the alarm editor with simulated clicks and keys, then checks
 * the alarm table, the list's lines and the data file on disk. The tests share one application
 * state, which is emptied before each of them. Since slot 0 of the table is unused, list row n
 * shows table slot n + 1, and an index has to be read with that in mind. A modal dialog blocks the
 * click or call that opens it, so its handler is registered with whenModal first and runs while
 * the dialog is open; the results are compared once it has closed.
 */
#include "AlarmTestUtil.h"

#include "alarms/AlarmFile.h"
#include "alarms/AlarmText.h"
#include "alarms/frmAlarmSet.h"
#include "alarms/frmCalAlarms.h"
#include "alarms/AlarmCheck.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "common/ListLines.h"
#include "common/ModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

// Lets a whole record travel in a QVariant, which QTest needs for the AlarmRecord column of
// listLine_data.
Q_DECLARE_METATYPE(AlarmRecord)

namespace {

// QTest's own double click does not reach item views here: press, release,
// then the double-click event itself.
void doubleClick(QWidget* w, QPoint pos)
{
    // Sends both the press and the release of the first click.
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    // The position is given twice, in the widget's own coordinates and in screen coordinates. The
    // event can live on the stack because sendEvent delivers it before returning and does not take
    // ownership.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    // Ends the second click, so that the view is not left with a button it believes is still held
    // down.
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}

// Makes the row current and selected in one step and drops any earlier selection. The tests use it
// because Change and Delete are enabled by the selection.
void selectRow(QListWidget* list, int row)
{
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

} // namespace

// QTest runs each private slot as a test, once per row where a function of the same name ending in
// _data supplies rows. The helpers above the slots are plain private methods, so QTest does not
// run them.
class tst_AlarmList : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so whatever one test leaves in the state is there for the
    // next until reset clears it.
    AlarmFixture m_fixture;
    // Has to stay below m_fixture: members are initialised in the order they are declared, and
    // this reference binds to a part of the fixture.
    AppState& m_state = m_fixture.state;

    // An alarm of the table rings and the user clicks "&Disable Alarm" in its window.
    void disableInAlarmWindow(int slot)
    {
        // The window has no parent and plays no sound. The guarded pointer becomes null should the
        // window be destroyed.
        QPointer<frmTavCalAlarm> ringing = m_fixture.silentWindow();
        // Takes a table slot, not a list row: slot 2 is the alarm in row 1.
        ringing->FireAlarm(qint16(slot), DailyAlarmKind);
        QTest::mouseClick(ringing->cmdDisable, Qt::LeftButton);
    }

    // Fills slots 1 to 3, which makes the table four entries long. Each alarm has its own hour, 5
    // plus its slot number, so a test that reads 7 in the editor knows that slot 2 was opened.
    void threeAlarms()
    {
        m_state.Alarms.append(makeAlarm(6, 0, {1}, -1, QStringLiteral("one"), QStringLiteral("1.wav")));
        m_state.Alarms.append(makeAlarm(7, 0, {2}, -1, QStringLiteral("two"), QStringLiteral("2.wav")));
        m_state.Alarms.append(makeAlarm(8, 0, {3}, -1, QStringLiteral("three"), QStringLiteral("3.wav")));
    }

private slots:
    // QTest calls this before every test function and again before every data row, so rows that
    // append an alarm find it in slot 1 each time.
    void init() { m_fixture.reset(); }

    // The rows cover the optional parts of a line one by one: days, message, the missing-sound
    // note and the disabled note.
    void listLine_data()
    {
        QTest::addColumn<AlarmRecord>("alarm");
        QTest::addColumn<QString>("line");

        const QString wav = QStringLiteral("C:\\Sounds\\alarm.wav");
        QTest::newRow("workdays with sound")
            << makeAlarm(7, 30, {1, 2, 3, 4, 5}, -1, QStringLiteral("Wake up"), wav) << "07:30 AM on M Tu W Th F Wake up";
        QTest::newRow("no sound, disabled")
            << makeAlarm(7, 30, {1, 2, 3, 4, 5}, 0, QStringLiteral("Wake up")) << "07:30 AM on M Tu W Th F Wake up (No Sound) (Disabled)";
        // A default record has no days, no message and no sound, and it is disabled. The
        // separators of the empty parts remain, hence the two blanks after "on".
        QTest::newRow("new alarm saved unchanged") << AlarmRecord{} << "12:00 AM on  (No Sound) (Disabled)";
        // The carriage return and the line feed each turn into a blank, so two blanks stand
        // between the parts.
        QTest::newRow("two-line message")
            << makeAlarm(14, 5, {0, 6}, -1, QStringLiteral("Line1\r\nLine2"), wav) << "02:05 PM on Su Sa Line1  Line2";
        // A break at the end leaves no trailing blanks.
        QTest::newRow("message ending in a line break")
            << makeAlarm(14, 5, {0}, -1, QStringLiteral("Line1\r\n"), wav) << "02:05 PM on Su Line1";
        // The empty message still keeps its separator, which gives two blanks before the note.
        QTest::newRow("enabled, no sound, no message")
            << makeAlarm(12, 0, {3}) << "12:00 PM on W  (No Sound)";
        // The other enabled rows hold -1. This one shows that a different nonzero value counts as
        // enabled too.
        QTest::newRow("Enabled 1 is listed as enabled") << makeAlarm(9, 0, {4}, 1, QStringLiteral("x"), wav)
                                                         << "09:00 AM on Th x";
    }

    // Checks the text twice: straight from the formatter with explicit US English formats, then as
    // the list window shows it.
    void listLine()
    {
        QFETCH(AlarmRecord, alarm);
        QFETCH(QString, line);
        QCOMPARE(AlarmText::listLine(alarm, LocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates))), line);

        // The window is built after the alarm is in the table and takes no formats as an argument,
        // so this half also depends on the process-wide formats being US English.
        m_state.Alarms.append(alarm);
        frmCalAlarms list(m_state);
        QCOMPARE(lines(list.lstAlarms), QStringList{line});
    }

    // Fixes how the list looks when opened: nothing selected, so there is nothing to change or
    // delete, and Close is the default button.
    void listWindowDesign()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        QCOMPARE(list.windowTitle(), QStringLiteral("Daily Alarm Setup"));
        QCOMPARE(list.lstAlarms->count(), 3);
        QVERIFY(list.lstAlarms->selectedItems().isEmpty());
        QVERIFY(!list.cmdChange->isEnabled());
        QVERIFY(!list.cmdDelete->isEnabled());
        QVERIFY(list.Command1->isDefault());
        QCOMPARE(list.Command1->text(), QStringLiteral("Close"));
        // Of the title bar buttons, the close box alone may be there.
        QVERIFY(!(list.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(list.windowFlags() & Qt::WindowCloseButtonHint);

        // The buttons have to follow the selection in both directions. Clearing the selection
        // leaves the row current, so a window that looked at the current row instead would fail
        // the last two checks.
        selectRow(list.lstAlarms, 1);
        QVERIFY(list.cmdChange->isEnabled());
        QVERIFY(list.cmdDelete->isEnabled());
        list.lstAlarms->clearSelection();
        QVERIFY(!list.cmdChange->isEnabled());
        QVERIFY(!list.cmdDelete->isEnabled());
    }

    // Cancelling a new alarm must leave the table, the list and the disk as they were before Add.
    void addThenCancelLeavesTable()
    {
        threeAlarms();
        const QVector<AlarmRecord> before = m_state.Alarms;
        frmCalAlarms list(m_state);
        const QStringList linesBefore = lines(list.lstAlarms);
        bool reached = false;
        int slotsWhileOpen = 0;
        // Runs inside the click on Add, while the editor is open, which is the one moment the
        // table's size during editing can be seen.
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            slotsWhileOpen = int(m_state.Alarms.size());
            editor->txtMessage->setPlainText(QStringLiteral("typed, then cancelled"));
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        }, &reached);
        QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        // Without this check the later comparisons with the old table would also pass if no editor
        // had opened at all.
        QVERIFY(reached);
        // The new alarm stays in the editor until it is saved.
        QCOMPARE(slotsWhileOpen, 4);
        QCOMPARE(m_state.Alarms, before);
        QCOMPARE(lines(list.lstAlarms), linesBefore);
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
    }

    // Saving a new alarm without touching a field stores a default record, which is disabled and
    // has no days.
    void addThenSaveAddsDisabledAlarm()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        // A row is selected beforehand so that the empty selection checked at the end proves that
        // adding cleared it.
        selectRow(list.lstAlarms, 0);
        whenModal<frmAlarmSet>([](frmAlarmSet* editor) { QTest::mouseClick(editor->cmdSave, Qt::LeftButton); });
        QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        // The unused slot, three alarms and the new one make five entries; the new alarm is in
        // slot 4 and so in list row 3.
        QCOMPARE(m_state.Alarms.size(), 5);
        QCOMPARE(m_state.Alarms.at(4), AlarmRecord{});
        QCOMPARE(list.lstAlarms->item(3)->text(), QStringLiteral("12:00 AM on  (No Sound) (Disabled)"));
        QVERIFY(list.lstAlarms->selectedItems().isEmpty());
        QVERIFY(!list.cmdChange->isEnabled());
        QVERIFY(!list.cmdDelete->isEnabled());
        // The editor's Save changes the table in memory; the file is not written at this point.
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
    }

    // The counts leave out the unused slot 0. With 99 alarms one more fits, with 100 none does,
    // and 101 makes sure the limit is not tested for equality alone.
    void addRefusedAtHundred_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("editorOpens");
        QTest::newRow("99 alarms") << 99 << true;
        QTest::newRow("100 alarms") << 100 << false;
        QTest::newRow("more loaded from the file") << 101 << false;
    }

    void addRefusedAtHundred()
    {
        QFETCH(int, count);
        QFETCH(bool, editorOpens);
        // The remainder keeps the hour between 0 and 23 for any count, since QTime accepts no
        // other.
        for (int i = 0; i < count; ++i)
            m_state.Alarms.append(makeAlarm(i % 24, 0, {1}));
        frmCalAlarms list(m_state);
        QString shownText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool editorSeen = false;
        // Takes any modal window, because the row decides whether the warning or the editor opens.
        // Both branches close what they find, otherwise the click on Add would not return.
        whenModal([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shownText = box->text();
                icon = box->icon();
                box->accept();
            } else if (auto* editor = qobject_cast<frmAlarmSet*>(modal)) {
                editorSeen = true;
                QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
            }
        });
        QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        QCOMPARE(editorSeen, editorOpens);
        if (editorOpens) {
            // For 99 alarms: the unused slot, the 99 and the saved new one make 101 entries.
            QCOMPARE(m_state.Alarms.size(), count + 2);
            QVERIFY(shownText.isEmpty());
        } else {
            // For 100 alarms the table stays at 101 entries, the unused slot included.
            QCOMPARE(m_state.Alarms.size(), count + 1);
            QCOMPARE(shownText, QStringLiteral("Sorry, but only 100 alarms are allowed."));
            QCOMPARE(icon, QMessageBox::Warning);
        }
    }

    // Opens the editor through the Change button and checks that it holds the selected alarm, that
    // Save writes back to the same slot, and that the list then has no selection.
    void editByButtonAndDoubleClick()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        selectRow(list.lstAlarms, 1);
        int editedSlotHour = -1;
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            editedSlotHour = editor->dtpTime->time().hour();
            editor->txtMessage->setPlainText(QStringLiteral("changed"));
            QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        });
        QTest::mouseClick(list.cmdChange, Qt::LeftButton);
        // Row 1 is slot 2, whose alarm is set for 7 o'clock.
        QCOMPARE(editedSlotHour, 7);
        QCOMPARE(m_state.Alarms.at(2).Message, QStringLiteral("changed"));
        QVERIFY(list.lstAlarms->selectedItems().isEmpty());
        QVERIFY(!list.cmdChange->isEnabled());

    }

    // Add, then an alarm window disables another alarm (and writes the file)
    // while the editor is open, then Cancel and the list's close box: the
    // blank new alarm reaches neither the file nor the table.
    void newAlarmNeverReachesTheFile()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            // Disabling slot 1 saves the whole table while the editor still holds the unsaved
            // alarm, so a blank entry kept in the table would land in the file here.
            disableInAlarmWindow(1);
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        });
        QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        // Acts as the close box, which writes nothing, so the file read below is the one the alarm
        // window wrote.
        list.close();
        QCOMPARE(m_state.Alarms.size(), 4);
        // The second state has its own clock and settings file and shares just the data folder, so
        // whatever it holds after loading came from the alarm file.
        ManualClock clock;
        SettingsStore settings(m_fixture.home.path() + QStringLiteral("/reload.ini"));
        AppState reloaded(clock, settings);
        reloaded.DataFolder = m_state.DataFolder;
        QVERIFY(LoadAlarms(reloaded).ok);
        // Compares whole tables, slot 0 included, so an extra blank alarm would show up as a
        // different size.
        QCOMPARE(reloaded.Alarms, m_state.Alarms);
        // The cast is needed because QCOMPARE wants both sides to be of the same type.
        QCOMPARE(reloaded.Alarms.at(1).Enabled, qint16(0));
    }

    // An alarm window disables the alarm being edited: the list behind shows
    // it, and the editor's Save keeps it off.
    void disabledWhileEditedStaysOff()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        selectRow(list.lstAlarms, 1);
        QString lineMeanwhile;
        bool editorFollowed = false;
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            // Slot 2 is the alarm in row 1, the one open in the editor.
            disableInAlarmWindow(2);
            // Read while the editor is still open; after Save the list could have been refreshed
            // for another reason.
            lineMeanwhile = list.lstAlarms->item(1)->text();
            // Index 0 is the disabled choice and index 1 the enabled one.
            editorFollowed = editor->optEnabled[0]->isChecked();
            // Changing another field shows that Save does store the user's edit and still keeps
            // the alarm off.
            editor->txtMessage->setPlainText(QStringLiteral("edited"));
            QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        });
        QTest::mouseClick(list.cmdChange, Qt::LeftButton);
        QVERIFY2(lineMeanwhile.endsWith(QLatin1String("(Disabled)")), qPrintable(lineMeanwhile));
        QVERIFY(editorFollowed);
        QCOMPARE(m_state.Alarms.at(2).Message, QStringLiteral("edited"));
        QCOMPARE(m_state.Alarms.at(2).Enabled, qint16(0));
    }

    // The user who switches it on again in the editor afterwards means it.
    void switchedOnAgainByTheUserStaysOn()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        selectRow(list.lstAlarms, 1);
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            // Switches the alarm off first, so that the click below is a real change made by the
            // user after the editor has followed.
            disableInAlarmWindow(2);
            // On the round mark: a radio button takes clicks on its mark and caption only.
            QRadioButton* on = editor->optEnabled[1];
            QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
            QVERIFY(on->isChecked());
            QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        });
        QTest::mouseClick(list.cmdChange, Qt::LeftButton);
        // Switched on is stored as -1, not as 1.
        QCOMPARE(m_state.Alarms.at(2).Enabled, qint16(-1));
    }

    // A double click on a row opens that row's alarm, here row 2 with slot 3 and its hour of 8.
    void editByDoubleClick()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int editedSlotHour = -1;
        selectRow(list.lstAlarms, 2);
        // The rectangle is in the coordinates of the viewport, which is why the events go there
        // and not to the list widget. The list has to be on screen first for the rectangle to be
        // laid out.
        const QRect rect = list.lstAlarms->visualItemRect(list.lstAlarms->item(2));
        whenModal<frmAlarmSet>([&](frmAlarmSet* editor) {
            editedSlotHour = editor->dtpTime->time().hour();
            QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        });
        doubleClick(list.lstAlarms->viewport(), rect.center());
        QCOMPARE(editedSlotHour, 8);
        QCOMPARE(m_state.Alarms.size(), 4); // Cancel on an existing alarm removes nothing
    }

    // Deleting at the start has to move later alarms down, deleting at the end has none to move.
    void deleteShiftsLaterAlarms_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first of three") << 0 << QStringList{"two", "three"};
        QTest::newRow("last of three") << 2 << QStringList{"one", "two"};
    }

    void deleteShiftsLaterAlarms()
    {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        threeAlarms();
        // A copy of the table taken before the deletion, to compare whole records with afterwards.
        const QVector<AlarmRecord> before = m_state.Alarms;
        frmCalAlarms list(m_state);
        selectRow(list.lstAlarms, row);
        QTest::mouseClick(list.cmdDelete, Qt::LeftButton);
        QStringList messages;
        // Starts at 1 because slot 0 holds no alarm. For row 0 the loop finds "two" in slot 1 and
        // "three" in slot 2.
        for (int i = 1; i < m_state.Alarms.size(); ++i)
            messages.append(m_state.Alarms.at(i).Message);
        QCOMPARE(messages, left);
        // The alarms kept are whole, not just their messages.
        for (int i = 1; i < m_state.Alarms.size(); ++i)
            QVERIFY(before.contains(m_state.Alarms.at(i)));
        QCOMPARE(list.lstAlarms->count(), 2);
        QVERIFY(!list.cmdDelete->isEnabled());
        // Deleting changes the table in memory and leaves the disk alone.
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
    }

    void closeWritesEvenUnchanged_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Close button") << false;
        QTest::newRow("Esc") << true;
    }

    // The Close button and Esc both save, even if nothing was edited. The fixture has removed the
    // file beforehand, so its presence proves the write.
    void closeWritesEvenUnchanged()
    {
        QFETCH(bool, byEscape);
        m_state.Alarms.append(makeAlarm(7, 30, {1, 2, 3, 4, 5}, -1, QStringLiteral("Wake up")));
        frmCalAlarms list(m_state);
        // The list itself is the modal window here, so its handler is registered before exec
        // blocks.
        whenModal<frmCalAlarms>([byEscape](frmCalAlarms* dialog) {
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        });
        list.exec();
        QVERIFY(list.isHidden());
        // Checked ahead of the content, so a wrong length is reported as such.
        QCOMPARE(QFile(m_state.alarmsPath()).size(), 35);
        QFile f(m_state.alarmsPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the file byte for byte, which pins its layout: a change to how records are
        // written fails here even if reading were changed to match.
        QCOMPARE(f.readAll(), QByteArray::fromHex("ffff000000000000d43f0000ffffffffffffffffffff000007"
                                                  "0057616b652075700000"));
    }

    // The counterpart of the test above: the close box leaves the file unwritten, although an
    // alarm was deleted, and the deletion stays in effect in memory.
    void closeBoxDoesNotWrite()
    {
        threeAlarms();
        frmCalAlarms list(m_state);
        whenModal<frmCalAlarms>([](frmCalAlarms* dialog) {
            selectRow(dialog->lstAlarms, 0);
            QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton);
            dialog->close(); // the close box
        });
        list.exec();
        QVERIFY(list.isHidden());
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
        // The alarm check already sees the change.
        QCOMPARE(m_state.Alarms.size(), 3);
        // Slot 1 was deleted, so the alarm from slot 2 has moved into it.
        QCOMPARE(m_state.Alarms.at(1).Message, QStringLiteral("two"));
    }

    // Looks at an editor that was never given an alarm through SetAlarm, so the fields show their
    // design values and not those of the blank record in the table.
    void editorDesign()
    {
        m_state.Alarms.append(AlarmRecord{});
        frmAlarmSet editor(m_state);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Daily Alarm Properties"));
        // The editor has no close box, so the user leaves it by its buttons or keys.
        QVERIFY(!(editor.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(editor.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(editor.fraEnabled->title(), QStringLiteral("&Alarm Status"));
        QCOMPARE(editor.Frame1->title(), QStringLiteral("&Time"));
        QCOMPARE(editor.fraDOW->title(), QStringLiteral("Days Of The Week"));
        QCOMPARE(editor.Frame4->title(), QStringLiteral("&Message"));
        QCOMPARE(editor.Frame5->title(), QStringLiteral("Alarm S&ound"));
        QCOMPARE(editor.cmdSoundBrowse->text(), QStringLiteral("&Browse..."));
        QCOMPARE(editor.cmdSoundPlay->text(), QStringLiteral("&Play"));
        QCOMPARE(editor.cmdSave->text(), QStringLiteral("Sa&ve"));
        QCOMPARE(editor.cmdCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(editor.dtpTime->displayFormat(), QStringLiteral("h:mm AP"));
        const QStringList days{"S&unday", "Mo&nday", "Tu&esday", "&Wednesday", "T&hursday", "&Friday", "&Saturday"};
        for (int d = 0; d < 7; ++d) {
            QCOMPARE(editor.chkWeekDay[d]->text(), days.at(d));
            // All seven boxes are ticked although the record in the table has no day set.
            QVERIFY(editor.chkWeekDay[d]->isChecked()); // design state
        }
        QVERIFY(editor.optEnabled[0]->isChecked());
        // Two columns: Sunday to Wednesday left, Thursday to Saturday right.
        editor.adjustSize();
        editor.show();
        // Positions are compared below, and they are reliable once the window is laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (int d = 1; d < 4; ++d) {
            QCOMPARE(editor.chkWeekDay[d]->x(), editor.chkWeekDay[0]->x());
            QVERIFY(editor.chkWeekDay[d]->y() > editor.chkWeekDay[d - 1]->y());
        }
        // Each box of the right column sits level with the one four days earlier: Thursday by
        // Sunday, Friday by Monday, Saturday by Tuesday. Wednesday has no neighbour.
        for (int d = 4; d < 7; ++d) {
            QVERIFY(editor.chkWeekDay[d]->x() > editor.chkWeekDay[0]->x());
            QCOMPARE(editor.chkWeekDay[d]->y(), editor.chkWeekDay[d - 4]->y());
        }
    }

    // The desktop's week and clock: the boxes and the lines begin the week
    // where the locale does; what is stored keeps Sunday first.
    void weekAndClockFollowTheFormats_data()
    {
        QTest::addColumn<QString>("locale");
        // An index with Sunday as 0, the same numbering the records use.
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::newRow("en_US") << "en_US" << 0 << "h:mm AP" << "7:30 PM" << "07:30 PM on Su M Sa x";
        QTest::newRow("C") << "C" << 0 << "h:mm AP" << "7:30 PM" << "07:30 PM on Su M Sa x";
        // The same three days, Saturday, Sunday and Monday, now start from Monday, so Sunday moves
        // to the end.
        QTest::newRow("de_DE") << "de_DE" << 1 << "HH:mm" << "19:30" << "19:30 on M Sa Su x";
        QTest::newRow("en_GB") << "en_GB" << 1 << "HH:mm" << "19:30" << "19:30 on M Sa Su x";
        // Pairs a 24-hour clock with a week that begins on Sunday, so neither setting can be
        // derived from the other.
        QTest::newRow("ja_JP") << "ja_JP" << 0 << "H:mm" << "19:30" << "19:30 on Su M Sa x";
    }

    void weekAndClockFollowTheFormats()
    {
        QFETCH(QString, locale);
        QFETCH(int, firstDay);
        QFETCH(QString, timeFormat);
        QFETCH(QString, field);
        QFETCH(QString, line);
        const LocaleFormats before = LocaleFormats::current();
        // A failing QCOMPARE returns from the function at once. The guard restores the
        // process-wide formats on that path too, so later tests do not run in this row's locale.
        const auto restore = qScopeGuard([&] { LocaleFormats::setCurrent(before); });
        // Set before the windows are built, since they are not handed any formats.
        LocaleFormats::setCurrent(LocaleFormats(QLocale(locale)));

        // The days are given out of order on purpose: the record stores them by index, and the
        // line sorts them by the locale's week. The sound path keeps the missing-sound note out of
        // the line.
        const AlarmRecord alarm = makeAlarm(19, 30, {6, 0, 1}, -1, QStringLiteral("x"), QStringLiteral("/a.wav"));
        m_state.Alarms.append(alarm);
        frmCalAlarms list(m_state);
        QCOMPARE(lines(list.lstAlarms), QStringList{line});

        frmAlarmSet editor(m_state);
        QCOMPARE(editor.dtpTime->displayFormat(), timeFormat);
        editor.dtpTime->setTime(QTime(19, 30));
        QCOMPARE(editor.dtpTime->text(), field);
        editor.adjustSize();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Turns a position in the displayed week into the stored weekday. With firstDay 1,
        // position 0 is index 1, Monday, and position 6 is (1 + 6) % 7 = 0, Sunday.
        const auto box = [&](int at) { return editor.chkWeekDay[(firstDay + at) % 7]; };
        for (int at = 1; at < 4; ++at) {
            QCOMPARE(box(at)->x(), box(0)->x());
            QVERIFY(box(at)->y() > box(at - 1)->y());
        }
        // Positions 4 to 6 form the right column, level with positions 0 to 2.
        for (int at = 4; at < 7; ++at) {
            QVERIFY(box(at)->x() > box(0)->x());
            QCOMPARE(box(at)->y(), box(at - 4)->y());
        }
        // Tab goes through the week in the order it is read.
        box(0)->setFocus();
        for (int at = 1; at < 7; ++at) {
            // The key goes to whichever widget has the focus, which moves on with each round; the
            // comparison then confirms where it landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box(at));
        }
    }

    // The alarm window's lines and its "Due at" line in the formats'
    // clock and week; the day a late alarm was due in the locale's date.
    void windowLinesFollowTheFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("alarmLine");
        QTest::addColumn<QString>("eventLine");
        QTest::addColumn<QString>("lateToday");
        QTest::addColumn<QString>("lateYesterday");
        QTest::newRow("en_US") << "en_US" << "07:05 PM on Su M Sa" << "07:05 PM(No Sound)"
                               << "Due at 07:05 PM, 25 minutes late" << "Due at 07:05 PM on 1/5/25, 1 day late";
        QTest::newRow("C") << "C" << "07:05 PM on Su M Sa" << "07:05 PM(No Sound)"
                           << "Due at 07:05 PM, 25 minutes late" << "Due at 07:05 PM on 5 Jan 2025, 1 day late";
        QTest::newRow("de_DE") << "de_DE" << "19:05 on M Sa Su" << "19:05(No Sound)"
                               << "Due at 19:05, 25 minutes late" << "Due at 19:05 on 05.01.25, 1 day late";
        QTest::newRow("ja_JP") << "ja_JP" << "19:05 on Su M Sa" << "19:05(No Sound)"
                               << "Due at 19:05, 25 minutes late" << "Due at 19:05 on 2025/01/05, 1 day late";
    }

    // Calls the text functions directly with their formats, so nothing process-wide is changed and
    // no window is needed.
    void windowLinesFollowTheFormats()
    {
        QFETCH(QString, locale);
        QFETCH(QString, alarmLine);
        QFETCH(QString, eventLine);
        QFETCH(QString, lateToday);
        QFETCH(QString, lateYesterday);
        // The braces matter: with round brackets this would declare a function taking a QLocale
        // named locale.
        const LocaleFormats f{QLocale(locale)};
        const AlarmRecord alarm = makeAlarm(19, 5, {6, 0, 1}, -1, QStringLiteral("x"), QStringLiteral("/a.wav"));
        // The record has a message, yet the expected line holds just the time and the days.
        QCOMPARE(AlarmText::alarmInfoLine(alarm, f), alarmLine);
        // The event has no sound file, so the note follows the time directly.
        EventRecord event;
        event.EventTime = DayCount::fromTime(QTime(19, 5));
        QCOMPARE(AlarmText::eventInfoLine(event, f), eventLine);
        const QDate today(2025, 1, 6);
        // The due day equals today, so the line carries no date.
        QCOMPARE(AlarmText::lateLine(today, QTime(19, 5), 25, today, f), lateToday);
        // 1440 minutes are exactly one day, so the delay is given in days, and the earlier due day
        // adds its date.
        QCOMPARE(AlarmText::lateLine(today.addDays(-1), QTime(19, 5), 1440, today, f), lateYesterday);
    }

    // Follows one alarm from the table into the editor's fields and, after some edits, back into
    // its slot.
    void setAlarmLoadsAndSaveStores()
    {
        AlarmRecord alarm = makeAlarm(19, 45, {0, 3}, -1, QStringLiteral("Line1\r\nLine2"), QStringLiteral("/x/a.wav"));
        m_state.Alarms.append(alarm);
        frmAlarmSet editor(m_state);
        bool loaded = false;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            // Gathered into one flag and checked after the dialog has closed, because a failed
            // check inside the handler would leave just the handler. The text field gives its line
            // breaks as a plain line feed, hence the different message text.
            loaded = e->optEnabled[1]->isChecked() && e->dtpTime->time() == QTime(19, 45)
                && e->txtMessage->toPlainText() == QStringLiteral("Line1\nLine2")
                && e->txtSound->text() == QStringLiteral("/x/a.wav") && e->chkWeekDay[0]->isChecked()
                && !e->chkWeekDay[1]->isChecked() && e->chkWeekDay[3]->isChecked() && e->cmdSoundPlay->isEnabled();
            e->chkWeekDay[6]->setChecked(true);
            e->optEnabled[0]->setChecked(true);
            e->dtpTime->setTime(QTime(6, 5));
            // Alt+V is the shortcut in the button's caption, so this saves without the mouse.
            QTest::keyClick(e, Qt::Key_V, Qt::AltModifier); // "Sa&ve"
        });
        // Blocks until the editor is closed, by which time the handler has run and the slot is
        // stored.
        editor.SetAlarm(1);
        QVERIFY(loaded);
        const AlarmRecord& saved = m_state.Alarms.at(1);
        QCOMPARE(saved.Enabled, qint16(0));
        QCOMPARE(DayCount::timeOf(saved.TimeOfDay), QTime(6, 5));
        // The field works with line feeds, but the stored message has its carriage return again.
        QCOMPARE(saved.Message, QStringLiteral("Line1\r\nLine2")); // stored unchanged
        QCOMPARE(saved.SoundFile, QStringLiteral("/x/a.wav"));
        // Sunday and Wednesday come from the loaded alarm, Saturday from the box ticked in the
        // editor.
        const std::array<qint16, 7> days{-1, 0, 0, -1, 0, 0, -1};
        QCOMPARE(saved.WeekDays, days);
    }

    void enterSaves_data()
    {
        // Holds the object name of the widget that gets the focus, which is what findChild looks
        // for.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("saves");
        QTest::newRow("time") << "dtpTime" << true;
        QTest::newRow("weekday box") << "chkWeekDay2" << true;
        QTest::newRow("sound file") << "txtSound" << true;
        // Enter in the message starts a new line of it.
        QTest::newRow("message") << "txtMessage" << false;
    }

    // Save is the editor's default button: Enter saves, wherever the
    // keyboard is, but in the message.
    void enterSaves()
    {
        QFETCH(QString, focus);
        QFETCH(bool, saves);
        m_state.Alarms.append(makeAlarm(7, 30, {1}, 0, QStringLiteral("old"), QString()));
        frmAlarmSet editor(m_state);
        QVERIFY(editor.cmdSave->isDefault());
        bool closedByEnter = false;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            QWidget* w = e->findChild<QWidget*>(focus);
            QVERIFY(w);
            // Serves as the marker: 8:15 in the table afterwards means the editor saved, 7:30
            // means it did not.
            e->dtpTime->setTime(QTime(8, 15));
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            // Read right after the key, before the fallback below closes an editor that stayed
            // open.
            closedByEnter = !e->isVisible();
            // In the message field Enter saves nothing, so the editor needs Esc to close and let
            // SetAlarm return.
            if (!closedByEnter)
                QTest::keyClick(e, Qt::Key_Escape);
        });
        editor.SetAlarm(1);
        QCOMPARE(closedByEnter, saves);
        QCOMPARE(DayCount::timeOf(m_state.Alarms.at(1).TimeOfDay), saves ? QTime(8, 15) : QTime(7, 30));
    }

    void escapeAndDesktopCloseActAsCancel_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("closed by the desktop") << false;
    }

    // Both ways out discard the typed text and drop the new alarm.
    void escapeAndDesktopCloseActAsCancel()
    {
        QFETCH(bool, byEscape);
        threeAlarms();
        frmAlarmSet editor(m_state);
        whenModal<frmAlarmSet>([byEscape](frmAlarmSet* e) {
            e->txtMessage->setPlainText(QStringLiteral("never saved"));
            if (byEscape)
                QTest::keyClick(e, Qt::Key_Escape);
            else
                e->close();
        });
        // Slot 4 is one past the last alarm of the table, and the second argument marks it as new.
        editor.SetAlarm(4, true);
        QCOMPARE(m_state.Alarms.size(), 4);
        QCOMPARE(m_state.Alarms.at(3).Message, QStringLiteral("three"));
    }

    // The ending of the text decides, whatever the case of its letters: ".WAV" alone is enough,
    // while "alarmwav" lacks the dot.
    void playEnabledOnlyForWave_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Windows path, mixed case") << "C:\\Sounds\\alarm.Wav" << true;
        QTest::newRow("mp3") << "C:\\Sounds\\alarm.mp3" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("just .WAV") << ".WAV" << true;
        QTest::newRow("wav without dot") << "alarmwav" << false;
        QTest::newRow("Linux path") << "/home/u/ring.wav" << true;
    }

    void playEnabledOnlyForWave()
    {
        QFETCH(QString, sound);
        QFETCH(bool, enabled);
        m_state.Alarms.append(makeAlarm(7, 0, {1}, -1, QString(), sound));
        frmAlarmSet editor(m_state);
        // Starts as the opposite of what is expected, so the test fails if the handler never runs.
        bool atOpen = !enabled;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            atOpen = e->cmdSoundPlay->isEnabled();
            // Typing runs the same rule.
            e->txtSound->clear();
            // Types one character at a time, so the button has to keep up with each change and end
            // in the right state.
            QTest::keyClicks(e->txtSound, sound);
            QCOMPARE(e->cmdSoundPlay->isEnabled(), enabled);
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        });
        editor.SetAlarm(1);
        QCOMPARE(atOpen, enabled);
    }

    void browse()
    {
        m_state.Alarms.append(makeAlarm(7, 0, {1}, -1, QString(), QStringLiteral("/old/start.wav")));
        frmAlarmSet editor(m_state);
        QStringList startFiles;
        // The answers for two clicks on Browse: the empty string stands for a cancelled choice,
        // then comes a chosen file.
        QStringList answers{QString(), QStringLiteral("/new/chosen.wav")};
        // Replaces the file dialog, so no second modal window opens, and records the path each
        // choice starts from.
        editor.setFileChooser([&](QWidget*, const QString& start) {
            startFiles.append(start);
            return answers.takeFirst();
        });
        QString afterCancel, afterChoice;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            QTest::mouseClick(e->cmdSoundBrowse, Qt::LeftButton);
            afterCancel = e->txtSound->text();
            QTest::mouseClick(e->cmdSoundBrowse, Qt::LeftButton);
            afterChoice = e->txtSound->text();
            QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        });
        editor.SetAlarm(1);
        // The second choice starts from the old path again because cancelling the first left the
        // field alone.
        QCOMPARE(startFiles, (QStringList{"/old/start.wav", "/old/start.wav"}));
        QCOMPARE(afterCancel, QStringLiteral("/old/start.wav"));
        QCOMPARE(afterChoice, QStringLiteral("/new/chosen.wav"));
        QCOMPARE(m_state.Alarms.at(1).SoundFile, QStringLiteral("/new/chosen.wav"));
    }

    void playShowsBusyPointer()
    {
        m_state.Alarms.append(makeAlarm(7, 0, {1}, -1, QString(), QStringLiteral("/s/ring.wav")));
        frmAlarmSet editor(m_state);
        QString playedPath;
        // Both cursor variables start with the shape that is not expected, so each check fails
        // unless the code sets it.
        Qt::CursorShape during = Qt::ArrowCursor;
        bool waitSet = false;
        // Stands in for the playback and looks at the editor at the moment the sound would start:
        // the pointer must be busy and the player already set to wait.
        editor.setSoundPlayer([&](WavePlayer& player, const QString& path) {
            playedPath = path;
            waitSet = player.Wait();
            during = editor.cursor().shape();
        });
        Qt::CursorShape after = Qt::BusyCursor;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            QTest::keyClick(e, Qt::Key_P, Qt::AltModifier);
            // Allows up to two seconds for the sound to start, as it need not have begun when the
            // key click returns.
            if (!QTest::qWaitFor([&] { return !playedPath.isEmpty(); }, 2000))
                qWarning("the sound did not start");
            // Taken after the player function has returned, when the pointer must be back to
            // normal.
            after = e->cursor().shape();
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        });
        editor.SetAlarm(1);
        QCOMPARE(playedPath, QStringLiteral("/s/ring.wav"));
        QVERIFY(waitSet);
        QCOMPARE(during, Qt::BusyCursor);
        QCOMPARE(after, Qt::ArrowCursor);
    }

    // Save refuses a message that is too long: it warns, keeps the editor open with the text, and
    // leaves the stored alarm unchanged.
    void overLongMessageRefused()
    {
        m_state.Alarms.append(makeAlarm(7, 0, {1}, -1, QStringLiteral("short")));
        frmAlarmSet editor(m_state);
        QString warning;
        bool stillOpen = false;
        whenModal<frmAlarmSet>([&](frmAlarmSet* e) {
            // 30000 characters of three bytes each in UTF-8: 90000 bytes.
            e->txtMessage->setPlainText(QString(30000, QChar(0x20AC)));
            // Registered inside the outer handler and before the click on Save, because the
            // warning blocks that click until it is accepted.
            whenModal<QMessageBox>([&](QMessageBox* box) {
                warning = box->text();
                box->accept();
            });
            QTest::mouseClick(e->cmdSave, Qt::LeftButton);
            // Read before Cancel, which closes the editor in any case.
            stillOpen = e->isVisible();
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        });
        editor.SetAlarm(1);
        QVERIFY2(warning.contains(QStringLiteral("too long")), qPrintable(warning));
        QVERIFY(stillOpen);
        QCOMPARE(m_state.Alarms.at(1).Message, QStringLiteral("short"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_AlarmList)
#include "tst_alarmlist.moc"
