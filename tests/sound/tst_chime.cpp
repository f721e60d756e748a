// The hourly chime, the spoken time and the chime menu, followed through the
// player's own record of what it was told.
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "sound/ChimeMenu.h"
#include "sound/HourlyChime.h"
#include "sound/SoundFolder.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Writes down every property write and command the player receives, with the
// program's clips named by their file name alone.
class PlayerLog : public QObject
{
public:
    // Recording starts with construction: whatever was set on the player earlier leaves no entry,
    // which hourlyChime() relies on.
    explicit PlayerLog(WavePlayer& player)
    {
        connect(&player, &WavePlayer::fileNameSet, this,
                [this](const QString& f) { entries << QStringLiteral("FileName=") + shortName(f); });
        connect(&player, &WavePlayer::waitSet, this,
                [this](bool w) { entries << QStringLiteral("Wait=") + (w ? "true" : "false"); });
        connect(&player, &WavePlayer::commandIssued, this, [this](const QString& c, const QString& f) {
            // An empty file name still gives an entry such as "Play:", but it is kept out of
            // `played`, which lists only clips that had a name.
            entries << c + QLatin1Char(':') + shortName(f);
            if (c == QLatin1String("Play") && !f.isEmpty())
                played << shortName(f);
        });
    }
    // A path outside the sound folder comes back whole, so a custom chime shows up in the log with
    // its full path.
    static QString shortName(const QString& f)
    {
        const QString folder = SoundFolder() + QLatin1Char('/');
        return f.startsWith(folder) ? f.mid(folder.size()) : f;
    }
    QStringList entries;
    QStringList played;
};

} // namespace

class TestChime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sayTheTime_data();
    void sayTheTime();
    void sayTheTimePlaysEveryClipWithTheWholeSequence();

    void hourlyChime_data();
    void hourlyChime();

    void menuItems();
    void checkMarkMoves();
    void customChosenSetsCaptionAndCheck();
    void customCancelKeepsEverythingButSaves();
    void otherItemKeepsCustomFile();
    void updateFromStateAfterLoad();
    void realDialogAsksForAnExistingWaveFile();
    void realDialogReturnsTheChosenFile();

private:
    // Members are destroyed in reverse order, so the state goes before the store and the clock it
    // was built on, and the home goes last.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<AppState> m_state;
};

void TestChime::initTestCase()
{
    // One home serves the whole run. It is made here because init() builds a settings store before
    // each test.
    m_home = std::make_unique<TestHome>();
}

void TestChime::init()
{
    // The old state goes first, since the next two lines destroy the clock and the store it was
    // built with. Each test then starts from a fresh state, with no chime setting carried over
    // from the test before.
    m_state.reset();
    m_clock = std::make_unique<ManualClock>();
    m_store = std::make_unique<SettingsStore>();
    m_state = std::make_unique<AppState>(*m_clock, *m_store);
}

// The rows cover the turns in the wording. Hours 0 and 12 both speak "ta12" and differ only in am
// or pm. A full hour says "oclock", and minutes 1 to 9 get a leading "ta0". 10 to 19 and the round
// tens take one clip, so 10:10 plays "ta10" twice, and other minutes split in two: 59 is "ta50"
// and "ta9".
void TestChime::sayTheTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QStringList>("clips");
    auto row = [](const char* name, QTime t, QStringList c) { QTest::newRow(name) << t << c; };
    row("00:00", QTime(0, 0), {"ta12.wav", "oclock.wav", "am.wav"});
    row("09:05", QTime(9, 5), {"ta9.wav", "ta0.wav", "ta5.wav", "am.wav"});
    row("10:10", QTime(10, 10), {"ta10.wav", "ta10.wav", "am.wav"});
    row("12:15", QTime(12, 15), {"ta12.wav", "ta15.wav", "pm.wav"});
    row("13:40", QTime(13, 40), {"ta1.wav", "ta40.wav", "pm.wav"});
    row("15:00", QTime(15, 0), {"ta3.wav", "oclock.wav", "pm.wav"});
    row("20:20", QTime(20, 20), {"ta8.wav", "ta20.wav", "pm.wav"});
    row("23:59", QTime(23, 59), {"ta11.wav", "ta50.wav", "ta9.wav", "pm.wav"});
    // The 59 seconds must not round the minute up: 11:01:59 is still spoken as 11:01.
    row("11:01", QTime(11, 1, 59), {"ta11.wav", "ta0.wav", "ta1.wav", "am.wav"});
    row("12:19", QTime(12, 19), {"ta12.wav", "ta19.wav", "pm.wav"});
    row("01:30", QTime(1, 30), {"ta1.wav", "ta30.wav", "am.wav"});
}

