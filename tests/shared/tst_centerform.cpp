// Centring a window whose size changes after it was centred and shown.
#include "shared/CenterForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class tst_centerform : public QObject
{
    Q_OBJECT

private slots:
    void sizeAfterShowing_data()
    {
        QTest::addColumn<bool>("fixedSize");
        QTest::addColumn<bool>("beforeExposed");
        QTest::addColumn<bool>("centredAgain");
        // The window's real size comes only after it was centred and shown
        // (the calendar's first showing on KWin): centred again.
        QTest::newRow("fixed size, grows once on the screen") << true << false << true;
        QTest::newRow("fixed size, grows while being shown") << true << true << true;
        // The user resizing a window moves nothing.
        QTest::newRow("resizable, resized") << false << false << false;
    }

    void sizeAfterShowing()
    {
        QFETCH(bool, fixedSize);
        QFETCH(bool, beforeExposed);
        QFETCH(bool, centredAgain);

        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        QWidget w;
        const QSize first(120, 80), real(400, 300);
        if (fixedSize)
            w.setFixedSize(first);
        else
            w.resize(first);
        CenterForm(&w, screen);
        w.show();
        const auto grow = [&] {
            if (fixedSize)
                w.setFixedSize(real);
            else
                w.resize(real);
        };
        if (beforeExposed)
            grow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint firstPlace = w.frameGeometry().topLeft();
        if (!beforeExposed)
            grow();
        QCOMPARE(w.size(), real);

        const QPoint centred(area.left() + (area.width() - w.frameGeometry().width()) / 2,
                             area.top() + (area.height() - w.frameGeometry().height()) / 2);
        if (centredAgain) {
            QTRY_COMPARE(w.frameGeometry().topLeft(), centred);
        } else {
            // A new size is acted on when it comes (its resize event).
            QCoreApplication::processEvents();
            QCOMPARE(w.frameGeometry().topLeft(), firstPlace);
        }
    }
};

QTEST_MAIN(tst_centerform)
#include "tst_centerform.moc"
