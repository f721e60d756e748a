// The colour and font dialog, and the calendar look as stored and shown.
#include "appearance/CalendarLook.h"
#include "appearance/frmCustomColors.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/OleColor.h"
#include "shared/ScreenMetrics.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "storage/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The colour covering most of a widget as drawn.
QColor dominantColour(QWidget* w)
{
    // Draws the widget into an image, counts each colour and returns the most frequent one. Text
    // and grid lines cover few pixels, so the result is the background. Equal counts are settled
    // by hash order, so use it where one colour clearly prevails.
    const QImage image = w->grab().toImage();
    QHash<QRgb, int> counts;
    // The alpha byte is forced to opaque, so that pixels with the same red, green and blue share
    // one counter.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    // Starts below any real count, so the first colour is taken whatever its count is.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// The grid and the title bar are private children of QCalendarWidget with no public accessor, so
// they are looked up by the object names Qt gives them. Both lookups give null if such a child
// does not exist.
QAbstractItemView* dayView(QCalendarWidget* c)
{
    return c->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
}

QWidget* titleBar(QCalendarWidget* c)
{
    return c->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
}

// The text colours the day grid uses: header row and day rows apart.
QSet<QRgb> textColours(QCalendarWidget* c, bool headerRow)
{
    // Row 0 of the model holds the day names and the rows from 1 on hold the days. The colours are
    // collected in a set, so a test can demand that exactly these occur and no others.
    QSet<QRgb> colours;
    QAbstractItemModel* model = dayView(c)->model();
    for (int row = headerRow ? 0 : 1; row < (headerRow ? 1 : model->rowCount()); ++row)
        for (int col = 0; col < model->columnCount(); ++col)
            colours.insert(model->data(model->index(row, col), Qt::ForegroundRole).value<QBrush>().color().rgb());
    return colours;
}

// A look that differs from the default one, so tests can tell "kept", "reset" and "changed" apart.
// Colours are 0x00BBGGRR: 0x000080 has red 0x80 and is dark red, while 0x800000 has blue 0x80 and
// is navy.
CalendarAppearance customLook()
{
    CalendarAppearance look;
    look.ForeColor = 0x000080;        // dark red
    look.BackColor = 0xC0C0C0;
    look.TrailingForeColor = 0x808080;
    look.MonthBackColor = 0xE0FFFF;   // light yellow
    look.TitleBackColor = 0x800000;   // navy
    look.TitleForeColor = 0xFFFFFF;
    look.FontName = QStringLiteral("DejaVu Serif");
    look.FontSize = 10;
    look.FontItalic = true;
    return look;
}

} // namespace

// Drives the real dialog through runDialog, which plays the calendar window: it supplies the look
// to start from, receives the hooks called on "Ok" and saves the result to a settings file. Tests
// act on the open dialog in a callback, then compare m_calendarLook, m_calls and the stored values
// once it has closed.
class TestCustomColors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void captionsAndButtons();
    void resetThenCancelChangesNothing();
    void resetThenOkStoresTheDefaultLook();
    void colourButtonSetsItsColour_data();
    void colourButtonSetsItsColour();
    void cancellingColourDialogChangesNothing();
    void systemColourPresetIsThePaletteColour();
    void fontDialogGrowsAndShrinksTheDialog();
    void cancellingFontDialogChangesNothing();
    void fontDialogOffersBold_data();
    void fontDialogOffersBold();
    void reopeningShowsTheChosenLook();
    void chosenColourStoredAsBgrAndShownAfterRestart();
    void lookStoredOnWindowsShowsTheSameColours();
    void blocksOnlyTheCalendarWindow_data();
    void blocksOnlyTheCalendarWindow();

private:
    // Runs the dialog on `look` with the calendar-window side of "Ok" recorded.
    void runDialog(std::function<void(frmCustomColors&)> inside);

    // m_state is built from the clock and the settings store, so it is declared after them;
    // members are destroyed in reverse order, which ends m_state first.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppState> m_state;
    // Passed to each dialog that opens, and overwritten by the "apply" hook. A second runDialog in
    // one test therefore starts from what the first one accepted.
    CalendarAppearance m_calendarLook; // calendar 1's look
    // Names of the hooks in the order the dialog called them; it stays empty if the dialog was
    // cancelled.
    QStringList m_calls;
};

