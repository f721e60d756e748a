// The events window and the event editor, driven as a user would.
#include "common/ListLines.h"
#include "common/ModalDialog.h"
#include "common/TestEvents.h"
#include "common/TestHome.h"
#include "common/TestOccurrences.h"
#include "events/EventFile.h"
#include "events/frmEventSet.h"
#include "events/frmEvents.h"
#include "events/frmOtherItem.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <unistd.h>

// Drives the events list window, the event editor and the read-only view of other calendars' items
// through their real widgets, then checks the widgets, the event table in AppState and the saved
// file. QTest runs init() and cleanup() around each data row, so a test begins with a table that
// holds just slot 0 and fills it through store(). A click that opens a modal window does not
// return until that window closes, so the action for the window is handed to whenModal() before
// the click. Results are often copied to locals inside the action and compared once the click has
// returned.
class TestFrmEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyDayShowsNothing();
    void linesSortedByTime_data();
    void linesSortedByTime();
    void sameMinuteOrderedBySlotText();
    void eventOfAnotherYearIsListed();
    void dateControlMovesToAnotherDay();
    void addSaveWritesAtOnce();
    void cancelAfterAddLeavesEventsAsTheyWere_data();
    void cancelAfterAddLeavesEventsAsTheyWere();
    void otherSaveWhileAddingDoesNotWriteTheDraft();
    void dateChangedInEditorMovesTheEvent();
    void deleteNoKeepsEventsAndClearsSelection();
    void deleteYesRemovesTheEvent();
    void failedDeleteKeepsTheEvent();
    void failedSaveKeepsEditorOpenAndTableUnchanged();
    void editorShowsTheEvent();
    void playFollowsTheSoundBox_data();
    void playFollowsTheSoundBox();
    void playRunsTheSequenceWithBusyPointer();
    void browseSetsOrKeepsTheSoundBox();
    void tooLongTextIsRefused_data();
    void tooLongTextIsRefused();
    void showEventsForRaisesModalGuard();
    void saveElsewhereRefreshesTheList();
    void addRefusedWhenTheTableIsFull();
    void longLineKeepsItsAlarmMarkInView_data();
    void longLineKeepsItsAlarmMarkInView();
    void otherItemLine_data();
    void otherItemLine();
    void otherItemsListedUnderOwnEventsReadOnly();

private:
    // Puts the events in the slots after those already in the table and saves; right after init()
    // the first one gets slot 1.
    void store(const QVector<EventRecord>& events);
    // Reads the file afresh on each call, so two results taken around an action show whether that
    // action changed the bytes on disk.
    QByteArray fileBytes() const { QFile f(m_state->eventsPath()); f.open(QIODevice::ReadOnly); return f.readAll(); }

    // Members are destroyed from the last to the first, so the state goes before the settings and
    // the clock it was built from. Keep this order when adding members.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppState> m_state;
};

// Runs once, before the first init(). The home folder is set up first because init() derives the
// settings path and the data folder from it. The locale is fixed because the expected strings hold
// English month and day names and AM/PM times. The application name is what the delete question is
// expected to show as its title.
void TestFrmEvents::initTestCase()
{
    m_home = std::make_unique<TestHome>();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::setApplicationName(QStringLiteral("TavrinCal"));
}

// Builds a new clock, settings store and state for each test and data row. The clock stands at
// Wednesday, December 16, 2026, 10:00, which the test of ShowEventsFor() relies on through
// today().
void TestFrmEvents::init()
{
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    m_settings = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.ini"));
    m_state = std::make_unique<AppState>(*m_clock, *m_settings);
    m_state->DataFolder = m_home->dataHome() + QStringLiteral("/events");
    QDir().mkpath(m_state->DataFolder);
    // The data folder is shared by the whole run, so the file of the previous test has to go. The
    // load below must then report success without a file, and it leaves the table with slot 0
    // alone.
    QFile::remove(m_state->eventsPath());
    m_state->allocateEventDays();
    QVERIFY(LoadEventFile(*m_state).ok);
}

// Drops the state while its clock and settings still exist; the next init() replaces those two
// before it builds a new state.
void TestFrmEvents::cleanup()
{
    m_state.reset();
}

// Events and DeleteMarks run in parallel, one mark for each slot, and an empty mark stands for an
// event that is kept. The day index is not touched here: the tests find it filled after
// SaveEventFile() has run. A test that wants saving to fail must block the file after calling
// this.
void TestFrmEvents::store(const QVector<EventRecord>& events)
{
    for (const EventRecord& e : events) {
        m_state->Events.append(e);
        m_state->DeleteMarks.append(QString());
    }
    QVERIFY(SaveEventFile(*m_state).ok);
}

