// Every label and button of the program's windows holds its whole caption in
// the font it is drawn with (the desktop's substitute for a designed font is
// often wider than the font the layout was designed for), in English and in
// each language the program is translated into.
#include "about/ProgramAbout.h"
#include "about/frmAbout.h"
#include "alarms/frmAlarmSet.h"
#include "alarms/frmCalAlarms.h"
#include "alarms/frmTavCalAlarm.h"
#include "appearance/frmCustomColors.h"
#include "calendar/frmCalendarEntry.h"
#include "calendar/frmOtherCalendars.h"
#include "calendar/TavrinCal.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "events/frmEventSet.h"
#include "events/frmEvents.h"
#include "events/frmICalImport.h"
#include "events/ICalImport.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Translations.h"
#include "othercalendars/OtherCalendars.h"
#include "storage/AppState.h"
#include "traycontrol/LibraryAbout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocumentFragment>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Gives the caption as it appears on screen, which is what has to be measured. The pairs are
// parked as \x01 first, since removing the single ampersands straight away would take the pairs
// with them: "Exit && &Unload" becomes "Exit \x01 &Unload", then "Exit \x01 Unload", then "Exit &
// Unload".
QString shownText(QString text)
{
    // "&&" shows one ampersand; a single "&" marks the access key.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The room a widget needs for its caption, by the same rules its style draws
// it with; an empty size for widgets without a caption.
QSize neededFor(QWidget* w)
{
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A wrapped label has no single width to compare, and a picture is not a caption. The
        // default QSize is invalid, so its isEmpty() is true and cutCaptions() skips the widget.
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return {};
        const QString text = label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                                    : shownText(label->text());
        // Frame and margin lie on both sides, the indent on one. Qt's default indent is -1, which
        // qMax keeps from shrinking the result: with frame width 1, margin 2 and indent -1 the sum
        // is 2 + 4 + 0 = 6.
        const int frame = 2 * label->frameWidth() + 2 * label->margin() + qMax(0, label->indent());
        // horizontalAdvance() would measure the lines as one long one. TextShowMnemonic deals with
        // the ampersands itself, so the raw text is passed below instead of shownText()'s result.
        if (text.contains(QLatin1Char('\n'))) {
            // Several lines: laid out as the label lays them out.
            const QRect r =
                fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextShowMnemonic, label->text());
            return r.size() + QSize(frame, frame);
        }
        return QSize(fm.horizontalAdvance(text) + frame, fm.height() + frame);
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(button);
        // The width must hold the text plus the style's margin and a frame on each side; the
        // height asks for just one line of text.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button)
            + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
        return QSize(fm.horizontalAdvance(shownText(button->text())) + margin, fm.height());
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        // The title sits on the frame, inset on both sides.
        return QSize(fm.horizontalAdvance(shownText(box->title())) + 16, fm.height());
    }
    // sizeHint() also counts the indicator and the gap beside it, which measuring the caption
    // alone would leave out.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* button = static_cast<QAbstractButton*>(w);
        return button->text().isEmpty() ? QSize() : button->sizeHint();
    }
    return {};
}

// "name: caption needs W x H, has W x H" for every caption cut short, by its
// own size or by the window's edge.
QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // findChildren() goes down through all levels and also finds dialogs owned by this window,
        // so widgets of another top-level window are dropped. isVisibleTo() leaves out what is
        // hidden inside this window.
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        const QSize need = neededFor(w);
        if (need.isEmpty())
            continue;
        // A widget's own position is relative to its parent, so it is mapped to the window first.
        // This check and the size check below are independent: one widget can give two entries.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inWindow))
            cut << QStringLiteral("%1 reaches out of the window").arg(w->objectName());
        if (need.width() > w->width() || need.height() > w->height()) {
            const QString caption =
                qobject_cast<QGroupBox*>(w) ? static_cast<QGroupBox*>(w)->title() : w->property("text").toString();
            cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                       .arg(w->objectName(), caption)
                       .arg(need.width()).arg(need.height()).arg(w->width()).arg(w->height());
        }
    }
    return cut;
}

// Shows a window the way its callers do, checks it once it is up, closes it.
using Opener = std::function<void(AppState&, QStringList&)>;

// The check is handed to whenModal() before open() runs, because a call such as exec() returns
// only after its window has closed. Closing the window in the callback is what lets open() return;
// without it the test would hang.
void checkModal(const std::function<void()>& open, QStringList& cut)
{
    whenModal([&cut](QWidget* modal) {
        cut << cutCaptions(modal);
        modal->close();
    });
    open();
}

// Each window shown as its callers show it, its cut captions added to `cut`.
void aboutProgram(AppState& state, QStringList& cut)
{
    checkModal([&] { ShowAboutWindow(ProgramAboutProduct(state.EditionText), QIcon(), 1, ProgramProductWeb()); }, cut);
}

void aboutTrayControl(AppState&, QStringList& cut)
{
    checkModal([] { ShowAboutWindow(LibraryAboutProduct(), QIcon(), 1, QString()); }, cut);
}

void calendarWindow(AppState& state, QStringList& cut)
{
    TavrinCal window(state);
    // Set before Form_Load(), so that the exit handler is already one that does nothing and cannot
    // end the test process.
    window.setProcessExit([](int) {});
    window.Form_Load();
    window.ShowCalendarWindow();
    // QVERIFY returns from this function only, not from captionsFit(). The failure is recorded all
    // the same, so a window that does not appear fails its row even though cut stays empty.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    cut << cutCaptions(&window);
}

void events(AppState& state, QStringList& cut)
{
    frmEvents events(state);
    events.LoadEvents(state.clock().today());
    events.show();
    QVERIFY(QTest::qWaitForWindowExposed(&events));
    cut << cutCaptions(&events);
}