// One home directory serves the whole run; init clears the settings file in it for each test.
void TestCustomColors::initTestCase()
{
    m_home = std::make_unique<TestHome>();
}

void TestCustomColors::init()
{
    // The file goes before a new store is opened on the same path, so no stored look from the
    // previous test can be read back.
    QFile::remove(m_home->path() + QStringLiteral("/settings.ini"));
    // The date is fixed because the sample calendar opens at the clock's month: 16 December 2026
    // is what captionsAndButtons expects.
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    m_settings = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.ini"));
    m_state = std::make_unique<AppState>(*m_clock, *m_settings);
    m_calendarLook = customLook();
    m_calls.clear();
}

void TestCustomColors::runDialog(std::function<void(frmCustomColors&)> inside)
{
    // Takes the look and the date as they are now, so a test that wants another starting look must
    // set m_calendarLook before it calls runDialog.
    frmCustomColors dialog(m_calendarLook, m_clock->today());
    // The three hooks are given in the order apply, update, save. Saving writes m_calendarLook,
    // which "apply" has just replaced, so a dialog that saved first would store the old look.
    dialog.setCalendarHooks({
        [this](const CalendarAppearance& look) {
            m_calls << QStringLiteral("apply");
            m_calendarLook = look;
        },
        [this] { m_calls << QStringLiteral("update"); },
        [this] {
            m_calls << QStringLiteral("save");
            QVERIFY(Settings::SaveSettings(*m_state, m_calendarLook));
        },
    });
    bool ran = false;
    // Set up before exec(), which blocks until the dialog closes. The callback runs inside that
    // modal loop, with the dialog open.
    whenModal([&](QWidget* m) {
        QCOMPARE(m, &dialog);
        inside(dialog);
        ran = true;
        // Tests that do not press a closing button end here as a cancel, so exec() returns and no
        // hook is called.
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.exec();
    // Without this check a callback that was never reached would let its test pass with nothing
    // verified.
    QVERIFY(ran);
}

void TestCustomColors::captionsAndButtons()
{
    runDialog([](frmCustomColors& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Customize Calendar Colors"));
        // No close box: the dialog is left through its buttons or the keyboard.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        // In the order of the cmdColor array. The same index selects a button's caption here and
        // its colour field in frmCustomColors::ButtonColor.
        const QStringList captions{QStringLiteral("Days"), QStringLiteral("Title"), QStringLiteral("Other Text"),
                                   QStringLiteral("Background"), QStringLiteral("Title Background")};
        for (int i = 0; i < frmCustomColors::ColorButtons; ++i)
            QCOMPARE(d.cmdColor[i]->text(), captions.at(i));
        QCOMPARE(d.cmdFont->text(), QStringLiteral("Font"));
        QCOMPARE(d.cmdReset->text(), QStringLiteral("Reset to Defaults"));
        QCOMPARE(d.cmdOk->text(), QStringLiteral("Ok"));
        QVERIFY(d.cmdOk->isDefault());
        QCOMPARE(d.cmdCancel->text(), QStringLiteral("Cancel"));
        // The sample shows today's month in calendar 1's look.
        QCOMPARE(d.CalSample->yearShown(), 2026);
        QCOMPARE(d.CalSample->monthShown(), 12);
        QCOMPARE(d.CalSample->selectedDate(), QDate(2026, 12, 16));
        QCOMPARE(d.look(), customLook());
        QCOMPARE(d.CalSample->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(d.CalSample->font().italic());
        // Enter is "Ok".
        QTest::keyClick(&d, Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    // Accepting with nothing changed still runs all three hooks, in this order.
    QCOMPARE(m_calls, (QStringList{QStringLiteral("apply"), QStringLiteral("update"), QStringLiteral("save")}));
}

void TestCustomColors::resetThenCancelChangesNothing()
{
    runDialog([](frmCustomColors& d) {
        QTest::mouseClick(d.cmdReset, Qt::LeftButton);
        // Reset reaches only the dialog's own look at this point. The calendar's look is untouched
        // until "Ok", which the checks after runDialog confirm.
        QCOMPARE(d.look(), CalendarAppearance{});
        // The default look uses system colours, so the grid's background must equal the
        // application palette's base colour rather than a fixed value.
        QCOMPARE(dayView(d.CalSample)->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(m_calls.isEmpty());
    QCOMPARE(m_calendarLook, customLook());
    // Looks for one key of the look; the file was removed in init, so finding it would mean that
    // Cancel had saved.
    QVERIFY(!m_settings->contains(Settings::DisplaySection, QStringLiteral("ForeColor")));
}

void TestCustomColors::resetThenOkStoresTheDefaultLook()
{
    runDialog([](frmCustomColors& d) {
        QTest::mouseClick(d.cmdReset, Qt::LeftButton);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    QCOMPARE(m_calls, (QStringList{QStringLiteral("apply"), QStringLiteral("update"), QStringLiteral("save")}));
    QCOMPARE(m_calendarLook, CalendarAppearance{});
    // A second store opened on the same path shows what was written to the file, not merely what
    // the first store holds in memory.
    SettingsStore reread(m_settings->path());
    // System colours are stored as signed 32-bit numbers with the top bit set and the colour's
    // number in the low bits: -2147483648 + 18 = -2147483630 is system colour 18, and -2147483648
    // + 15 = -2147483633 is system colour 15.
    QCOMPARE(reread.read(Settings::DisplaySection, QStringLiteral("ForeColor"), QString()),
             QStringLiteral("-2147483630"));
    QCOMPARE(reread.read(Settings::DisplaySection, QStringLiteral("BackColor"), QString()),
             QStringLiteral("-2147483633"));
    QCOMPARE(reread.read(Settings::DisplaySection, QStringLiteral("Font.Name"), QString()),
             QStringLiteral("MS Sans Serif"));
    QCOMPARE(reread.read(Settings::DisplaySection, QStringLiteral("Font.Size"), QString()), QStringLiteral("8.25"));
}

// Ties each button's index to the settings key its colour is stored under. The order is not that
// of the fields in CalendarAppearance, so a mix-up between two buttons fails in its own row.
void TestCustomColors::colourButtonSetsItsColour_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::newRow("Days") << 0 << QStringLiteral("ForeColor");
    QTest::newRow("Title") << 1 << QStringLiteral("TitleForeColor");
    QTest::newRow("Other Text") << 2 << QStringLiteral("TrailingForeColor");
    QTest::newRow("Background") << 3 << QStringLiteral("MonthBackColor");
    QTest::newRow("Title Background") << 4 << QStringLiteral("TitleBackColor");
}

void TestCustomColors::colourButtonSetsItsColour()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    // Three different bytes, so swapping red and blue cannot go unnoticed: red 0x12, green 0x34
    // and blue 0x56 become 0x563412.
    const QColor chosen(0x12, 0x34, 0x56);
    QColor preset;
    runDialog([&](frmCustomColors& d) {
        // The colour dialog opens inside the click on the button, so its callback has to be
        // waiting beforehand. `preset` is read before the new colour replaces it.
        whenModal<QColorDialog>([&](QColorDialog* colours) {
            preset = colours->currentColor();
            colours->setCurrentColor(chosen);
            colours->accept();
        });
        QTest::mouseClick(d.cmdColor[index], Qt::LeftButton);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    // Preset with the sample's colour of that button.
    const CalendarAppearance before = customLook();
    // ButtonColor holds pointers to members of CalendarAppearance, so `before.*ButtonColor[index]`
    // reads the field behind that button. For index 0 this is ForeColor, 0x000080, and the dialog
    // must have opened on dark red.
    QCOMPARE(preset, OleColor::toColor(before.*frmCustomColors::ButtonColor[index], QApplication::palette()));
    // Only that colour changed, to the Windows colour order 0x00BBGGRR.
    CalendarAppearance expected = before;
    expected.*frmCustomColors::ButtonColor[index] = 0x563412;
    // Compares the whole look, so a button that also altered some other colour or the font would
    // fail.
    QCOMPARE(m_calendarLook, expected);
    // The file holds the number in decimal: 0x563412 is written as 5649426.
    QCOMPARE(SettingsStore(m_settings->path()).read(Settings::DisplaySection, key, QString()),
             QString::number(0x563412));
}

void TestCustomColors::cancellingColourDialogChangesNothing()
{
    runDialog([](frmCustomColors& d) {
        for (int i = 0; i < frmCustomColors::ColorButtons; ++i) {
            whenModal<QColorDialog>([](QColorDialog* colours) {
                // A colour is picked before cancelling, so the test would notice a dialog that
                // takes over the current colour without asking whether it was accepted.
                colours->setCurrentColor(Qt::green);
                colours->reject();
            });
            QTest::mouseClick(d.cmdColor[i], Qt::LeftButton);
            QCOMPARE(d.look(), customLook());
        }
        // "Ok" then passes on whatever the dialog holds, which shows that the cancelled choices
        // left nothing behind.
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    QCOMPARE(m_calendarLook, customLook());
}

void TestCustomColors::systemColourPresetIsThePaletteColour()
{
    m_calendarLook = CalendarAppearance{};
    QColor offered;
    runDialog([&](frmCustomColors& d) {
        // Replaces the colour dialog by a function that notes the preset and returns nullopt,
        // which counts as cancelled.
        d.setColorChooser([&](QWidget*, const QColor& preset) -> std::optional<QColor> {
            offered = preset;
            return std::nullopt;
        });
        QTest::mouseClick(d.cmdColor[0], Qt::LeftButton); // "Days": system colour 18, button text
        QCOMPARE(offered, QApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        QTest::mouseClick(d.cmdColor[3], Qt::LeftButton); // "Background": system colour 5, window
        QCOMPARE(offered, QApplication::palette().color(QPalette::Active, QPalette::Base));
        // Being shown as a palette colour must not turn a system colour into a plain one in the
        // look, or it would stop following the desktop's colours.
        QCOMPARE(d.look(), CalendarAppearance{});
    });
}

void TestCustomColors::fontDialogGrowsAndShrinksTheDialog()
{
    m_calendarLook = CalendarAppearance{};
    runDialog([&](frmCustomColors& d) {
        // The size the dialog has as long as the sample fits into it. It is the lower limit when
        // the sample shrinks again.
        const QSize design = d.designSize();
        QCOMPARE(d.size(), design);
        // Taken back unchanged, the font stays as it was: 8.25 points.
        whenModal<QFontDialog>([&](QFontDialog* fonts) {
            fonts->accept();
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QCOMPARE(d.look(), CalendarAppearance{});
        QCOMPARE(d.size(), design);
        whenModal<QFontDialog>([&](QFontDialog* fonts) {
            QFont f = fonts->currentFont();
            // At 14 points the sample calendar needs more room than the design offers, in width
            // and in height.
            f.setPointSizeF(14);
            fonts->setCurrentFont(f);
            fonts->accept();
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QCOMPARE(d.look().FontSize, 14.0);
        const QRect sample = d.CalSample->geometry();
        // QRect::right() and bottom() name the last pixel inside the rectangle, so 1 is added to
        // get the edge. An edge beyond the design size proves that the dialog had to grow.
        QVERIFY(sample.right() + 1 > design.width());
        QVERIFY(sample.bottom() + 1 > design.height());
        // The grown dialog ends 6 pixels beyond the sample on both sides: a sample at x = 10 with
        // a width of 400 would give a width of 416.
        QCOMPARE(d.width(), sample.x() + sample.width() + 6);
        QCOMPARE(d.height(), sample.y() + sample.height() + 6);
        // Centred on the screen.
        const QSize screen = ScreenMetrics::screenSize();
        // Uses the frame geometry, title bar and borders included, and halves what the screen
        // leaves over.
        QCOMPARE(d.frameGeometry().x(), (screen.width() - d.frameGeometry().width()) / 2);
        QCOMPARE(d.frameGeometry().y(), (screen.height() - d.frameGeometry().height()) / 2);

        d.setFontChooser([](QWidget*, const QFont& f) -> std::optional<QFont> {
            // Acts as a check on the preset: for any size other than 14 it cancels, the font stays
            // at 14 points, and the size comparison below fails.
            if (f.pointSizeF() != 14.0)
                return std::nullopt; // preset from the sample
            QFont smaller = f;
            smaller.setPointSizeF(8.25);
            return smaller;
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QCOMPARE(d.look().FontSize, 8.25);
        // Back to the design size exactly, neither left large nor cut down to the sample.
        QCOMPARE(d.size(), design);
    });
}

void TestCustomColors::cancellingFontDialogChangesNothing()
{
    runDialog([](frmCustomColors& d) {
        // 20 points would make the dialog grow, so an unchanged size shows that a font which was
        // only tried and then cancelled did not touch the layout.
        const QSize size = d.size();
        whenModal<QFontDialog>([](QFontDialog* fonts) {
            QFont f = fonts->currentFont();
            f.setPointSizeF(20);
            fonts->setCurrentFont(f);
            fonts->reject();
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QCOMPARE(d.look(), customLook());
        QCOMPARE(d.size(), size);
    });
}

// Covers the default name, which may not be installed where the test runs and is then substituted,
// next to a generic family and two named ones.
void TestCustomColors::fontDialogOffersBold_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("the default, MS Sans Serif") << QStringLiteral("MS Sans Serif");
    QTest::newRow("Sans Serif") << QStringLiteral("Sans Serif");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("DejaVu Serif") << QStringLiteral("DejaVu Serif");
}

// Bold chosen in the font dialog's style list by keys, as a user does.
void TestCustomColors::fontDialogOffersBold()
{
    QFETCH(QString, family);
    m_calendarLook = CalendarAppearance{};
    m_calendarLook.FontName = family;
    runDialog([&](frmCustomColors& d) {
        // Taken back unchanged, the font stays as it was.
        whenModal<QFontDialog>([](QFontDialog* fonts) {
            // Return goes to the native window, as a key press would, and should accept the dialog
            // with its preset font.
            QTest::keyClick(fonts->windowHandle(), Qt::Key_Return);
            // If the key did not close the font dialog, it is closed here. Otherwise its modal
            // loop would go on and the test would hang.
            if (fonts->isVisible())
                fonts->reject();
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QCOMPARE(d.look(), m_calendarLook);

        QStringList offered;
        whenModal<QFontDialog>([&](QFontDialog* fonts) {
            // Key presses and the focus widget depend on the window being active, so wait for that
            // first.
            QVERIFY(QTest::qWaitForWindowActive(fonts));
            QTest::keyClick(fonts->windowHandle(), Qt::Key_Y, Qt::AltModifier); // "Font st&yle"
            // The shortcut moves the focus to the list that belongs to the label, so the focus
            // widget is the style list. The cast gives null if the focus went elsewhere.
            auto* styles = qobject_cast<QAbstractItemView*>(fonts->focusWidget());
            QVERIFY(styles);
            for (int row = 0; row < styles->model()->rowCount(); ++row)
                offered << styles->model()->index(row, 0).data().toString();
            QTest::keyClick(fonts->windowHandle(), Qt::Key_Home);
            // Goes down from the first entry until "Bold" is current. With n styles it presses
            // Down at most n times, so the loop ends even if "Bold" is not offered; the check
            // after the dialog then reports it.
            for (int row = 0; row < offered.size() && styles->currentIndex().data() != QStringLiteral("Bold"); ++row)
                QTest::keyClick(fonts->windowHandle(), Qt::Key_Down);
            QTest::keyClick(fonts->windowHandle(), Qt::Key_Return);
            if (fonts->isVisible())
                fonts->reject();
        });
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        // Which styles exist depends on the fonts installed, so the list is logged for passing
        // runs too.
        qInfo("%s: styles offered %s", qPrintable(family), qPrintable(offered.join(QStringLiteral(", "))));
        QVERIFY2(offered.contains(QStringLiteral("Bold")), qPrintable(offered.join(QStringLiteral(", "))));
        QVERIFY(d.look().FontBold);
        // Tells "Bold" from a style such as bold italic, which would also have set FontBold.
        QVERIFY(!d.look().FontItalic);
        QCOMPARE(d.look().FontName, family); // the stored name stays
        QCOMPARE(d.look().FontSize, 8.25);
        QVERIFY(d.CalSample->font().bold());
    });
}

void TestCustomColors::reopeningShowsTheChosenLook()
{
    runDialog([](frmCustomColors& d) {
        // Both choosers answer at once without opening a dialog, so this test covers how a choice
        // is carried on and not the Qt dialogs.
        d.setColorChooser([](QWidget*, const QColor&) -> std::optional<QColor> { return QColor(0x40, 0x80, 0x20); });
        d.setFontChooser([](QWidget*, const QFont& f) -> std::optional<QFont> {
            QFont g = f;
            // The font differs from customLook in family, size, bold, italic and underline, so
            // losing one of these on the way shows in the comparison.
            g.setFamily(QStringLiteral("DejaVu Sans Mono"));
            g.setPointSizeF(12);
            g.setBold(true);
            g.setItalic(false);
            g.setUnderline(true);
            return g;
        });
        QTest::mouseClick(d.cmdColor[4], Qt::LeftButton);
        QTest::mouseClick(d.cmdFont, Qt::LeftButton);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    CalendarAppearance expected = customLook();
    // Red 0x40, green 0x80 and blue 0x20 turned into 0x00BBGGRR. The fields not set here keep
    // their values from customLook.
    expected.TitleBackColor = 0x208040;
    expected.FontName = QStringLiteral("DejaVu Sans Mono");
    expected.FontSize = 12;
    expected.FontBold = true;
    expected.FontItalic = false;
    expected.FontUnderline = true;
    QCOMPARE(m_calendarLook, expected);
    m_calls.clear();
    // A new dialog object, opened on what "apply" stored in m_calendarLook, has to show the choice
    // again and not the defaults.
    runDialog([&](frmCustomColors& d) {
        QCOMPARE(d.look(), expected);
        QCOMPARE(d.CalSample->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(d.CalSample->font().bold());
        // Looks at the drawn pixels as well: the title bar's background must have the chosen
        // colour, not just the look's field.
        QCOMPARE(dominantColour(titleBar(d.CalSample)), QColor(0x40, 0x80, 0x20));
        QVERIFY(d.size() != d.designSize()); // 12-point bold sample outgrows the design
    });
}

void TestCustomColors::chosenColourStoredAsBgrAndShownAfterRestart()
{
    runDialog([](frmCustomColors& d) {
        whenModal<QColorDialog>([](QColorDialog* colours) {
            colours->setCurrentColor(QColor(0xF0, 0xE0, 0x10));
            colours->accept();
        });
        QTest::mouseClick(d.cmdColor[3], Qt::LeftButton); // "Background"
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    QFile ini(m_settings->path());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Searches the raw file text, which fixes the stored form itself: blue 0x10, green 0xE0 and
    // red 0xF0 give 16 * 65536 + 224 * 256 + 240 = 1106160.
    QVERIFY(ini.readAll().contains("MonthBackColor=1106160")); // 0x0010E0F0

    // A new run: read the store afresh and show a calendar in it.
    SettingsStore restarted(m_settings->path());
    CalendarAppearance look;
    Settings::LoadAppearance(restarted, look);
    QCOMPARE(look.MonthBackColor, 0x0010E0F0);
    // The font and the other colours have to survive the file as well, not just the one that was
    // changed.
    QCOMPARE(look, m_calendarLook);
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 16));
    ApplyCalendarAppearance(&calendar, look);
    // The calendar is never shown, so no layout has given it a size; without this it would be
    // drawn at a default size that says little about its proportions.
    calendar.resize(calendar.sizeHint());
    QCOMPARE(dominantColour(dayView(&calendar)), QColor(0xF0, 0xE0, 0x10));
    // TitleBackColor still comes from customLook: 0x800000 in the stored order is blue 0x80, hence
    // navy here.
    QCOMPARE(dominantColour(titleBar(&calendar)), QColor(0x00, 0x00, 0x80));
    // Every day, weekends included, in "Days"; the neighbouring months' days in "Other Text".
    QCOMPARE(textColours(&calendar, false), (QSet<QRgb>{QColor(0x80, 0, 0).rgb(), QColor(0x80, 0x80, 0x80).rgb()}));
    // The day names share the colour of "Days"; the expected set has one entry, so another colour
    // in any column of the header would fail.
    QCOMPARE(textColours(&calendar, true), QSet<QRgb>{QColor(0x80, 0, 0).rgb()});
}

void TestCustomColors::lookStoredOnWindowsShowsTheSameColours()
{
    // As Windows writes them: system colour 18 and white.
    m_settings->write(Settings::DisplaySection, QStringLiteral("ForeColor"), QStringLiteral("-2147483630"));
    m_settings->write(Settings::DisplaySection, QStringLiteral("MonthBackColor"), QStringLiteral("16777215"));
    m_settings->write(Settings::DisplaySection, QStringLiteral("TitleBackColor"), QStringLiteral("255"));
    // Writes the values out, since the look is read below through a second store on the same file.
    QVERIFY(m_settings->sync());
    CalendarAppearance look;
    Settings::LoadAppearance(SettingsStore(m_settings->path()), look);
    // Read back as a reference to system colour 18 and not resolved to a fixed colour while
    // loading. The palette comes in later, when the look is applied.
    QCOMPARE(look.ForeColor, OleColor::system(18));
    QCOMPARE(look.MonthBackColor, 0xFFFFFF);
    QCalendarWidget calendar;
    ApplyCalendarAppearance(&calendar, look);
    calendar.resize(calendar.sizeHint());
    const QPalette days = dayView(&calendar)->palette();
    // System colour 18 is the button text colour, so the days take it from the palette of the
    // running desktop.
    QCOMPARE(days.color(QPalette::Active, QPalette::Text), QApplication::palette().color(QPalette::ButtonText));
    QCOMPARE(days.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(dominantColour(dayView(&calendar)), QColor(Qt::white));
    QCOMPARE(dominantColour(titleBar(&calendar)), QColor(Qt::red)); // 255 is red: 0x00BBGGRR
}

void TestCustomColors::blocksOnlyTheCalendarWindow_data()
{
    // The third window decides how deep the nesting goes: with 0 only the dialog is modal, with 1
    // or 2 a chooser lies over it and the dialog must be blocked as well.
    QTest::addColumn<int>("chooser"); // 0 none, 1 the colour chooser, 2 the font chooser
    QTest::newRow("dialog") << 0;
    QTest::newRow("colour chooser over it") << 1;
    QTest::newRow("font chooser over it") << 2;
}

void TestCustomColors::blocksOnlyTheCalendarWindow()
{
    // The tray icons are windows of their own: while the dialog (and a
    // chooser it opens) is up they still take clicks; the calendar window
    // it belongs to does not.
    QFETCH(int, chooser);
    // Stands for the calendar window and is the dialog's parent, the one window that has to be
    // blocked. The tray button has no parent and so belongs to a separate window.
    QWidget calendarWindow;
    auto* inCalendar = new QPushButton(QStringLiteral("calendar"), &calendarWindow);
    calendarWindow.show();
    QPushButton trayIcon(QStringLiteral("tray"));
    trayIcon.show();
    // Clicks are sent to native windows, so both must be on the screen before the first one.
    QVERIFY(QTest::qWaitForWindowExposed(&calendarWindow));
    QVERIFY(QTest::qWaitForWindowExposed(&trayIcon));
    QSignalSpy calendarClicks(inCalendar, &QPushButton::clicked);
    QSignalSpy trayClicks(&trayIcon, &QPushButton::clicked);

    frmCustomColors dialog(m_calendarLook, m_clock->today(), &calendarWindow);
    // Counts clicks on a button of the dialog itself, to show whether an open chooser blocks the
    // dialog.
    QSignalSpy dialogClicks(dialog.cmdReset, &QPushButton::clicked);
    bool ran = false;
    // Through the windows, as the window system delivers clicks: that is
    // where a modal window blocks them.
    const auto click = [](QWidget* button) {
        QWidget* window = button->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
    };
    // Run once per row while `top` is the uppermost modal window. It clicks the tray, the calendar
    // and, if a chooser is on top, the dialog beneath it, then closes `top` so that its exec()
    // returns.
    const auto clickAround = [&](QWidget* top) {
        click(&trayIcon);
        click(inCalendar);
        // With no chooser open the dialog is meant to take clicks, so it is left out and its count
        // stays 0 in that row too.
        if (top != &dialog)
            click(dialog.cmdReset);
        ran = true;
        qobject_cast<QDialog*>(top)->reject();
    };
    whenModal([&](QWidget* top) {
        QCOMPARE(top, &dialog);
        if (chooser == 0)
            return clickAround(top);
        // Set up before the click below, which opens the chooser and returns only after this
        // callback has rejected it.
        whenModal([&](QWidget* over) {
            QVERIFY(over != &dialog);
            clickAround(over);
        });
        QTest::mouseClick(chooser == 1 ? dialog.cmdColor[0] : dialog.cmdFont, Qt::LeftButton);
        // Reached once the chooser is gone; it ends the outer exec().
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(ran);
    // The tray button's single click proves that clicks sent this way do arrive, so the two zeros
    // below mean "blocked" and not "never delivered".
    QCOMPARE(trayClicks.count(), 1);
    QCOMPARE(calendarClicks.count(), 0);
    QCOMPARE(dialogClicks.count(), 0);
}

// Runs the tests under a QApplication, which the widgets and the palette comparisons need.
QTEST_MAIN(TestCustomColors)
#include "tst_customcolors.moc"