// The event on the day before makes the table non-empty, so an empty list shows that the window
// picks by day. With nothing listed there is nothing to edit or delete, but adding stays possible.
void TestFrmEvents::emptyDayShowsNothing()
{
    store({makeEvent(QDate(2026, 3, 9), QTime(9, 0), QStringLiteral("Other day"))});
    frmEvents w(*m_state);
    const QDate day(2026, 3, 10);
    w.LoadEvents(day);
    QCOMPARE(w.lstEvents->count(), 0);
    QVERIFY(w.DayEventIDs.isEmpty());
    QVERIFY(!w.cmdChange->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
    QVERIFY(w.cmdAdd->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Events for Tuesday, March 10, 2026"));
    // The key is month * 100 + day: March 10 gives 3 * 100 + 10 = 310. The year plays no part in
    // it.
    QCOMPARE(w.DayKey, qint16(310));
    QCOMPARE(w.dtpDate->date(), day);
    QCOMPARE(w.dtpDate->displayFormat(), QStringLiteral("MMMM d"));
}

void TestFrmEvents::linesSortedByTime_data()
{
    QTest::addColumn<QVector<EventRecord>>("events");
    QTest::addColumn<QStringList>("expected");
    const QDate d(2026, 5, 4);
    // Sorting the finished lines as text would put "02:00 PM" before "09:15 AM", so this row
    // passes only if the time of day decides the order.
    QTest::newRow("14:00 and 09:15")
        << QVector<EventRecord>{makeEvent(d, QTime(14, 0), QStringLiteral("Late")),
                                makeEvent(d, QTime(9, 15), QStringLiteral("Early"))}
        << QStringList{QStringLiteral("09:15 AM Early"), QStringLiteral("02:00 PM Late")};
    // The carriage return and the line feed each become a space, hence the two spaces between
    // "Buy" and "milk".
    QTest::newRow("two lines, alarm")
        << QVector<EventRecord>{makeEvent(d, QTime(8, 0), QStringLiteral("Buy\r\nmilk"), -1)}
        << QStringList{QStringLiteral("08:00 AM Buy  milk (Alarm)")};
    // Noon is stored first and must still come second. The event on May 5 has the earliest hour
    // after midnight and must not appear at all.
    QTest::newRow("midnight and noon")
        << QVector<EventRecord>{makeEvent(d, QTime(12, 0), QStringLiteral("Noon")),
                                makeEvent(d, QTime(0, 0), QStringLiteral("Midnight")),
                                makeEvent(d.addDays(1), QTime(1, 0), QStringLiteral("Next day"))}
        << QStringList{QStringLiteral("12:00 AM Midnight"), QStringLiteral("12:00 PM Noon")};
    // The mark depends on the exact value -1, not on any non-zero value, so an event with
    // AlarmEnabled 1 is listed without it.
    QTest::newRow("only -1 is an alarm")
        << QVector<EventRecord>{[&] { auto e = makeEvent(d, QTime(7, 5), QStringLiteral("One")); e.AlarmEnabled = 1; return e; }()}
        << QStringList{QStringLiteral("07:05 AM One")};
}

void TestFrmEvents::linesSortedByTime()
{
    QFETCH(QVector<EventRecord>, events);
    QFETCH(QStringList, expected);
    store(events);
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 5, 4));
    QCOMPARE(lines(w.lstEvents), expected);
    // One slot number for each line; the loop below relies on this when it reads DayEventIDs by
    // row.
    QCOMPARE(w.DayEventIDs.size(), expected.size());
    // Line k is the event of slot DayEventIDs(k).
    for (int k = 0; k < expected.size(); ++k) {
        // DayEventIDs holds slot numbers as text, so the entry is converted before it can index
        // Events. Only the part of the description before the first carriage return is looked for,
        // since the list line has spaces in place of the line break: "Buy\r\nmilk" is searched as
        // "Buy".
        const EventRecord& r = m_state->Events.at(w.DayEventIDs.at(k).toInt());
        QVERIFY2(expected.at(k).contains(r.Description.section(QLatin1Char('\r'), 0, 0)), qPrintable(expected.at(k)));
    }
}

// Events at the same minute are ordered by their slot number compared as text. "12" sorts before
// "3" because '1' comes before '3', so slot 12 is listed above slot 3 although its number is
// higher.
void TestFrmEvents::sameMinuteOrderedBySlotText()
{
    // Twelve events are needed to reach a two-digit slot. The fillers lie on January 1 to 12, out
    // of the way of the day under test.
    QVector<EventRecord> events;
    for (int slot = 1; slot <= 12; ++slot)
        events.append(makeEvent(QDate(2026, 1, slot), QTime(9, 30), QStringLiteral("Filler %1").arg(slot)));
    // The vector counts from 0 and the slots from 1, so slot 3 is element 2 and slot 12 is element
    // 11.
    events[3 - 1] = makeEvent(QDate(2026, 7, 1), QTime(9, 30), QStringLiteral("Slot three"));
    events[12 - 1] = makeEvent(QDate(2026, 7, 1), QTime(9, 30), QStringLiteral("Slot twelve"));
    store(events);
    // July 1 has the index 7 * 100 + 1 = 701. The index lists the slots in ascending number, so
    // the reversed order expected below comes from the window and not from the index.
    QCOMPARE(m_state->EventDays.at(701), QStringLiteral("3|12"));
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 7, 1));
    QCOMPARE(w.DayEventIDs, (QStringList{QStringLiteral("12"), QStringLiteral("3")}));
    QCOMPARE(lines(w.lstEvents),
             (QStringList{QStringLiteral("09:30 AM Slot twelve"), QStringLiteral("09:30 AM Slot three")}));
}

// Days are matched by month and day alone, so an event stored for 2005 shows up on December 25,
// 2031. The title still names the year that was asked for.
void TestFrmEvents::eventOfAnotherYearIsListed()
{
    store({makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Party"), -1)});
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2031, 12, 25));
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("09:30 AM Party (Alarm)")});
    QCOMPARE(w.windowTitle(), QStringLiteral("Events for Thursday, December 25, 2031"));
}

// Setting the date control is enough to reload the list and the title; LoadEvents() is not called
// a second time here.
void TestFrmEvents::dateControlMovesToAnotherDay()
{
    store({makeEvent(QDate(2026, 2, 14), QTime(19, 0), QStringLiteral("Dinner"))});
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 2, 13));
    QCOMPARE(w.lstEvents->count(), 0);
    w.dtpDate->setDate(QDate(2026, 2, 14));
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("07:00 PM Dinner")});
    QCOMPARE(w.windowTitle(), QStringLiteral("Events for Saturday, February 14, 2026"));
}

