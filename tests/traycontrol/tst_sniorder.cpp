// The order in which StatusNotifierItems reach the watcher: hosts place and
// remember items by their order of arrival. A watcher of our own on a private
// session bus answers late, refuses, lists late or reads the items late.
#include "traycontrol/SniItem.h"
#include "traycontrol/SniRegistrar.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

QIcon square(Qt::GlobalColor color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return QIcon(p);
}

// How the watcher behaves.
struct Behaviour
{
    int refuseFirst = 0;   // calls answered with an error first
    int answerAfter = 0;   // ms before each answer
    int listAfter = 0;     // ms after the answer before the item is listed
    bool host = false;     // a host is registered and reads each item
    int readAfter = 0;     // ms after the listing before the host reads
    // ms after the first read before the host reads the menu, reading the
    // picture again every 150 ms until then (-1: it never reads the menu)
    int menuAfter = -1;
    // ms after the first call before the host registers, and then takes
    // the items listed so far in the watcher's order (-1: there from the
    // start)
    int hostAfter = -1;
    bool newestFirst = false; // the watcher lists the newest item first
    int missFirst = 0;        // registrations whose news the host misses
};

} // namespace

class FakeWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

public:
    FakeWatcher(const QDBusConnection& bus, const Behaviour& behaviour)
        : m_bus(bus)
        , m_behaviour(behaviour)
    {
    }

    // One line per call that reached the watcher: who, and how many items
    // were answered, listed and read by the host by then.
    struct Arrival
    {
        QString service;
        int answered;
        int listed;
        int read;
        int menus;
    };
    QList<Arrival> arrivals;
    QStringList listed;
    // The host's items, left to right as it places them.
    QStringList taken;
    int answered = 0;
    int read = 0;
    int menus = 0;
    int calls = 0;

    QStringList RegisteredStatusNotifierItems() const { return listed; }
    bool IsStatusNotifierHostRegistered() const { return m_behaviour.host && m_hostRegistered; }
    int ProtocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        const QString name = service.startsWith(QLatin1Char('/')) ? message.service() : service;
        arrivals.append({name, answered, int(listed.size()), read, menus});
        if (arrivals.size() == 1 && m_behaviour.host && !m_hostRegistered)
            QTimer::singleShot(m_behaviour.hostAfter, this, [this] {
                m_hostRegistered = true;
                for (const QString& item : std::as_const(listed))
                    take(item);
            });
        message.setDelayedReply(true);
        const bool refuse = ++calls <= m_behaviour.refuseFirst;
        QTimer::singleShot(m_behaviour.answerAfter, this, [this, message, name, refuse] {
            if (refuse) {
                m_bus.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("not ready")));
                return;
            }
            ++answered;
            m_bus.send(message.createReply());
            QTimer::singleShot(m_behaviour.listAfter, this, [this, name] {
                if (!listed.contains(name)) {
                    if (m_behaviour.newestFirst)
                        listed.prepend(name);
                    else
                        listed.append(name);
                }
                if (m_behaviour.host && m_hostRegistered && ++m_news > m_behaviour.missFirst)
                    take(name);
            });
        });
    }

private:
    void take(const QString& name)
    {
        taken.append(name);
        QTimer::singleShot(m_behaviour.readAfter, this, [this, name] { readItem(name); });
    }

    void readItem(const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(name, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
        // Counted when asked: the item cannot have answered before.
        ++read;
        m_bus.asyncCall(get);
        if (m_behaviour.menuAfter < 0)
            return;
        // A host still busy with the item: it reads the picture again and
        // again, and the menu last.
        auto* busy = new QTimer(this);
        connect(busy, &QTimer::timeout, this, [this, get] { m_bus.asyncCall(get); });
        busy->start(150);
        QTimer::singleShot(m_behaviour.menuAfter, this, [this, name, busy] {
            delete busy;
            QDBusMessage layout = QDBusMessage::createMethodCall(name, QStringLiteral("/MenuBar"),
                                                                 QStringLiteral("com.canonical.dbusmenu"),
                                                                 QStringLiteral("GetLayout"));
            layout << 0 << -1 << QStringList();
            ++menus;
            m_bus.asyncCall(layout);
        });
    }

    QDBusConnection m_bus;
    Behaviour m_behaviour;
    int m_news = 0;
    bool m_hostRegistered = m_behaviour.hostAfter < 0;
};