// The clock stands 61 minutes earlier until the opening clip starts, then jumps
// to the time under test: only a reading after that clip speaks it.
void TestChime::sayTheTime()
{
    QFETCH(QTime, time);
    QFETCH(QStringList, clips);

    const QDateTime target(QDate(2025, 1, 6), time);
    // Going back 61 minutes changes both the hour and the minute, so a reading taken too early
    // gives wrong clips for both. For 09:05 the clock starts at 08:04.
    m_clock->set(target.addSecs(-61 * 60));
    WavePlayer player;
    PlayerLog log(player);
    // The connection is direct, so the clock has moved by the time the signal returns to the
    // player, before any of the time clips can start.
    connect(&player, &WavePlayer::commandIssued, this, [&](const QString& c, const QString& f) {
        if (c == QLatin1String("Play") && f.endsWith(QLatin1String("/theader.wav")))
            m_clock->set(target);
    });

    SayTheTime(*m_state, player);

    QCOMPARE(log.played, QStringList{"theader.wav"} + clips);
    // The list is also checked without a player, which tells a wrong choice of clips from a wrong
    // moment of reading the clock.
    QCOMPARE(SpokenTimeClips(time), clips);
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

// Compares the full log, not just the clips played. Each clip must be opened and closed before the
// next is named, and a write to Wait would fail the test, as the expected list holds no such
// entry.
void TestChime::sayTheTimePlaysEveryClipWithTheWholeSequence()
{
    m_clock->set(QDateTime(QDate(2025, 1, 6), QTime(9, 5)));
    WavePlayer player;
    PlayerLog log(player);
    SayTheTime(*m_state, player);

    QStringList expected;
    for (const char* clip : {"theader.wav", "ta9.wav", "ta0.wav", "ta5.wav", "am.wav"}) {
        const QString c = QString::fromLatin1(clip);
        expected << "FileName=" + c << "Open:" + c << "Play:" + c << "Close:" + c;
    }
    QCOMPARE(log.entries, expected);
}

void TestChime::hourlyChime_data()
{
    QTest::addColumn<int>("chime");
    QTest::addColumn<QString>("customChime");
    QTest::addColumn<QStringList>("entries");

    // In every row the chime first clears the file name and turns waiting on, even when nothing is
    // played afterwards.
    const QStringList start{"FileName=", "Wait=true"};
    auto plays = [&](const QString& f) {
        return start + QStringList{"FileName=" + f, "Open:" + f, "Play:" + f, "Close:" + f};
    };
    QTest::newRow("1 dinky") << 1 << QString() << plays("chime.wav");
    QTest::newRow("2 westminster") << 2 << QString() << plays("chimes.wav");
    QTest::newRow("3 grandfather") << 3 << QString() << plays("clockchm.wav");
    // A custom file that doesn't exist is still named, opened, played and closed; the chime itself
    // doesn't look for it first.
    QTest::newRow("6 custom") << 6 << "/no/such/folder/bell.wav" << plays("/no/such/folder/bell.wav");
    // An empty custom file is still written as a name, so "FileName=" appears twice here. The
    // unknown numbers below have it only once.
    QTest::newRow("6 custom empty") << 6 << QString() << plays(QString());
    QTest::newRow("8 no chime") << 8 << "/x/bell.wav" << start;
    // A number without a clip of its own skips the second name write but still issues the three
    // commands, which then carry the cleared name. The custom file is set here to show that it is
    // not used as a fallback.
    QTest::newRow("0 unknown") << 0 << "/x/bell.wav" << start + QStringList{"Open:", "Play:", "Close:"};
    QTest::newRow("5 separator") << 5 << QString() << start + QStringList{"Open:", "Play:", "Close:"};
    QTest::newRow("-1 unknown") << -1 << QString() << start + QStringList{"Open:", "Play:", "Close:"};
}

void TestChime::hourlyChime()
{
    QFETCH(int, chime);
    QFETCH(QString, customChime);
    QFETCH(QStringList, entries);

    m_state->Chime = qint16(chime);
    m_state->CustomChime = customChime;
    WavePlayer player;
    // Set before the log is attached, so it makes no entry itself. If the chime failed to clear
    // it, the old path would turn up in the commands of the unknown rows.
    player.setFileName(QStringLiteral("/left/over/from/before.wav"));
    PlayerLog log(player);

    HourlyChime(*m_state, player);

    QCOMPARE(log.entries, entries);
    QVERIFY(player.Wait());
    QCOMPARE(player.Mode(), WavePlayer::ModeNotOpen);
}

// A dummy save that counts.
struct SaveCounter
{
    int count = 0;
    // The function holds a pointer to this counter, so the counter has to outlive the menu. That
    // is why the tests declare it before the menu.
    std::function<void()> fn() { return [this] { ++count; }; }
};

// Item numbers start at 1. Comparing the whole list with a single number also proves that no
// second item has kept its mark.
static QList<int> checkedItems(const ChimeMenu& menu)
{
    QList<int> out;
    for (int i = 1; i <= ChimeMenu::ItemCount; ++i)
        if (menu.item(i)->isChecked())
            out << i;
    return out;
}

void TestChime::menuItems()
{
    QWidget parent;
    SaveCounter saves;
    ChimeMenu menu(*m_state, saves.fn(), &parent);

    QCOMPARE(menu.menu()->title(), QStringLiteral("&Hourly Chime"));
    const QList<QAction*> actions = menu.menu()->actions();
    QCOMPARE(actions.size(), 8);
    const QStringList captions{"&Dinky Chime", "&Westminster Chime", "&Grandfather Clock Chime",
                               "&Voice Chime", "", "&Custom... ()", "", "No Chime"};
    // Items 5 and 7 are separators. Their empty captions only keep the list in step with the item
    // numbers and are never compared.
    for (int i = 1; i <= 8; ++i) {
        QCOMPARE(actions[i - 1], menu.item(i));
        QCOMPARE(menu.item(i)->isSeparator(), i == 5 || i == 7);
        if (!menu.item(i)->isSeparator())
            QCOMPARE(menu.item(i)->text(), captions[i - 1]);
    }
    QCOMPARE(checkedItems(menu), QList<int>{1});
    // Building the menu and setting its first mark must not count as a change worth saving.
    QCOMPARE(saves.count, 0);
}

void TestChime::checkMarkMoves()
{
    QWidget parent;
    SaveCounter saves;
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    // Stops the program if an item other than the custom one asks for a file. The return type is
    // spelled out because the body returns nothing it could be deduced from.
    menu.setOpenFileDialog([](QWidget*) -> QString { qFatal("no dialog expected"); });

    // The repeated 3 clicks an item that is already checked: it must stay checked and still save
    // once more.
    const QList<int> path{2, 4, 8, 3, 3, 1};
    int n = 0;
    for (int index : path) {
        menu.item(index)->trigger(); // as a click does
        ++n;
        QCOMPARE(m_state->Chime, qint16(index));
        QCOMPARE(checkedItems(menu), QList<int>{index});
        QCOMPARE(saves.count, n);
    }
}

void TestChime::customChosenSetsCaptionAndCheck()
{
    QWidget parent;
    SaveCounter saves;
    m_state->Chime = 2;
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    QWidget* seenParent = nullptr;
    menu.setOpenFileDialog([&](QWidget* p) {
        seenParent = p;
        return QStringLiteral("C:\\Windows\\Media\\Sounds\\chime.wav");
    });

    menu.item(6)->trigger();

    QCOMPARE(seenParent, &parent);
    // The state keeps the full path; only the caption is shortened.
    QCOMPARE(m_state->CustomChime, QStringLiteral("C:\\Windows\\Media\\Sounds\\chime.wav"));
    // Both shortened captions in this test keep the first three characters, then "...", then
    // everything from the third separator from the end. That takes this path from 33 characters to
    // 29 and the Linux one below from 35 to 28.
    QCOMPARE(menu.item(6)->text(), QStringLiteral("&Custom... (C:\\...\\Media\\Sounds\\chime.wav)"));
    QCOMPARE(m_state->Chime, qint16(6));
    QCOMPARE(checkedItems(menu), QList<int>{6});
    QCOMPARE(saves.count, 1);

    // A Linux path shortens the same way.
    menu.setOpenFileDialog([](QWidget*) { return QStringLiteral("/home/someone/Music/Sounds/bell.wav"); });
    menu.mnuChime_Click(6);
    QCOMPARE(menu.item(6)->text(), QStringLiteral("&Custom... (/ho.../Music/Sounds/bell.wav)"));
    QCOMPARE(checkedItems(menu), QList<int>{6});
    QCOMPARE(saves.count, 2);
}

void TestChime::customCancelKeepsEverythingButSaves()
{
    QWidget parent;
    SaveCounter saves;
    m_state->Chime = 6;
    m_state->CustomChime = QStringLiteral("/sounds/first.wav");
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    // Leaves the custom chime but keeps its file, so the cancel below starts from item 3 with a
    // file name worth losing.
    menu.mnuChime_Click(3);
    QCOMPARE(saves.count, 1);
    const QString caption = menu.item(6)->text();
    // With only two separators, this path is shown whole.
    QCOMPARE(caption, QStringLiteral("&Custom... (/sounds/first.wav)"));

    int asked = 0;
    menu.setOpenFileDialog([&](QWidget*) { ++asked; return QString(); });
    // Triggering a checkable action changes its mark before the menu's handler runs, so cancelling
    // has to bring the mark back to item 3.
    menu.item(6)->trigger();

    QCOMPARE(asked, 1);
    QCOMPARE(saves.count, 2);
    QCOMPARE(m_state->Chime, qint16(3));
    QCOMPARE(m_state->CustomChime, QStringLiteral("/sounds/first.wav"));
    QCOMPARE(menu.item(6)->text(), caption);
    QCOMPARE(checkedItems(menu), QList<int>{3});

    // Cancelling while the custom item itself is checked keeps it checked.
    menu.setOpenFileDialog([](QWidget*) { return QStringLiteral("/sounds/second.wav"); });
    menu.item(6)->trigger();
    menu.setOpenFileDialog([](QWidget*) { return QString(); });
    menu.item(6)->trigger();
    QCOMPARE(m_state->Chime, qint16(6));
    QCOMPARE(m_state->CustomChime, QStringLiteral("/sounds/second.wav"));
    QCOMPARE(checkedItems(menu), QList<int>{6});
    // One save each for item 3, the first cancel, the second file and the last cancel.
    QCOMPARE(saves.count, 4);
}

void TestChime::otherItemKeepsCustomFile()
{
    QWidget parent;
    SaveCounter saves;
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    menu.setOpenFileDialog([](QWidget*) { return QStringLiteral("/a/b.wav"); });
    menu.item(6)->trigger();
    menu.item(4)->trigger();
    QCOMPARE(m_state->Chime, qint16(4));
    QCOMPARE(m_state->CustomChime, QStringLiteral("/a/b.wav"));
    QCOMPARE(menu.item(6)->text(), QStringLiteral("&Custom... (/a/b.wav)"));
    QCOMPARE(checkedItems(menu), QList<int>{4});
}

void TestChime::updateFromStateAfterLoad()
{
    QWidget parent;
    SaveCounter saves;
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    m_state->Chime = 8;
    m_state->CustomChime = QStringLiteral("C:\\Windows\\Media\\Sounds\\chime.wav");
    // The fields were assigned directly, as after loading settings, so this call has to bring both
    // the mark and the caption into line without saving.
    menu.updateFromState();
    QCOMPARE(checkedItems(menu), QList<int>{8});
    QCOMPARE(menu.item(6)->text(), QStringLiteral("&Custom... (C:\\...\\Media\\Sounds\\chime.wav)"));

    m_state->CustomChime.clear();
    // The custom chime may be selected with no file: the item is checked and its brackets are
    // empty.
    m_state->Chime = 6;
    menu.updateFromState();
    QCOMPARE(checkedItems(menu), QList<int>{6});
    QCOMPARE(menu.item(6)->text(), QStringLiteral("&Custom... ()"));
    QCOMPARE(saves.count, 0);
}

void TestChime::realDialogAsksForAnExistingWaveFile()
{
    QWidget parent;
    SaveCounter saves;
    m_state->Chime = 2;
    ChimeMenu menu(*m_state, saves.fn(), &parent);

    QString title;
    QStringList filters;
    int fileMode = -1;
    bool seen = false;
    // Set up before the click, because mnuChime_Click() doesn't return until the dialog is closed.
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        seen = true;
        // The values are copied out and compared later. A failed QCOMPARE in here would only leave
        // the lambda, and the dialog would never reach reject().
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        fileMode = int(dialog->fileMode());
        dialog->reject();
    });
    menu.mnuChime_Click(6);

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Select Wave File..."));
    QCOMPARE(filters, QStringList{"Wave Files (*.wav)"});
    QCOMPARE(fileMode, int(QFileDialog::ExistingFile));
    QCOMPARE(m_state->Chime, qint16(2));
    QCOMPARE(m_state->CustomChime, QString());
    // Rejecting the real dialog counts as a cancel: the chime and the file stay, and one save is
    // still made.
    QCOMPARE(saves.count, 1);
}

void TestChime::realDialogReturnsTheChosenFile()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/door bell.wav");
    {
        // The file has to exist, since the dialog accepts existing files only; its content doesn't
        // matter. The space in the name checks that the path comes back unaltered.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QWidget parent;
    SaveCounter saves;
    ChimeMenu menu(*m_state, saves.fn(), &parent);
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        // Typed into the file name box, which has the focus, as a user does.
        QWidget* box = dialog->focusWidget();
        QVERIFY(box);
        QTest::keyClicks(box, file);
        QTest::keyClick(box, Qt::Key_Return);
    });
    menu.mnuChime_Click(6);
    QCOMPARE(m_state->CustomChime, file);
    QCOMPARE(m_state->Chime, qint16(6));
    QCOMPARE(checkedItems(menu), QList<int>{6});
}

// The menus and dialogs are widgets and need the QApplication this macro creates.
QTEST_MAIN(TestChime)
#include "tst_chime.moc"