// Adds an event through the editor and follows it to the list, the table and the file. The event
// gets slot 2, after slot 0 and the one stored here.
void TestFrmEvents::addSaveWritesAtOnce()
{
    store({makeEvent(QDate(2026, 4, 1), QTime(8, 0), QStringLiteral("Existing"))});
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 4, 1));
    bool editorSeen = false;
    // This has to come before the click on Add, which does not return while the editor is open. A
    // check that fails inside the action leaves only the action, so the flag tells the test that
    // the editor came up at all.
    whenModal<frmEventSet>([&](frmEventSet* e) {
        editorSeen = true;
        // A new event starts on the day shown, at 12:00 AM, alarm off, empty.
        QCOMPARE(e->windowTitle(), QStringLiteral("Event Properties"));
        QCOMPARE(e->dtpEDate->date(), QDate(2026, 4, 1));
        QCOMPARE(e->dtpETime->time(), QTime(0, 0));
        QVERIFY(e->optAlarm[0]->isChecked());
        QVERIFY(e->txtDesc->toPlainText().isEmpty());
        QVERIFY(e->NewEvent);
        e->dtpETime->setTime(QTime(14, 5));
        // The editor takes a plain line feed. The list shows two spaces for it and the file holds
        // CR LF, so the break has been converted by the time the event is stored.
        e->txtDesc->setPlainText(QStringLiteral("Call\nBob"));
        // The second option button means alarm on and is stored as -1; the first means off.
        e->optAlarm[1]->setChecked(true);
        e->txtASound->setText(QStringLiteral("/snd/ring.wav"));
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QVERIFY(editorSeen);
    QCOMPARE(lines(w.lstEvents),
             (QStringList{QStringLiteral("08:00 AM Existing"), QStringLiteral("02:05 PM Call  Bob (Alarm)")}));
    // Saved at once: a fresh load of the file holds it, with CR LF line breaks.
    AppState fresh(*m_clock, *m_settings);
    // A second state on the same folder sees just what reached the disk, so the checks below
    // cannot be met by values that exist in memory only. Its day index is allocated before the
    // load, as in init().
    fresh.DataFolder = m_state->DataFolder;
    fresh.allocateEventDays();
    QVERIFY(LoadEventFile(fresh).ok);
    QCOMPARE(fresh.Events.size(), 3);
    QCOMPARE(fresh.Events.at(2).Description, QStringLiteral("Call\r\nBob"));
    QCOMPARE(fresh.Events.at(2).AlarmEnabled, qint16(-1));
    QCOMPARE(fresh.Events.at(2).SoundFile, QStringLiteral("/snd/ring.wav"));
    QCOMPARE(DayCount::timeOf(fresh.Events.at(2).EventTime), QTime(14, 5));
    QCOMPARE(DayCount::dateOf(fresh.Events.at(2).EventDate), QDate(2026, 4, 1));
}

// Three ways to leave the editor without saving; each has to behave like Cancel.
void TestFrmEvents::cancelAfterAddLeavesEventsAsTheyWere_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << QStringLiteral("cancel");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("closed by the window manager") << QStringLiteral("close");
}

// Takes copies of the table, the marks, the day index and the file before the editor opens, and
// expects all four to be identical afterwards. A draft that was put into the table and only partly
// removed would show up in one of them.
void TestFrmEvents::cancelAfterAddLeavesEventsAsTheyWere()
{
    QFETCH(QString, how);
    store({makeEvent(QDate(2026, 4, 1), QTime(8, 0), QStringLiteral("A")),
           makeEvent(QDate(2026, 4, 2), QTime(9, 0), QStringLiteral("B"))});
    const auto events = m_state->Events;
    const auto marks = m_state->DeleteMarks;
    const auto days = m_state->EventDays;
    const QByteArray file = fileBytes();
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 4, 1));
    const QStringList before = lines(w.lstEvents);
    whenModal<frmEventSet>([&](frmEventSet* e) {
        e->txtDesc->setPlainText(QStringLiteral("Never saved"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(e, Qt::Key_Escape);
        else
            e->close();
    });
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    // Neither the editor nor a follow-up question may still be open after leaving, whichever way
    // was used.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_state->Events, events);
    QCOMPARE(m_state->DeleteMarks, marks);
    QCOMPARE(m_state->EventDays, days);
    QCOMPARE(fileBytes(), file);
    QCOMPARE(lines(w.lstEvents), before);
}

// Covers a save that happens elsewhere while a new event is being typed. The draft must live in
// the editor alone until Save is clicked, or the other save would write it to the file.
void TestFrmEvents::otherSaveWhileAddingDoesNotWriteTheDraft()
{
    store({makeEvent(QDate(2026, 4, 1), QTime(8, 0), QStringLiteral("A"), -1)});
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 4, 1));
    const QByteArray file = fileBytes();
    whenModal<frmEventSet>([&](frmEventSet* e) {
        e->txtDesc->setPlainText(QStringLiteral("Draft"));
        // An alarm window disables event 1's alarm and saves meanwhile.
        m_state->Events[1].AlarmEnabled = 0;
        QVERIFY(SaveEventFile(*m_state).ok);
        // Still slot 0 and event A: opening the editor for a new event has not reserved a slot.
        QCOMPARE(m_state->Events.size(), 2);
        // The sizes are compared and not the bytes, because the alarm of event 1 has just changed
        // from -1 to 0. A draft written by mistake would make the file longer.
        QCOMPARE(fileBytes().size(), file.size());
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QCOMPARE(m_state->Events.size(), 3);
    QCOMPARE(m_state->Events.at(2).Description, QStringLiteral("Draft"));
    // The draft kept the default time of midnight, so it sorts above the event at 8:00 although it
    // sits in the later slot.
    QCOMPARE(lines(w.lstEvents), (QStringList{QStringLiteral("12:00 AM Draft"), QStringLiteral("08:00 AM A")}));
}

// Editing an event opens it with its own values, and a new date moves it: it leaves the list of
// March 10 and appears on March 12.
void TestFrmEvents::dateChangedInEditorMovesTheEvent()
{
    store({makeEvent(QDate(2026, 3, 10), QTime(11, 0), QStringLiteral("Dentist")),
           makeEvent(QDate(2026, 3, 10), QTime(15, 0), QStringLiteral("Stays"))});
    frmEvents w(*m_state);
    w.show();
    w.LoadEvents(QDate(2026, 3, 10));
    QCOMPARE(w.lstEvents->count(), 2);
    whenModal<frmEventSet>([&](frmEventSet* e) {
        QVERIFY(!e->NewEvent);
        QCOMPARE(e->txtDesc->toPlainText(), QStringLiteral("Dentist"));
        e->dtpEDate->setDate(QDate(2026, 3, 12));
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
    });
    // Double click on the first line opens the editor, as "Edit" does.
    const QRect rect = w.lstEvents->visualItemRect(w.lstEvents->item(0));
    // The single click selects the line, which is what enables the Edit button. The double click
    // after it opens the editor and returns when the editor has closed, so the list can be
    // compared straight away.
    QTest::mouseClick(w.lstEvents->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(w.cmdChange->isEnabled());
    QTest::mouseDClick(w.lstEvents->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("03:00 PM Stays")});
    w.LoadEvents(QDate(2026, 3, 12));
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("11:00 AM Dentist")});
    // Slot 0 and two events, as before: the event was moved and no copy was left behind.
    QCOMPARE(m_state->Events.size(), 3);
}