class tst_sniorder : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    QString m_address;

private slots:
    void initTestCase()
    {
        m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--print-address", "--nofork", "--nopidfile"});
        if (!m_bus.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(m_bus.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        SniItem::registerTypes();
        // A watcher without a host holds up the first item for 0.6 s, not 3.
        SniRegistrar::instance()->hostPolls = 12;
    }

    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    void oneAfterAnother_data()
    {
        QTest::addColumn<int>("refuseFirst");
        QTest::addColumn<int>("answerAfter");
        QTest::addColumn<int>("listAfter");
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("readAfter");
        QTest::addColumn<bool>("byPath");
        QTest::addColumn<int>("menuAfter");
        QTest::addColumn<int>("hostAfter");
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("at once") << 0 << 0 << 0 << false << 0 << false << -1 << -1 << false;
        QTest::newRow("first call refused") << 1 << 0 << 0 << false << 0 << false << -1 << -1 << false;
        QTest::newRow("two calls refused") << 2 << 0 << 0 << false << 0 << false << -1 << -1 << false;
        QTest::newRow("answers late") << 0 << 150 << 0 << false << 0 << false << -1 << -1 << false;
        QTest::newRow("lists late") << 0 << 0 << 150 << false << 0 << false << -1 << -1 << false;
        QTest::newRow("host reads late") << 0 << 0 << 0 << true << 150 << false << -1 << -1 << false;
        QTest::newRow("host reads late, by path") << 0 << 0 << 0 << true << 150 << true << -1 << -1 << false;
        QTest::newRow("refused, then all late") << 1 << 60 << 60 << true << 60 << false << -1 << -1 << false;
        QTest::newRow("host busy with the item, menu last") << 0 << 0 << 0 << true << 0 << false << 900 << -1 << false;
        // waybar after a restart: its watcher lists the newest item first,
        // and its host, up a moment after the watcher, takes the items
        // listed by then in that order.
        QTest::newRow("host comes late, newest listed first") << 0 << 0 << 0 << true << 0 << false << -1 << 300 << true;
    }

    // Item N+1 reaches the watcher only after the watcher has answered item
    // N, lists it and, with a host, the host has read it (and its menu, when
    // the host goes on reading the item until it reads the menu); a host
    // that comes late takes the items in the order they were shown.
    void oneAfterAnother()
    {
        QFETCH(int, refuseFirst);
        QFETCH(int, answerAfter);
        QFETCH(int, listAfter);
        QFETCH(bool, host);
        QFETCH(int, readAfter);
        QFETCH(bool, byPath);
        QFETCH(int, menuAfter);
        QFETCH(int, hostAfter);
        QFETCH(bool, newestFirst);

        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("watcher"));
        QVERIFY(bus.isConnected());
        FakeWatcher watcher(bus, {refuseFirst, answerAfter, listAfter, host, readAfter, menuAfter, hostAfter, newestFirst});
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

        std::vector<std::unique_ptr<SniItem>> items;
        QStringList names;
        for (const char* name : {"day", "month", "weekday"}) {
            items.push_back(std::make_unique<SniItem>(QString::fromLatin1(name), QString::fromLatin1(name)));
            items.back()->setIcon(square(Qt::red));
            items.back()->setRegisterByPath(byPath);
        }
        for (auto& item : items)
            QVERIFY(item->show());
        for (auto& item : items)
            names << (byPath ? bus.interface()->serviceOwner(item->serviceName()).value() : item->serviceName());

        QTRY_COMPARE_WITH_TIMEOUT(watcher.listed.size(), 3, 10000);
        if (host)
            QTRY_COMPARE(watcher.read, 3);
        if (menuAfter >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(watcher.menus, 3, 10000);
        QStringList listedOrder = names;
        if (newestFirst)
            std::reverse(listedOrder.begin(), listedOrder.end());
        QCOMPARE(watcher.listed, listedOrder);
        if (host)
            QCOMPARE(watcher.taken, names);
        // Each item's first call came after everything the one before needed.
        for (int k = 1; k < 3; ++k) {
            const auto first = std::find_if(watcher.arrivals.cbegin(), watcher.arrivals.cend(),
                                            [&](const FakeWatcher::Arrival& a) { return a.service == names[k]; });
            QVERIFY2(first->answered >= k, qPrintable(QStringLiteral("item %1 came before item %2 was answered").arg(k + 1).arg(k)));
            QVERIFY2(first->listed >= k, qPrintable(QStringLiteral("item %1 came before item %2 was listed").arg(k + 1).arg(k)));
            if (host)
                QVERIFY2(first->read >= k, qPrintable(QStringLiteral("item %1 came before the host read item %2").arg(k + 1).arg(k)));
            if (menuAfter >= 0)
                QVERIFY2(first->menus >= k, qPrintable(QStringLiteral("item %1 came while the host was still taking item %2").arg(k + 1).arg(k)));
        }
        // No item registered twice once answered.
        QCOMPARE(watcher.arrivals.size(), 3 + refuseFirst);

        items.clear();
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    }

    // A host that missed an item's news (read nothing of it) is given the
    // item again under a new name, before the next one, and the name it
    // missed leaves the bus; a host that misses that too is not asked again.
    void itemTheHostMissedIsNewsAgain_data()
    {
        QTest::addColumn<int>("missed");
        QTest::newRow("missed once") << 1;
        QTest::newRow("missed twice") << 2;
    }
    void itemTheHostMissedIsNewsAgain()
    {
        QFETCH(int, missed);
        SniRegistrar* registrar = SniRegistrar::instance();
        const int timeout = std::exchange(registrar->hostReadTimeout, 500);
        const auto restore = qScopeGuard([&] { registrar->hostReadTimeout = timeout; });
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("watcher"));
        QVERIFY(bus.isConnected());
        Behaviour behaviour;
        behaviour.host = true;
        behaviour.missFirst = missed;
        FakeWatcher watcher(bus, behaviour);
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

        std::vector<std::unique_ptr<SniItem>> items;
        for (const char* name : {"weekday", "month", "day"}) {
            items.push_back(std::make_unique<SniItem>(QString::fromLatin1(name), QString::fromLatin1(name)));
            items.back()->setIcon(square(Qt::red));
            QVERIFY(items.back()->show());
        }
        const QString first = items[0]->serviceName();
        QTRY_COMPARE_WITH_TIMEOUT(watcher.arrivals.size(), 4, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.taken.size(), 4 - missed, 10000);
        QCOMPARE(watcher.arrivals[0].service, first);
        QCOMPARE(watcher.arrivals[1].service, items[0]->serviceName());
        QVERIFY(items[0]->serviceName() != first);
        QVERIFY(!bus.interface()->isServiceRegistered(first).value());
        QStringList expected{items[1]->serviceName(), items[2]->serviceName()};
        if (missed == 1)
            expected.prepend(items[0]->serviceName());
        QCOMPARE(watcher.taken, expected);
        // Given up after one more try: nothing more comes.
        QTest::qWait(2 * registrar->hostReadTimeout);
        QCOMPARE(watcher.arrivals.size(), 4);

        items.clear();
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    }

    // An item hidden while it waits for its turn, or during it, holds up no
    // other; shown again, it comes last.
    void hiddenItemsHoldNothingUp()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("watcher"));
        QVERIFY(bus.isConnected());
        FakeWatcher watcher(bus, {0, 200, 0, false, 0});
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

        SniItem a(QStringLiteral("a"), QStringLiteral("a")), b(QStringLiteral("b"), QStringLiteral("b")),
            c(QStringLiteral("c"), QStringLiteral("c"));
        QVERIFY(a.show());
        QVERIFY(b.show());
        QVERIFY(c.show());
        QTRY_COMPARE(watcher.arrivals.size(), 1);
        a.hide(); // during its turn
        b.hide(); // waiting for it
        QTRY_COMPARE_WITH_TIMEOUT(watcher.listed.contains(c.serviceName()), true, 5000);
        QVERIFY(b.show());
        QTRY_COMPARE_WITH_TIMEOUT(watcher.listed.contains(b.serviceName()), true, 5000);
        QCOMPARE(watcher.arrivals.size(), 3);
        QCOMPARE(watcher.arrivals[1].service, c.serviceName());
        QCOMPARE(watcher.arrivals[2].service, b.serviceName());

        a.hide();
        b.hide();
        c.hide();
        bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    }
};

QTEST_MAIN(tst_sniorder)
#include "tst_sniorder.moc"