void eventEditor(AppState& state, QStringList& cut)
{
    // The editor is opened on index 1, so the lists need at least two elements; both are given the
    // same length.
    state.Events.resize(2);
    state.DeleteMarks.resize(2);
    frmEventSet editor(state);
    checkModal([&] { editor.SetEvent(1, true); }, cut);
}

void alarmList(AppState& state, QStringList& cut)
{
    frmCalAlarms list(state);
    checkModal([&] { list.exec(); }, cut);
}

void alarmEditor(AppState& state, QStringList& cut)
{
    state.Alarms.resize(2);
    frmAlarmSet editor(state);
    checkModal([&] { editor.SetAlarm(1, true); }, cut);
}

void alarmWindow(AppState& state, QStringList& cut)
{
    state.Alarms.resize(2);
    state.Alarms[1].Message = QStringLiteral("Time to go");
    auto* alarm = new frmTavCalAlarm(state);
    alarm->setSoundPlayer([](WavePlayer&, const QString&) {});
    alarm->FireAlarm(1, 1);
    QVERIFY(QTest::qWaitForWindowExposed(alarm));
    cut << cutCaptions(alarm);
    alarm->close();
}

// Every line of the summary in use.
void iCalendarImport(AppState&, QStringList& cut)
{
    ICalScan scan;
    scan.yearly.resize(12);
    scan.oneOff.resize(1);
    scan.otherRepeats = 3;
    scan.toDos = 1;
    scan.unusable = 2;
    scan.unknownZones = 1;
    frmICalImport summary(QStringLiteral("Family birthdays.ics"), scan);
    checkModal([&] { summary.exec(); }, cut);
}

void calendarColours(AppState& state, QStringList& cut)
{
    frmCustomColors dialog(CalendarAppearance{}, state.clock().today());
    checkModal([&] { dialog.exec(); }, cut);
}

// One calendar in the list, so that its row and its properties are shown.
void withOtherCalendar(AppState& state, const std::function<void(OtherCalendars&)>& use)
{
    // The list lives only as long as this call, so use() must be done with its windows before it
    // returns. If add() refuses the entry, QVERIFY leaves before use() and the row fails with no
    // window opened.
    OtherCalendars calendars(state.clock(), state.settings());
    OtherCalendarEntry school;
    school.url = QDir::temp().filePath(QStringLiteral("no-such-school.ics"));
    school.name = QStringLiteral("School");
    school.color = Qt::darkCyan;
    QVERIFY(calendars.add(school));
    use(calendars);
}

void otherCalendars(AppState& state, QStringList& cut)
{
    withOtherCalendar(state, [&](OtherCalendars& calendars) {
        frmOtherCalendars dialog(calendars);
        dialog.setNow([&] { return state.clock().now(); });
        checkModal([&] { dialog.exec(); }, cut);
    });
}

void calendarEntryAdding(AppState& state, QStringList& cut)
{
    withOtherCalendar(state, [&](OtherCalendars& calendars) {
        frmCalendarEntry entry(calendars);
        checkModal([&] { entry.exec(); }, cut);
    });
}

void calendarEntryProperties(AppState& state, QStringList& cut)
{
    withOtherCalendar(state, [&](OtherCalendars& calendars) {
        // Index 0 is the first entry of the list, which withOtherCalendar() has made sure exists.
        // The constructor without an index, used above, is the one for adding.
        frmCalendarEntry entry(calendars, 0);
        checkModal([&] { entry.exec(); }, cut);
    });
}

} // namespace

// Needed for Opener to be a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, after the namespace closes.
Q_DECLARE_METATYPE(Opener)

class TestTextFit : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void captionsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Opener>("open");
        // Without this-> the name would mean the variable being initialised. The 13 windows in 5
        // languages give 65 rows, named like "de: events", or just "events" for English.
        const QList<std::pair<const char*, Opener>> windows = this->windows();
        for (const char* language : {"", "de", "fr", "es", "ja"}) {
            for (const auto& [name, open] : windows) {
                const QByteArray row = *language ? QByteArray(language) + ": " + name : QByteArray(name);
                QTest::newRow(row.constData()) << QString::fromLatin1(language) << open;
            }
        }
    }

    void captionsFit()
    {
        QFETCH(QString, language);
        QFETCH(Opener, open);
        if (!language.isEmpty())
            QVERIFY(installTranslators(*QCoreApplication::instance(), true, QLocale(language)));
        // Runs on each way out from here on, QVERIFY2's early return included, so that the next
        // row starts without translations. It has to be kept in a variable, or it would fire at
        // once.
        const auto english = qScopeGuard([] { installTranslators(*QCoreApplication::instance(), false); });
        // A fixed time keeps captions with dates the same on each run. Clock and store are
        // declared before the state built on them, so they are destroyed after it.
        ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        SettingsStore store;
        AppState state(clock, store);
        state.allocateEventDays();
        QStringList cut;
        open(state, cut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

private:
    // A new window needs a function that fits Opener and one line here; captionsFit_data() then
    // runs it in each language.
    static QList<std::pair<const char*, Opener>> windows()
    {
        return {
            {"About Tavrin Calendar", aboutProgram},
            {"About the tray icon control", aboutTrayControl},
            {"calendar window", calendarWindow},
            {"events", events},
            {"event editor", eventEditor},
            {"alarm list", alarmList},
            {"alarm editor", alarmEditor},
            {"alarm window", alarmWindow},
            {"iCalendar import", iCalendarImport},
            {"calendar colours", calendarColours},
            {"other calendars", otherCalendars},
            {"adding another calendar", calendarEntryAdding},
            {"another calendar's properties", calendarEntryProperties},
        };
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