// Answering No must leave the table alone, and it also clears the selection, which turns Edit and
// Delete off again.
void TestFrmEvents::deleteNoKeepsEventsAndClearsSelection()
{
    store({makeEvent(QDate(2026, 6, 1), QTime(8, 0), QStringLiteral("One")),
           makeEvent(QDate(2026, 6, 1), QTime(9, 0), QStringLiteral("Two"))});
    const auto events = m_state->Events;
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 6, 1));
    w.lstEvents->setCurrentRow(1);
    QVERIFY(w.cmdDelete->isEnabled());
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString title;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // The contents of the box are copied out and compared after it has closed. A failing
        // comparison therefore cannot stop the click on No, which ends the modal call.
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        title = box->windowTitle();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Are you sure?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(title, QStringLiteral("TavrinCal"));
    QCOMPARE(m_state->Events, events);
    QCOMPARE(w.lstEvents->count(), 2);
    QVERIFY(w.lstEvents->selectedItems().isEmpty());
    QVERIFY(!w.cmdChange->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
}

// Deleting closes the gap in the table, so the slots behind the deleted event move down by one.
// "One", "Other" and "Two" begin in slots 1, 2 and 3; once "One" is gone, "Other" is in slot 1 and
// "Two" in slot 2.
void TestFrmEvents::deleteYesRemovesTheEvent()
{
    store({makeEvent(QDate(2026, 6, 1), QTime(8, 0), QStringLiteral("One")),
           makeEvent(QDate(2026, 6, 2), QTime(8, 30), QStringLiteral("Other")),
           makeEvent(QDate(2026, 6, 1), QTime(9, 0), QStringLiteral("Two"))});
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 6, 1));
    w.lstEvents->setCurrentRow(0);
    whenModal<QMessageBox>([](QMessageBox* box) {
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("09:00 AM Two")});
    QCOMPARE(m_state->Events.size(), 3); // slot 0 and two events, compacted
    QCOMPARE(m_state->Events.at(1).Description, QStringLiteral("Other"));
    // The window must take up the new slot numbers as well. If it still held "3" for this line,
    // the next edit or delete would point past the end of the table.
    QCOMPARE(w.DayEventIDs, QStringList{QStringLiteral("2")});
}

// When the file cannot be written, a confirmed delete has to be undone completely: the mark, the
// list and the file are as before, and a message says so.
void TestFrmEvents::failedDeleteKeepsTheEvent()
{
    store({makeEvent(QDate(2026, 6, 1), QTime(8, 0), QStringLiteral("One")),
           makeEvent(QDate(2026, 6, 1), QTime(9, 0), QStringLiteral("Two"))});
    const QByteArray file = fileBytes();
    // Set after store(), whose own save has to succeed first.
    m_state->eventsFileBlocked = true;
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 6, 1));
    w.lstEvents->setCurrentRow(0);
    bool reported = false;
    QString told;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // The report is the second modal window, so its action is registered inside the first one,
        // before Yes is clicked. Because a flag is passed, a report that never comes is not a
        // failure in itself; the check of that flag after the click makes it one.
        whenModal<QMessageBox>([&](QMessageBox* report) {
            told = report->text();
            report->accept();
        }, &reported);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    QVERIFY(reported);
    // It says what is true: the event is still there.
    QVERIFY2(told.contains(QLatin1String("The event was not deleted.")), qPrintable(told));
    QVERIFY2(!told.contains(QLatin1String("kept")), qPrintable(told));
    QCOMPARE(fileBytes(), file);
    // An empty mark means that the event no longer counts as deleted, so a later save will not
    // drop it.
    QCOMPARE(m_state->DeleteMarks.at(1), QString());
    QCOMPARE(lines(w.lstEvents), (QStringList{QStringLiteral("08:00 AM One"), QStringLiteral("09:00 AM Two")}));
}

