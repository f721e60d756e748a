#include "calendar/NoTrayNotice.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The host answers of successive checks, and what the notice makes of them.
class TestNoTrayNotice : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QList<int>>("answers"); // 1 host, 0 none, -1 cannot tell
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<bool>("noHostAtEnd");

        QTest::newRow("host from the start") << QList<int>{1} << QList<bool>{} << false;
        QTest::newRow("cannot tell") << QList<int>{-1} << QList<bool>{} << false;
        QTest::newRow("no host, stays away") << QList<int>{0, 0, 0} << QList<bool>{true} << true;
        QTest::newRow("no host, then one comes") << QList<int>{0, 0, 1} << QList<bool>{true, false} << false;
    }

    void answers()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QList<bool>, changes);
        QFETCH(bool, noHostAtEnd);

        QWidget window;
        int asked = 0;
        NoTrayNotice notice([&] { return answers.value(asked++, answers.constLast()); }, &window);
        QSignalSpy changed(&notice, &NoTrayNotice::noHostChanged);
        notice.start(10);
        QVERIFY(!notice.noHost());
        // The first check after the wait, then one a second while no host is there.
        QTRY_COMPARE_WITH_TIMEOUT(asked >= answers.size(), true, 5000);
        QTest::qWait(50);
        QList<bool> seen;
        for (const QList<QVariant>& c : changed)
            seen << c.at(0).toBool();
        QCOMPARE(seen, changes);
        QCOMPARE(notice.noHost(), noHostAtEnd);
        if (!noHostAtEnd) {
            // Nothing is watched any more once a host is there (or cannot be known).
            const int settled = asked;
            QTest::qWait(1200);
            QCOMPARE(asked, settled);
        }
    }

    void textSaysWhereAndHow()
    {
        const QString text = NoTrayNotice::text();
        QVERIFY(text.contains(QLatin1String("notification area")));
        QVERIFY(text.contains(QLatin1String("GNOME")) && text.contains(QLatin1String("AppIndicator")));
        QVERIFY(text.contains(QLatin1String("again from the applications menu")));
    }
};

QTEST_MAIN(TestNoTrayNotice)
#include "tst_notraynotice.moc"
