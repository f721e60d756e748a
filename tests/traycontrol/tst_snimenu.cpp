// The tray menu as a StatusNotifierItem host reads it, and the items on a
// private session bus as a host sees them.
#include "traycontrol/SniItem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

namespace {

QIcon square(Qt::GlobalColor color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return QIcon(p);
}

} // namespace

class tst_snimenu : public QObject
{
    Q_OBJECT

private slots:
    void labels_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::newRow("double ampersand is one") << "Exit && Unload" << "Exit & Unload";
        QTest::newRow("mnemonic") << "&Say The Time" << "_Say The Time";
        QTest::newRow("mnemonic after a literal") << "A && &B" << "A & _B";
        QTest::newRow("underscore doubled") << "a_b" << "a__b";
        QTest::newRow("plain") << "Restore" << "Restore";
    }
    void labels()
    {
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QCOMPARE(SniMenuExporter::label(caption), label);
    }

    void layoutFollowsTheMenu()
    {
        QWidget owner;
        owner.setWindowIcon(square(Qt::red));
        QMenu menu(&owner);
        auto* banner = new QWidgetAction(&menu);
        banner->setText(QStringLiteral("Tavrin  Calendar"));
        banner->setIcon(square(Qt::blue)); // the wide banner picture
        menu.addAction(banner);
        menu.addSeparator();
        QAction* exit = menu.addAction(QStringLiteral("Exit && Unload"));

        SniMenuExporter exporter;
        exporter.setMenu(&menu);
        const SniMenuLayout root = exporter.layout(0, -1, {});
        QCOMPARE(root.children.size(), 3);
        const QVariantMap first = root.children[0].properties;
        // The banner: the window's icon and the caption with single blanks.
        QCOMPARE(first.value("label").toString(), QStringLiteral("Tavrin Calendar"));
        QImage icon;
        QVERIFY(icon.loadFromData(first.value("icon-data").toByteArray(), "PNG"));
        QCOMPARE(icon.pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(root.children[1].properties.value("type").toString(), QStringLiteral("separator"));
        QCOMPARE(root.children[2].properties.value("label").toString(), QStringLiteral("Exit & Unload"));
        QVERIFY(root.children[2].properties.value("enabled").toBool());

        // Disabled while a modal window is open: the host hears of it.
        QSignalSpy changed(&exporter, &SniMenuExporter::itemsChanged);
        exit->setEnabled(false);
        QCOMPARE(changed.count(), 1);
        const auto updated = changed.first().first().value<SniMenuItemList>();
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().id, root.children[2].id);
        QVERIFY(!updated.first().properties.value("enabled").toBool());

        // A click on a disabled item does nothing; an enabled one triggers
        // after the host's call has returned.
        QSignalSpy triggered(exit, &QAction::triggered);
        exporter.event(root.children[2].id, QStringLiteral("clicked"));
        QTest::qWait(50);
        QCOMPARE(triggered.count(), 0);
        exit->setEnabled(true);
        exporter.event(root.children[2].id, QStringLiteral("clicked"));
        QCOMPARE(triggered.count(), 0);
        QTRY_COMPARE(triggered.count(), 1);

        // Items added later change the layout's revision.
        QSignalSpy layout(&exporter, &SniMenuExporter::layoutChanged);
        menu.addAction(QStringLiteral("Restore"));
        QCOMPARE(layout.count(), 1);
        QCOMPARE(exporter.layout(0, -1, {}).children.size(), 4);
    }

    void itemsOnTheBus()
    {
        QProcess bus;
        bus.start(QStringLiteral("dbus-daemon"), {"--session", "--print-address", "--nofork", "--nopidfile"});
        if (!bus.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(bus.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        {
            QDBusConnection host = QDBusConnection::connectToBus(address, QStringLiteral("host"));
            QVERIFY(host.isConnected());
            SniItem::registerTypes();
            QMenu menu;
            menu.addAction(QStringLiteral("Exit && Unload"));
            SniItem weekday(QStringLiteral("TavrinCal-1-weekday"), QStringLiteral("Tavrin Calendar 1 (weekday)"));
            SniItem day(QStringLiteral("TavrinCal-3-day"), QStringLiteral("Tavrin Calendar 3 (day)"));
            weekday.setIcon(square(Qt::green));
            weekday.setToolTip(QStringLiteral("Tip"));
            weekday.setMenu(&menu);
            QVERIFY(weekday.show());
            QVERIFY(day.show());
            QVERIFY(host.interface()->isServiceRegistered(weekday.serviceName()));
            QSignalSpy clicks(&weekday, &SniItem::activated);

            const auto get = [&](const SniItem& item, const char* name) {
                QDBusMessage m = QDBusMessage::createMethodCall(item.serviceName(), "/StatusNotifierItem",
                                                                "org.freedesktop.DBus.Properties", "Get");
                m << QStringLiteral("org.kde.StatusNotifierItem") << QString::fromLatin1(name);
                QDBusPendingCall call = host.asyncCall(m);
                // The item answers from this very event loop.
                for (int i = 0; i < 500 && !call.isFinished(); ++i)
                    QTest::qWait(10);
                return call.reply().arguments().value(0).value<QDBusVariant>().variant();
            };
            // Each item its own name and title, in reading order.
            QCOMPARE(get(weekday, "Id").toString(), QStringLiteral("TavrinCal-1-weekday"));
            QCOMPARE(get(day, "Id").toString(), QStringLiteral("TavrinCal-3-day"));
            QCOMPARE(get(day, "Title").toString(), QStringLiteral("Tavrin Calendar 3 (day)"));
            QCOMPARE(get(weekday, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
            QCOMPARE(get(day, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/NO_DBUSMENU"));
            const SniPixmapList pixmaps = qdbus_cast<SniPixmapList>(get(weekday, "IconPixmap").value<QDBusArgument>());
            QCOMPARE(pixmaps.size(), 1);
            QCOMPARE(pixmaps[0].width, 16);
            // ARGB in network order: opaque green.
            QCOMPARE(pixmaps[0].argb.left(4), QByteArray("\xff\x00\xff\x00", 4));
            const SniToolTip tip = qdbus_cast<SniToolTip>(get(weekday, "ToolTip").value<QDBusArgument>());
            QCOMPARE(tip.title, QStringLiteral("Tip"));

            // The host's calls: activation is a left click, the context menu a right one.
            for (const char* method : {"Activate", "ContextMenu", "SecondaryActivate"}) {
                QDBusMessage m = QDBusMessage::createMethodCall(weekday.serviceName(), "/StatusNotifierItem",
                                                                "org.kde.StatusNotifierItem", method);
                m << 0 << 0;
                host.asyncCall(m);
            }
            QTRY_COMPARE(clicks.count(), 3);
            QCOMPARE(clicks[0].first().toInt(), 1);
            QCOMPARE(clicks[1].first().toInt(), 2);
            QCOMPARE(clicks[2].first().toInt(), 4);

            // The menu as the host reads it.
            QDBusMessage m = QDBusMessage::createMethodCall(weekday.serviceName(), "/MenuBar", "com.canonical.dbusmenu",
                                                            "GetLayout");
            m << 0 << -1 << QStringList();
            QDBusPendingCall call = host.asyncCall(m);
            QTRY_VERIFY(call.isFinished());
            QCOMPARE(call.reply().type(), QDBusMessage::ReplyMessage);
            const SniMenuLayout layout = qdbus_cast<SniMenuLayout>(call.reply().arguments().value(1).value<QDBusArgument>());
            QCOMPARE(layout.children.size(), 1);
            QCOMPARE(layout.children[0].properties.value("label").toString(), QStringLiteral("Exit & Unload"));

            // Not offered: with them, xfce4-panel drops items on some starts.
            QDBusPendingCall introspect = host.asyncCall(QDBusMessage::createMethodCall(
                weekday.serviceName(), "/MenuBar", "org.freedesktop.DBus.Introspectable", "Introspect"));
            QTRY_VERIFY(introspect.isFinished());
            const QString introspection = introspect.reply().arguments().value(0).toString();
            QVERIFY(introspection.contains(QLatin1String("GetLayout")));
            QVERIFY(!introspection.contains(QLatin1String("ItemsPropertiesUpdated")));
            QVERIFY(!introspection.contains(QLatin1String("EventGroup")));

            // Hidden: the name leaves the bus, which tells the watcher.
            weekday.hide();
            QTRY_VERIFY(!host.interface()->isServiceRegistered(weekday.serviceName()));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
        bus.terminate();
        bus.waitForFinished(5000);
    }
};

QTEST_MAIN(tst_snimenu)
#include "tst_snimenu.moc"