// After a failed save the editor stays open with the typed text, while the table keeps the old
// event. Only then does the test leave through Cancel, which has to discard the change.
void TestFrmEvents::failedSaveKeepsEditorOpenAndTableUnchanged()
{
    store({makeEvent(QDate(2026, 6, 1), QTime(8, 0), QStringLiteral("One"))});
    const auto events = m_state->Events;
    m_state->eventsFileBlocked = true;
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 6, 1));
    w.lstEvents->setCurrentRow(0);
    bool reported = false;
    bool stillOpen = false;
    QString told;
    whenModal<frmEventSet>([&](frmEventSet* e) {
        e->txtDesc->setPlainText(QStringLiteral("Changed"));
        whenModal<QMessageBox>([&](QMessageBox* report) {
            told = report->text();
            report->close();
        }, &reported);
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        // Read after the report has been closed and the click on Save has returned, so it tells
        // whether the editor survived the failed save.
        stillOpen = e->isVisible();
        // Compared while the editor is still open, to show that the failed save itself left the
        // table alone and not the Cancel that follows.
        QCOMPARE(m_state->Events, events);
        QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdChange, Qt::LeftButton);
    QVERIFY(reported);
    // Cancel drops the change, so the message must not promise to keep it.
    QVERIFY2(!told.contains(QLatin1String("until the program ends")), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("Cancel drops them")), qPrintable(told));
    QVERIFY(stillOpen);
    QCOMPARE(m_state->Events, events);
    QCOMPARE(lines(w.lstEvents), QStringList{QStringLiteral("08:00 AM One")});
}

// Opens the editor directly, without the list window, and checks how a stored event appears in its
// fields. The CR LF of the description comes back as a single line feed, and the upper-case
// extension still enables Play.
void TestFrmEvents::editorShowsTheEvent()
{
    EventRecord e = makeEvent(QDate(2005, 12, 25), QTime(21, 45), QStringLiteral("Line 1\r\nLine 2"), -1);
    e.SoundFile = QStringLiteral("/home/u/bell.WAV");
    store({e});
    frmEventSet editor(*m_state);
    bool checked = false;
    whenModal<frmEventSet>([&](frmEventSet* m) {
        // Makes sure that the modal window which came up is the editor created above, since the
        // checks below read that object and not the pointer passed in.
        QCOMPARE(m, &editor);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Event Properties"));
        QVERIFY(!(editor.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(editor.dtpEDate->displayFormat(), QStringLiteral("MMM d"));
        QCOMPARE(editor.dtpETime->displayFormat(), QStringLiteral("h:mm AP"));
        QCOMPARE(editor.dtpEDate->date(), QDate(2005, 12, 25));
        QCOMPARE(editor.dtpETime->time(), QTime(21, 45));
        QCOMPARE(editor.txtDesc->toPlainText(), QStringLiteral("Line 1\nLine 2"));
        QVERIFY(editor.optAlarm[1]->isChecked());
        QCOMPARE(editor.txtASound->text(), QStringLiteral("/home/u/bell.WAV"));
        QVERIFY(editor.cmdSoundPlay->isEnabled());
        // Set after the comparisons, so a check that fails earlier leaves it false.
        checked = true;
        QTest::mouseClick(editor.cmdCancel, Qt::LeftButton);
    });
    // Opens slot 1 as an existing event and returns when the editor has closed, so the action must
    // already be registered.
    editor.SetEvent(1, false);
    QVERIFY(checked);
    QCOMPARE(m_state->Events.size(), 2); // Cancel of an existing event removes nothing
}

// Play is available exactly when the text ends in ".wav" in any letter case. What comes before the
// extension does not matter, not even when there is nothing, and the file does not have to exist.
void TestFrmEvents::playFollowsTheSoundBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("wav") << QStringLiteral("c:\\sounds\\bell.wav") << true;
    QTest::newRow("mp3") << QStringLiteral("c:\\sounds\\bell.mp3") << false;
    QTest::newRow("upper case") << QStringLiteral("/snd/BELL.WAV") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only the end counts") << QStringLiteral("bell.wav.bak") << false;
    QTest::newRow("bare extension") << QStringLiteral(".Wav") << true;
}

void TestFrmEvents::playFollowsTheSoundBox()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    frmEventSet editor(*m_state);
    QVERIFY(!editor.cmdSoundPlay->isEnabled());
    // Passes through an enabled state and back to empty before typing. In the "empty" row no key
    // is sent, so that row checks that clearing the box turns Play off again.
    editor.txtASound->setText(QStringLiteral("x.wav"));
    editor.txtASound->clear();
    QTest::keyClicks(editor.txtASound, text);
    QCOMPARE(editor.cmdSoundPlay->isEnabled(), enabled);
}

// Watches the signals of the editor's player during one click on Play. The sound file is never
// created, and Open, Play and Close are still expected in that order, with the path passed to
// Open.
void TestFrmEvents::playRunsTheSequenceWithBusyPointer()
{
    frmEventSet editor(*m_state);
    const QString path = m_home->path() + QStringLiteral("/missing.wav");
    editor.txtASound->setText(path);
    // The spies and the connection below must exist before the click, because the whole sequence
    // has run by the time the click returns.
    QSignalSpy waits(&editor.player(), &WavePlayer::waitSet);
    QSignalSpy commands(&editor.player(), &WavePlayer::commandIssued);
    Qt::CursorShape during = Qt::ArrowCursor;
    // Samples the pointer at the moment of the Play command. The starting value is the arrow, so
    // if no override pointer is set during playback the comparison with the busy pointer fails.
    connect(&editor.player(), &WavePlayer::commandIssued, this, [&](const QString& command) {
        if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0 && QApplication::overrideCursor())
            during = QApplication::overrideCursor()->shape();
    });
    QTest::mouseClick(editor.cmdSoundPlay, Qt::LeftButton);
    QCOMPARE(waits.size(), 1);
    QCOMPARE(waits.at(0).at(0).toBool(), true);
    QStringList issued;
    for (const auto& c : commands)
        issued << c.at(0).toString();
    QCOMPARE(issued, (QStringList{QStringLiteral("Open"), QStringLiteral("Play"), QStringLiteral("Close")}));
    QCOMPARE(commands.at(0).at(1).toString(), path);
    QCOMPARE(during, Qt::BusyCursor);
    // The busy pointer must be taken back once the sound has ended, even though the file could not
    // be found.
    QVERIFY(!QApplication::overrideCursor());
}

