/*
 * Checks the About window in two ways: built directly from a product description, and brought up
 * by the tray control itself. Texts that need no showing, such as the version line and the update
 * address, are read from a freshly built window. For the rest, ShowAbout blocks while the window
 * is modal, so the checks are handed to whenModal beforehand, run while the window is up and end
 * the showing; the code after ShowAbout then looks at what is left. The URL opener is shared by
 * all windows, and replacing it lets the button tests record addresses instead of opening them.
 */
#include "about/AboutSettings.h"
#include "about/ProgramAbout.h"
#include "about/frmAbout.h"
#include "common/ModalDialog.h"
#include "shared/ScreenMetrics.h"
#include "traycontrol/LibraryAbout.h"
#include "traycontrol/orvSysTray.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

namespace {

// Expected positions are written in twips and converted at the screen's own scale, so the layout
// checks are not tied to one resolution. At 96 dpi 15 twips make a pixel. The argument is a double
// because one position is 247.5.
int px(double twips) { return ScreenMetrics::twipsToPixelsX(twips); }
int py(double twips) { return ScreenMetrics::twipsToPixelsY(twips); }

} // namespace

class tst_about : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every data row. The opener set in webButtonsOpenThenClose refers to
    // that function's locals, so it must not outlive the call.
    void cleanup() { frmAbout::setUrlOpener({}); }

    void versionLines_data()
    {
        // 0 stands for the program and 1 for the library, whose description takes no edition, so
        // the edition column goes unused in that row.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("expected");
        // The blank before the edition and the one after it both stay when the edition is empty.
        QTest::newRow("program, empty edition: two blanks") << 0 << "" << "Version v3.0  (Build 25)";
        QTest::newRow("program with an edition") << 0 << "Beta" << "Version v3.0 Beta (Build 25)";
        QTest::newRow("library: tag right after the minor number") << 1 << ""
                                                                   << "Version v1.0SysTr6 (Build 29)";
    }
    void versionLines()
    {
        QFETCH(int, which);
        QFETCH(QString, edition);
        QFETCH(QString, expected);
        const AboutProduct product = which == 0 ? ProgramAboutProduct(edition) : LibraryAboutProduct();
        frmAbout window(product);
        QCOMPARE(window.VersionLine(), expected);
        // Six characters are exactly SysTr6, so the tag itself brings no blank at either end.
        QCOMPARE(QString::fromLatin1(kLibraryEditionTag).size(), 6);
    }

    void updateCheckAddress_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("query");
        QTest::newRow("program") << 0 << "app=Tavrin Calendar&vermaj=3&vermin=0&verrev=25";
        QTest::newRow("library") << 1 << "app=Orvane System Tray Icon Control&vermaj=1&vermin=0&verrev=29";
    }
    void updateCheckAddress()
    {
        QFETCH(int, which);
        QFETCH(QString, query);
        frmAbout window(which == 0 ? ProgramAboutProduct(QString()) : LibraryAboutProduct());
        // The address is compared as plain text, with the blanks of the product name still
        // unencoded.
        QCOMPARE(window.UpdateCheckAddress(), MakerWebSite() + "/checkversion.asp?" + query);
    }

    void contactTextAndCaptions()
    {
        frmAbout window(ProgramAboutProduct(QString()));
        bool checked = false;
        // A failing QCOMPARE leaves just this lambda, not the test function. The flag is therefore
        // set after the last comparison and tested once ShowAbout has returned, which also catches
        // a callback that never ran.
        whenModal([&](QWidget* modal) {
            QCOMPARE(modal, &window);
            QCOMPARE(window.windowTitle(), QStringLiteral("About Tavrin Calendar"));
            QCOMPARE(window.ProgDisp->text(), QStringLiteral("Tavrin Calendar"));
            QCOMPARE(window.VerDisp->text(), QStringLiteral("Version v3.0  (Build 25)"));
            QCOMPARE(window.txtProgType->toPlainText(), frmAbout::FreewareNotice());
            const QString expected = "Send Suggestions To:\r\n" + SuggestionsAddress()
                + "\r\n\r\nTechnical Support:\r\n" + SupportAddress()
                + "\r\n\r\nVisit Orvane on the Web:\r\n" + MakerWebSite();
            QCOMPARE(window.ContactText(), expected);
            // The expected text holds seven CRLF breaks, two of them ending blank lines, so the
            // box must show eight lines: each CRLF counts as one break, not two.
            QCOMPARE(window.txtInfo->toPlainText().split('\n').size(), 8);
            QCOMPARE(window.ProgDisp->font().pointSizeF(), 12.0);
            QCOMPARE(window.VerDisp->font().pointSizeF(), 9.75);
            QCOMPARE(window.cmdCheckUpdate->text(), QStringLiteral("Check for &Updates"));
            QCOMPARE(window.cmdAbout_OK->text(), QStringLiteral("OK!"));
            checked = true;
            window.cmdAbout_OK->click();
        });
        window.ShowAbout(QIcon(), 1, QString());
        QVERIFY(checked);
        QVERIFY(!window.isVisible());

        // A second showing starts from the designed text again.
        checked = false;
        // The same window is reused, so text appended to the first showing's contents, or a
        // freeware notice left from kind 1, would show up here.
        whenModal([&](QWidget*) {
            QVERIFY(!window.ContactText().endsWith("\r\n"));
            QVERIFY(window.ContactText().endsWith(MakerWebSite()));
            QCOMPARE(window.txtProgType->toPlainText(), QString()); // any other notice kind
            checked = true;
            window.close();
        });
        window.ShowAbout(QIcon(), 2, QString());
        QVERIFY(checked);
    }

    void layoutFromTwips()
    {
        frmAbout window(ProgramAboutProduct(QString()));
        // The size is already right before the first showing. With 15 twips to the pixel it comes
        // to 417 by 288.
        QCOMPARE(window.size(), QSize(px(6255), py(4320)));
        whenModal([&](QWidget*) {
            // Setting ABOUT_SHOT to a file name saves a picture of the window there; the checks
            // run either way.
            if (qEnvironmentVariableIsSet("ABOUT_SHOT"))
                window.grab().save(qEnvironmentVariable("ABOUT_SHOT"));
            QCOMPARE(window.Picture3->pos(), QPoint(px(60), py(247.5)));
            // Pictures are checked in plain pixels, not through px and py: they keep their size
            // whatever the screen's scale.
            QCOMPARE(window.Picture3->pixmap().size(), QSize(140, 91));
            QCOMPARE(window.cmdAbout_OK->geometry(), QRect(px(2400), py(3840), px(1815), py(372)));
            QCOMPARE(window.cmdCheckUpdate->geometry(), QRect(px(4320), py(3840), px(1815), py(375)));
            QCOMPARE(window.txtInfo->geometry(), QRect(px(3000), py(2040), px(3015), py(1575)));
            QCOMPARE(window.Picture1->pixmap().size(), QSize(32, 32));
            QCOMPARE(window.Picture4->pixmap().size(), QSize(32, 32));
            window.close();
        });
        window.ShowAbout(QIcon(), 1, QString());
    }

    void productButtons_data()
    {
        QTest::addColumn<QString>("productWeb");
        QTest::addColumn<bool>("productShown");
        QTest::addColumn<int>("orvaneHeightTwips");
        // Without a product page the maker's button also takes the room of the hidden one: 1335
        // twips high instead of 615, from the same top edge at 2160.
        QTest::newRow("no product page") << "" << false << 1335;
        QTest::newRow("product page") << (MakerWebSite() + "/tavrin_calendar/") << true << 615;
    }
    void productButtons()
    {
        QFETCH(QString, productWeb);
        QFETCH(bool, productShown);
        QFETCH(int, orvaneHeightTwips);
        frmAbout window(ProgramAboutProduct(QString()));
        whenModal([&](QWidget*) {
            QCOMPARE(window.cmdOtherApps->isVisible(), productShown);
            // As designed, but as wide as the widest web button's caption
            // needs where that is more.
            int width = qMax(px(1935), window.cmdOrvane->sizeHint().width());
            // A hidden button must not widen the visible one, so its caption counts only when it
            // is shown. Both buttons then share the larger width.
            if (productShown)
                width = qMax(width, window.cmdOtherApps->sizeHint().width());
            QCOMPARE(window.cmdOrvane->geometry(), QRect(px(120), py(2160), width, py(orvaneHeightTwips)));
            if (productShown)
                QCOMPARE(window.cmdOtherApps->width(), width);
            if (productShown)
                QCOMPARE(window.cmdOtherApps->text(), QStringLiteral("Tavrin Calendar's Web"));
            window.close();
        });
        window.ShowAbout(QIcon(), 1, productWeb);
        QCOMPARE(window.ProductPage, productWeb);
    }

    void emptyProductWebKeepsProductPage()
    {
        frmAbout window(ProgramAboutProduct(QString()));
        whenModal([&](QWidget*) { window.close(); });
        // The first showing stores an address; the second passes none and must leave the stored
        // one in place.
        window.ShowAbout(QIcon(), 1, QStringLiteral("https://example.org/p/"));
        whenModal([&](QWidget*) { window.close(); });
        window.ShowAbout(QIcon(), 1, QString());
        QCOMPARE(window.ProductPage, QStringLiteral("https://example.org/p/"));
    }

    void webButtonsOpenThenClose_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openerSucceeds");
        const QString page = MakerWebSite() + "/tavrin_calendar/";
        const QString check = MakerWebSite()
            + "/checkversion.asp?app=Tavrin Calendar&vermaj=3&vermin=0&verrev=25";
        QTest::newRow("maker, opened") << "cmdOrvane" << MakerWebSite() << true;
        QTest::newRow("maker, failed") << "cmdOrvane" << MakerWebSite() << false;
        QTest::newRow("product, opened") << "cmdOtherApps" << page << true;
        QTest::newRow("product, failed") << "cmdOtherApps" << page << false;
        QTest::newRow("update, opened") << "cmdCheckUpdate" << check << true;
        QTest::newRow("update, failed") << "cmdCheckUpdate" << check << false;
    }
    void webButtonsOpenThenClose()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        QFETCH(bool, openerSucceeds);
        QList<QUrl> opened;
        bool visibleWhenOpened = false;
        frmAbout window(ProgramAboutProduct(QString()));
        // Records the address and whether the window was still up at that moment, then reports
        // success or failure as the row asks.
        frmAbout::setUrlOpener([&](const QUrl& url) {
            opened << url;
            visibleWhenOpened = window.isVisible();
            return openerSucceeds;
        });
        // Nothing here closes the window: the click alone has to end the modal showing, even when
        // the opener returns false.
        whenModal([&](QWidget*) { window.findChild<QPushButton*>(button)->click(); });
        window.ShowAbout(QIcon(), 1, MakerWebSite() + "/tavrin_calendar/");
        QCOMPARE(opened.size(), 1);
        QVERIFY(visibleWhenOpened);
        QCOMPARE(opened.first(), QUrl(address));
        // Blanks of the product name reach the desktop as blanks (encoded only on the wire).
        if (button == "cmdCheckUpdate")
            QVERIFY(opened.first().query(QUrl::FullyDecoded).contains("app=Tavrin Calendar&"));
        QVERIFY(!window.isVisible());
    }

    void controlShowsTheLibrarysAboutBox()
    {
        orvSysTray control;
        QString title, version, product;
        // Starts as true so that the false expected later can only come from reading the button.
        bool productVisible = true;
        // ShowAboutBox gives no access to its window, so it is reached as the modal widget and its
        // children by object name. The texts are copied out because the window need not exist once
        // the call returns.
        whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            version = modal->findChild<QLabel*>("VerDisp")->text();
            product = modal->findChild<QLabel*>("ProgDisp")->text();
            productVisible = modal->findChild<QPushButton*>("cmdOtherApps")->isVisible();
            QVERIFY(!modal->windowIcon().isNull());
            modal->close();
        });
        control.ShowAboutBox();
        QCOMPARE(title, QStringLiteral("About Orvane System Tray Icon Control"));
        QCOMPARE(product, QStringLiteral("Orvane System Tray Icon Control"));
        QCOMPARE(version, QStringLiteral("Version v1.0SysTr6 (Build 29)"));
        QVERIFY(!productVisible);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main with the QApplication that the widgets need. The class is declared in this .cpp,
// so its moc output has to be included after it.
QTEST_MAIN(tst_about)
#include "tst_about.moc"