void TestFrmEvents::browseSetsOrKeepsTheSoundBox()
{
    frmEventSet editor(*m_state);
    QString offered;
    QString answer = QStringLiteral("/snd/chosen.wav");
    // Replaces the file dialog by a function that notes the offered path and returns the current
    // answer. Both locals are captured by reference, so clearing the answer further down makes the
    // same function act like a cancelled dialog.
    editor.setFileChooser([&](QWidget*, const QString& start) {
        offered = start;
        return answer;
    });
    editor.txtASound->setText(QStringLiteral("/snd/old.wav"));
    QTest::mouseClick(editor.cmdSoundBrowse, Qt::LeftButton);
    QCOMPARE(offered, QStringLiteral("/snd/old.wav"));
    QCOMPARE(editor.txtASound->text(), QStringLiteral("/snd/chosen.wav"));
    answer.clear(); // cancelled
    QTest::mouseClick(editor.cmdSoundBrowse, Qt::LeftButton);
    // The second call is offered the path chosen by the first, so the chooser always starts from
    // the text now in the box. The empty answer then leaves that text as it is.
    QCOMPARE(offered, QStringLiteral("/snd/chosen.wav"));
    QCOMPARE(editor.txtASound->text(), QStringLiteral("/snd/chosen.wav"));

    // The real dialog: title, filter, existing files only; cancelling changes nothing.
    QString title;
    QStringList filters;
    // No file mode has this value, so the comparison at the end fails if the action never ran.
    int mode = -1;
    whenModal<QFileDialog>([&](QFileDialog* fd) {
        title = fd->windowTitle();
        filters = fd->nameFilters();
        mode = fd->fileMode();
        fd->reject();
    });
    QCOMPARE(frmEventSet::chooseWaveFile(&editor, QString()), QString());
    QCOMPARE(title, QStringLiteral("Select Wave File..."));
    QCOMPARE(filters, QStringList{QStringLiteral("Wave Files (*.wav)")});
    QCOMPARE(mode, int(QFileDialog::ExistingFile));
}

// The limit is 65535 bytes for each text, the most a 16-bit length can express, and it counts
// encoded bytes and not characters. The euro sign takes three bytes in UTF-8, so 30000 of them
// make 90000. Each line feed is stored as CR LF, so 32768 of them make 65536, one byte too many.
void TestFrmEvents::tooLongTextIsRefused_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("refused");
    QTest::newRow("65535 bytes fit") << QString(65535, QLatin1Char('a')) << QString() << false;
    QTest::newRow("65536 bytes") << QString(65536, QLatin1Char('a')) << QString() << true;
    QTest::newRow("multi-byte characters") << QString(30000, QChar(0x20AC)) << QString() << true;
    QTest::newRow("line breaks count as CR LF") << QString(32768, QLatin1Char('\n')) << QString() << true;
    QTest::newRow("sound path") << QStringLiteral("ok") << QString(30000, QChar(0x20AC)) + QStringLiteral(".wav") << true;
}

// Tries to save a new event with the given texts. A refusal must show a message, keep the editor
// open and add nothing to the table; otherwise the editor closes and the event is stored.
void TestFrmEvents::tooLongTextIsRefused()
{
    QFETCH(QString, description);
    QFETCH(QString, sound);
    QFETCH(bool, refused);
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 8, 8));
    QString message;
    bool warned = false;
    whenModal<frmEventSet>([&](frmEventSet* e) {
        e->txtDesc->setPlainText(description);
        e->txtASound->setText(sound);
        // Registered with a flag because in the row that fits no message comes up, which is then
        // the expected result and not a failure.
        whenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        }, &warned);
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        // After a refusal the editor is still open and would keep the click on Add from returning,
        // so it is left through Cancel.
        if (e->isVisible())
            QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QCOMPARE(warned, refused);
    // Slot 0 alone when refused, slot 0 and the new event when accepted.
    QCOMPARE(m_state->Events.size(), refused ? 1 : 2);
    if (refused)
        QVERIFY2(message.contains(QLatin1String("too long")), qPrintable(message));
}

// ModalOpen has to be set for as long as the window is open and cleared when the call returns. It
// is therefore read inside the action and again after ShowEventsFor(). The action takes any modal
// window, and Escape closes it.
void TestFrmEvents::showEventsForRaisesModalGuard()
{
    bool guarded = false;
    QString caption;
    whenModal([&](QWidget* m) {
        guarded = m_state->ModalOpen;
        caption = m->windowTitle();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    ShowEventsFor(*m_state, m_clock->today());
    QVERIFY(guarded);
    QCOMPARE(caption, QStringLiteral("Events for Wednesday, December 16, 2026"));
    QVERIFY(!m_state->ModalOpen);
}

// A save made outside the window must reach an open list without another LoadEvents(). The
// "(Alarm)" mark of the second line disappears, while the selected row and the enabled buttons
// stay as they were.
void TestFrmEvents::saveElsewhereRefreshesTheList()
{
    store({makeEvent(QDate(2026, 9, 1), QTime(7, 0), QStringLiteral("Wake"), -1),
           makeEvent(QDate(2026, 9, 1), QTime(8, 0), QStringLiteral("Train"), -1)});
    frmEvents w(*m_state);
    w.show();
    w.LoadEvents(QDate(2026, 9, 1));
    w.lstEvents->setCurrentRow(1);
    // An alarm window's "&Disable Alarm" on the selected event.
    m_state->Events[2].AlarmEnabled = 0;
    QVERIFY(SaveEventFile(*m_state).ok);
    QCOMPARE(lines(w.lstEvents), (QStringList{QStringLiteral("07:00 AM Wake (Alarm)"), QStringLiteral("08:00 AM Train")}));
    QCOMPARE(w.lstEvents->currentRow(), 1);
    QVERIFY(w.cmdChange->isEnabled());
}

// Slot 0 does not count as an event, so a full table has MaxEvents + 1 entries. The marks are
// resized along with it to stay parallel. The limit must be reported instead of opening the
// editor, and the table must not grow.
void TestFrmEvents::addRefusedWhenTheTableIsFull()
{
    m_state->Events.resize(frmEvents::MaxEvents + 1);
    m_state->DeleteMarks.resize(frmEvents::MaxEvents + 1);
    frmEvents w(*m_state);
    w.LoadEvents(QDate(2026, 9, 1));
    QString message;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    QCOMPARE(message, QStringLiteral("Sorry, but only 32767 events are allowed."));
    QCOMPARE(m_state->Events.size(), frmEvents::MaxEvents + 1);
}

// A long line is cut inside the description and the alarm mark stays behind the ellipsis. A line
// that fits is shown whole, so its expected ending has no ellipsis.
void TestFrmEvents::longLineKeepsItsAlarmMarkInView_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QString>("shownEnd");
    const QString longText = QStringLiteral("Collect the repaired bicycle from the workshop on the far side of town");
    QTest::newRow("long, alarm") << longText << true << QStringLiteral("\u2026 (Alarm)");
    QTest::newRow("long, no alarm") << longText << false << QStringLiteral("\u2026");
    QTest::newRow("short, alarm") << QStringLiteral("Dentist") << true << QStringLiteral("Dentist (Alarm)");
}

// The line as drawn in the list: the whole line where it fits, else the
// description cut short before the mark; the list never scrolls sideways.
void TestFrmEvents::longLineKeepsItsAlarmMarkInView()
{
    QFETCH(QString, description);
    QFETCH(bool, alarm);
    QFETCH(QString, shownEnd);
    const QDate day(2026, 12, 16);
    // The blank record takes slot 1 and the event slot 2. The count of 1 below shows that the
    // blank one is not listed on this day.
    store({EventRecord{}, makeEvent(day, QTime(9, 30), description, alarm ? -1 : 0)});
    frmEvents window(*m_state);
    window.LoadEvents(day);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.lstEvents->count(), 1);
    QListWidgetItem* item = window.lstEvents->item(0);
    // The item keeps the full text; the shortening happens only when the line is drawn.
    QVERIFY(item->text().endsWith(description + (alarm ? QStringLiteral(" (Alarm)") : QString())));

    QVERIFY(qobject_cast<EventLineDelegate*>(window.lstEvents->itemDelegate()));
    // Rebuilds the drawing options for this row from the viewport's font and the row's rectangle,
    // so that the delegate's functions can be asked what would be drawn. The row must be laid out
    // for this, which is why the window is shown first.
    QStyleOptionViewItem option;
    option.initFrom(window.lstEvents->viewport());
    option.widget = window.lstEvents;
    option.rect = window.lstEvents->visualItemRect(item);
    QVERIFY(option.rect.right() <= window.lstEvents->viewport()->width());
    const QString shown = EventLineDelegate::ShownLine(item->text(), option.fontMetrics, EventLineDelegate::TextWidth(option));
    QVERIFY2(shown.endsWith(shownEnd), qPrintable(shown));
    QVERIFY2(option.fontMetrics.horizontalAdvance(shown) <= EventLineDelegate::TextWidth(option), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("09:30 AM")));
    QVERIFY(!window.lstEvents->horizontalScrollBar()->isVisible());
}

// The sound test opens the audio device path; Qt 6.4 may crash at exit after that.

void TestFrmEvents::otherItemLine_data()
{
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("line");
    const QDate day(2026, 12, 16);
    QTest::newRow("timed, with location")
        << false << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(10, 30)) << QStringLiteral("Room 4")
        << QStringLiteral("09:00 AM - 10:30 AM Review, Room 4 [Work]");
    QTest::newRow("all day") << true << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0))
                             << QString() << QStringLiteral("all day Review [Work]");
    QTest::newRow("no end") << false << QDateTime(day, QTime(14, 5)) << QDateTime() << QString()
                            << QStringLiteral("02:05 PM Review [Work]");
    QTest::newRow("began the day before")
        << false << QDateTime(day.addDays(-1), QTime(22, 0)) << QDateTime(day, QTime(1, 0)) << QString()
        << QStringLiteral("Dec 15 10:00 PM - 01:00 AM Review [Work]");
    QTest::newRow("ends the day after")
        << false << QDateTime(day, QTime(23, 0)) << QDateTime(day.addDays(1), QTime(2, 0)) << QStringLiteral("  ")
        << QStringLiteral("11:00 PM - Dec 17 02:00 AM Review [Work]");
}

void TestFrmEvents::otherItemLine()
{
    QFETCH(bool, allDay);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, location);
    QFETCH(QString, line);
    const OtherOccurrence item = occurrence(QStringLiteral("Work"), Qt::red, QStringLiteral("Review"), start, end,
                                            allDay, location);
    // The day passed here is the one the list would be showing; the same item gives another line
    // when seen from another day.
    QCOMPARE(OtherItemText::line(item, QDate(2026, 12, 16), QLocale()), line);
}

// Items of other calendars come through a callback and are listed below the own events. They carry
// their calendar's name and colour, cannot be edited or deleted, and open a read-only view on a
// double click.
void TestFrmEvents::otherItemsListedUnderOwnEventsReadOnly()
{
    const QDate day(2026, 12, 16);
    store({EventRecord{}, makeEvent(day, QTime(11, 0), QStringLiteral("Own event"), 0)});
    const QColor work(0x20, 0x80, 0x20);
    QList<QDate> asked;
    frmEvents window(*m_state);
    // The callback notes each day it is asked for and has items for one day only. It is installed
    // before LoadEvents(), which is what asks it.
    window.setOtherItems([&](const QDate& d) {
        asked << d;
        if (d != day)
            return QVector<OtherOccurrence>();
        return QVector<OtherOccurrence>{
            occurrence(QStringLiteral("Holidays"), Qt::blue, QStringLiteral("Feast"), QDateTime(day, QTime(0, 0)),
                       QDateTime(day.addDays(1), QTime(0, 0)), true),
            occurrence(QStringLiteral("Work"), work, QStringLiteral("Standup"), QDateTime(day, QTime(9, 0)),
                       QDateTime(day, QTime(9, 15)), false, QStringLiteral("Room 4"),
                       QStringLiteral("Line one\nLine two")),
        };
    });
    window.LoadEvents(day);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(asked.value(0), day);
    // The own event at 11:00 stays above the item at 9:00, so the two groups are not merged by
    // time.
    QCOMPARE(lines(window.lstEvents), (QStringList{QStringLiteral("11:00 AM Own event"),
                                                   QStringLiteral("all day Feast [Holidays]"),
                                                   QStringLiteral("09:00 AM - 09:15 AM Standup, Room 4 [Work]")}));
    // Cut short, a line keeps its calendar's name in view.
    const QFontMetrics fm(window.lstEvents->font());
    const QString longLine = window.lstEvents->item(2)->text();
    const int tail = window.lstEvents->item(2)->data(EventLineDelegate::KeptTailRole).toInt();
    // Half the width of the full line forces a cut. The tail length stored with the item tells
    // ShownLine() how much of the end to keep, so "[Work]" survives; the ellipsis may be one
    // character or three dots.
    const QString cut = EventLineDelegate::ShownLine(longLine, fm, fm.horizontalAdvance(longLine) / 2, tail);
    QVERIFY2(cut.endsWith(QStringLiteral("\u2026 [Work]")) || cut.endsWith(QStringLiteral("... [Work]")), qPrintable(cut));
    QVERIFY(fm.horizontalAdvance(cut) <= fm.horizontalAdvance(longLine) / 2);
    // Each carries its calendar's colour.
    const QImage dot = window.lstEvents->item(2)->icon().pixmap(16, 16).toImage();
    // The middle is found from the size of the image itself, which can differ from 16 pixels on a
    // display with scaling.
    QCOMPARE(dot.pixelColor(dot.width() / 2, dot.height() / 2), work);

    // Selecting the own event allows Edit and Delete; an other calendar's item does not.
    const auto clickRow = [&](int row) {
        const QRect r = window.lstEvents->visualItemRect(window.lstEvents->item(row));
        QTest::mouseClick(window.lstEvents->viewport(), Qt::LeftButton, {}, r.center());
    };
    clickRow(0);
    QVERIFY(window.cmdChange->isEnabled());
    QVERIFY(window.cmdDelete->isEnabled());
    clickRow(2);
    // Row 0 has just enabled both buttons, so this checks that moving to another calendar's item
    // turns them off again.
    QVERIFY(!window.cmdChange->isEnabled());
    QVERIFY(!window.cmdDelete->isEnabled());

    // A double click shows the whole item, read-only, and opens no editor.
    bool editorOpened = false;
    window.setEditorHook([&](frmEventSet&) { editorOpened = true; });
    bool shown = false;
    // The hook receives the view, and the timer puts the checks off until an event loop runs. The
    // view is the timer's context object, so the checks are dropped if it is destroyed before
    // then.
    window.setOtherItemHook([&](QDialog& view) {
        QTimer::singleShot(0, &view, [&view, &shown] {
            auto* item = qobject_cast<frmOtherItem*>(&view);
            // The cast gives null for another kind of dialog, and this check leaves the function
            // before the pointer is used.
            QVERIFY(item);
            QCOMPARE(item->lblSummary->text(), QStringLiteral("Standup"));
            QCOMPARE(item->lblCalendar->text(), QStringLiteral("Work"));
            QCOMPARE(item->lblLocation->text(), QStringLiteral("Room 4"));
            QVERIFY(item->lblWhen->text().contains(QStringLiteral("09:00 AM - 09:15 AM")));
            QCOMPARE(item->txtDescription->toPlainText(), QStringLiteral("Line one\nLine two"));
            QVERIFY(item->txtDescription->isReadOnly());
            // Set after the checks and before the click on Close, so a failed check leaves it
            // false and the wait below then fails the test.
            shown = true;
            QTest::mouseClick(item->cmdClose, Qt::LeftButton);
        });
    });
    const QRect r = window.lstEvents->visualItemRect(window.lstEvents->item(2));
    QTest::mouseDClick(window.lstEvents->viewport(), Qt::LeftButton, {}, r.center());
    // Keeps the event loop running until the timer's checks are done, in case they have not run
    // when the double click returns.
    QTRY_VERIFY(shown);
    QVERIFY(!editorOpened);
    QVERIFY(!window.isHidden());
    QVERIFY(fileBytes().contains("Own event")); // nothing of the own events changed
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestFrmEvents test;
    // The result is taken first, and then _exit() ends the process without running the destructors
    // of the test and the application or any exit handlers. Work that must happen before the end
    // belongs above that call.
    const int status = QTest::qExec(&test, argc, argv);
    ::_exit(status);
}

#include "tst_frmevents.moc"
