// The tray menu as a StatusNotifierItem host reads it, and the items on a
// private session bus as a host sees them.
#include "traycontrol/SniItem.h"
#include "shared/ActivationToken.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDialog>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One plain colour, so a single pixel is enough to tell later which icon was exported.
QIcon square(Qt::GlobalColor color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return QIcon(p);
}

// The members of the exported menu's interface as "kind name in -> out",
// sorted, read from an introspection.
QStringList dbusMenuMembers(const QString& xml)
{
    // Reads the XML as a stream. A property is complete in its start tag, but a method or signal
    // gets its arguments from child elements, so its name and types are collected until its end
    // tag. "GetLayout" with the inputs i, i and as and the outputs u and (ia{sv}av) becomes
    // "method GetLayout iias -> u(ia{sv}av)".
    QStringList members;
    QXmlStreamReader reader(xml);
    bool inMenu = false;
    QString kind;
    QString name;
    QString in;
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto attr = [&reader](const char* key) { return reader.attributes().value(QLatin1String(key)).toString(); };
        if (reader.isStartElement() && reader.name() == QLatin1String("interface")) {
            // Set anew at each interface's start tag, so the members of the standard interfaces in
            // the same introspection are passed over.
            inMenu = attr("name") == QLatin1String("com.canonical.dbusmenu");
        } else if (!inMenu) {
            continue;
        } else if (reader.isStartElement() && reader.name() == QLatin1String("property")) {
            members << QStringLiteral("property %1 %2").arg(attr("name"), attr("type"));
        } else if (reader.isStartElement() && (reader.name() == QLatin1String("method") || reader.name() == QLatin1String("signal"))) {
            // Remembered because the line is written only at the end tag, when the arguments are
            // known. The type lists are emptied so that nothing from the previous member remains.
            kind = reader.name().toString();
            name = attr("name");
            in.clear();
            out.clear();
        } else if (reader.isStartElement() && reader.name() == QLatin1String("arg")) {
            // An argument of a method without a direction counts as input, as D-Bus defines it.
            // Signal arguments all go into the first list, since a signal has only one.
            const bool isOut = kind == QLatin1String("signal") || attr("direction") == QLatin1String("out");
            (isOut && kind == QLatin1String("method") ? out : in) += attr("type");
        } else if (reader.isEndElement() && reader.name() == kind) {
            // Comparing with kind skips the end tags of arguments and annotations inside the
            // member.
            members << (kind == QLatin1String("method") ? QStringLiteral("method %1 %2 -> %3").arg(name, in, out)
                                                        : QStringLiteral("signal %1 %2").arg(name, in));
            kind.clear();
        }
    }
    // Sorted so that the comparison does not depend on the order in which the members are
    // exported.
    members.sort();
    return members;
}

} // namespace

// Tests the menu export twice, first by calling SniMenuExporter directly and then through a real
// bus daemon. In the bus tests this process is item and host at once, on two connections but one
// event loop. Calls to an item must therefore be asynchronous, with events processed until the
// reply is there; a blocking call would wait for an answer that this same thread has to give.
class tst_snimenu : public QObject
{
    Q_OBJECT

public slots:
    // Takes the whole message, so signals with different signatures can share the slot and their
    // order of arrival is kept. It is a slot because QDBusConnection::connect finds its receiver
    // by name.
    void menuSignal(const QDBusMessage& message) { m_menuSignals << message; }

private:
    // One private session bus for the whole run: the D-Bus library reads the
    // session bus's address only once per process.
    QString privateBus()
    {
        // Starts the daemon at the first call only; later calls return the stored address while it
        // is running.
        if (m_bus.state() == QProcess::NotRunning) {
            // With --nofork the daemon stays this QProcess's own child, so it can be stopped at
            // the end. --print-address writes the address as a line on its standard output.
            m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--print-address", "--nofork", "--nopidfile"});
            // An empty string means there is no daemon to be had, and the callers then skip their
            // test instead of failing it.
            if (!m_bus.waitForStarted(5000) || !m_bus.waitForReadyRead(5000))
                return {};
            m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
            // Has to be set before anything in this process opens the session bus, or the items
            // would appear on another bus than the one the host connects to.
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
        }
        return m_busAddress;
    }
    QProcess m_bus;
    QString m_busAddress;

private slots:
    // Runs once after the last test. Waiting for the end matters because a QProcess destroyed
    // while its program is running kills it with a warning.
    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        // Qt marks a mnemonic with & and writes a literal one as &&, while the exported menu marks
        // it with an underscore and writes a literal underscore twice. These rows cover both
        // directions of that translation.
        QTest::newRow("double ampersand is one") << "Exit && Unload" << "Exit & Unload";
        QTest::newRow("mnemonic") << "&Say The Time" << "_Say The Time";
        // The pair && becomes one &, and the single & before B becomes the underscore. A plain
        // replacement of all & signs would get one of the two wrong.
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
        // The menu's parent window. Its red icon is what the banner must show instead of the
        // action's own blue picture.
        QWidget owner;
        owner.setWindowIcon(square(Qt::red));
        QMenu menu(&owner);
        auto* banner = new QWidgetAction(&menu);
        // Two blanks on purpose: the exported label has to come out with one.
        banner->setText(QStringLiteral("Tavrin  Calendar"));
        banner->setIcon(square(Qt::blue)); // the wide banner picture
        menu.addAction(banner);
        menu.addSeparator();
        QAction* exit = menu.addAction(QStringLiteral("Exit && Unload"));

        SniMenuExporter exporter;
        exporter.setMenu(&menu);
        // Parent 0 is the root, depth -1 the whole tree and an empty name list all properties.
        // Reading the layout also sets what the host is taken to know; later changes are reported
        // against it.
        const SniMenuLayout root = exporter.layout(0, -1, {});
        QCOMPARE(root.children.size(), 3);
        const QVariantMap first = root.children[0].properties;
        // The banner: the window's icon and the caption with single blanks.
        QCOMPARE(first.value("label").toString(), QStringLiteral("Tavrin Calendar"));
        QImage icon;
        QVERIFY(icon.loadFromData(first.value("icon-data").toByteArray(), "PNG"));
        // Red in the middle of the decoded PNG proves that the picture is the window's; the
        // banner's own would be blue.
        QCOMPARE(icon.pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(root.children[1].properties.value("type").toString(), QStringLiteral("separator"));
        QCOMPARE(root.children[2].properties.value("label").toString(), QStringLiteral("Exit & Unload"));
        QVERIFY(root.children[2].properties.value("enabled").toBool());

        // Disabled while a modal window is open: the host hears of it once,
        // with only what changed, then a new layout revision.
        QSignalSpy changed(&exporter, &SniMenuExporter::itemsChanged);
        QSignalSpy revised(&exporter, &SniMenuExporter::layoutChanged);
        // Starting value for the check that three changed items raise the revision by one, not by
        // three.
        const uint before = exporter.revision();
        QVERIFY(!exporter.aboutToShow(0));
        // Each of the three actions reports its change separately. The exporter holds the changes
        // back and sends them together.
        for (QAction* a : menu.actions())
            a->setEnabled(false);
        // Returns true because something changed since the last layout was read. It sends the held
        // changes at once, so the signals can be counted without running the event loop.
        QVERIFY(exporter.aboutToShow(0)); // sends what is pending
        QCOMPARE(changed.count(), 1);
        auto updated = changed.first().at(0).value<SniMenuItemList>();
        QCOMPARE(updated.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(updated[i].id, root.children[i].id);
            // Only the property that changed is sent; label, icon and type stay out of the
            // message.
            QCOMPARE(updated[i].properties, QVariantMap({{"enabled", false}}));
        }
        QVERIFY(changed.first().at(1).value<SniMenuItemKeysList>().isEmpty());
        QCOMPARE(revised.count(), 1);
        QCOMPARE(revised.first().at(0).toUInt(), before + 1);
        // The new revision is announced for item 0, the root, so it covers the whole menu.
        QCOMPARE(revised.first().at(1).toInt(), 0);
        QCOMPARE(exporter.revision(), before + 1);
        // The host reads the layout again: it has the current state.
        QVERIFY(!exporter.layout(0, -1, {}).children[2].properties.value("enabled").toBool());
        // Reading the layout brought the host up to date, so there is nothing left to announce.
        QVERIFY(!exporter.aboutToShow(0));
        // Gives an update that might still be queued the chance to run, so that a second sending
        // of the same change would be noticed.
        QTest::qWait(20);
        QCOMPARE(changed.count(), 1);

        // A change that alters nothing the host was given sends nothing.
        exit->setToolTip(QStringLiteral("tip"));
        // A tool tip also makes the action emit its changed signal. Nothing exported differs
        // afterwards, and no message may result.
        QTest::qWait(20);
        QCOMPARE(changed.count(), 1);

        // A property gone is named among the removed ones.
        QAction* restore = menu.addAction(QStringLiteral("Restore"));
        restore->setCheckable(true);
        // Must be read while the action is checkable. Only then has the host been given the toggle
        // properties, and only what it was given can be reported as removed.
        const int restoreId = exporter.layout(0, -1, {}).children.last().id;
        restore->setCheckable(false);
        // This time nothing asks the exporter to send, so the change goes out by itself from the
        // event loop.
        QTRY_COMPARE(changed.count(), 2);
        updated = changed.last().at(0).value<SniMenuItemList>();
        // No value changed; the two properties only disappeared, so the whole message is in the
        // second list.
        QVERIFY(updated.isEmpty());
        const auto removed = changed.last().at(1).value<SniMenuItemKeysList>();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().id, restoreId);
        // Compared as sets because the order of the removed names does not matter.
        QCOMPARE(QSet<QString>(removed.first().names.begin(), removed.first().names.end()),
                 QSet<QString>({"toggle-type", "toggle-state"}));
        menu.removeAction(restore);
        // removeAction only takes the action out of the menu; it still exists and has to be
        // deleted separately.
        delete restore;

        // A click on a disabled item does nothing; an enabled one triggers
        // after the host's call has returned.
        QSignalSpy triggered(exit, &QAction::triggered);
        // The id comes from the very first layout. Ids stay with their action through later
        // changes, so a host may go on using one it already has.
        exporter.event(root.children[2].id, QStringLiteral("clicked"));
        // Triggering is deferred, so the count means something only after the event loop has had
        // time to run.
        QTest::qWait(50);
        QCOMPARE(triggered.count(), 0);
        exit->setEnabled(true);
        QTRY_COMPARE(changed.count(), 3);
        // Three items were reported when all were disabled; here the first entry is the one just
        // enabled, again with nothing but the changed property.
        QCOMPARE(changed.last().at(0).value<SniMenuItemList>().first().properties, QVariantMap({{"enabled", true}}));
        exporter.event(root.children[2].id, QStringLiteral("clicked"));
        // Still zero directly after the call: the action runs later from the event loop, so a
        // handler that opens a dialog cannot hold up the reply to the host.
        QCOMPARE(triggered.count(), 0);
        QTRY_COMPARE(triggered.count(), 1);

        // Items added later change the layout's revision.
        QSignalSpy layout(&exporter, &SniMenuExporter::layoutChanged);
        menu.addAction(QStringLiteral("Restore"));
        // Counted without running the event loop: adding an item announces the new layout at once,
        // unlike a changed property, which is held back.
        QCOMPARE(layout.count(), 1);
        // True again because the host has not read the layout since the item was added.
        QVERIFY(exporter.aboutToShow(0));
        QCOMPARE(exporter.layout(0, -1, {}).children.size(), 4);
    }

    void disabledItemChosenRaisesTheModalWindow()
    {
        // A host that draws a disabled item as enabled: choosing it brings
        // the window that keeps it off to the front.
        QMenu menu;
        // Added to a menu without a parent window, so the window to raise cannot be found through
        // the menu.
        QAction* alarms = menu.addAction(QStringLiteral("Daily Alarms..."));
        SniMenuExporter exporter;
        exporter.setMenu(&menu);
        // Reading the layout gives the item its id, which the events below refer to.
        const int id = exporter.layout(0, -1, {}).children.first().id;

        QWidget calendar;
        calendar.show();
        QDialog events(&calendar);
        // Blocks only its parent, the calendar window. An application-modal dialog would also
        // block the third window, which has to become active below.
        events.setWindowModality(Qt::WindowModal);
        events.show();
        QVERIFY(QTest::qWaitForWindowActive(&events));
        QWidget other;
        other.show();
        // Takes the activation away from the dialog, so that the dialog becoming active later can
        // only come from the click.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QSignalSpy triggered(alarms, &QAction::triggered);
        exporter.event(id, QStringLiteral("clicked"));
        QTest::qWait(50);
        // Checked before the item is disabled: a click that can run its action must leave the
        // order of the windows alone.
        QVERIFY(other.isActiveWindow()); // enabled: it runs, nothing is raised
        QTRY_COMPARE(triggered.count(), 1);

        alarms->setEnabled(false);
        exporter.event(id, QStringLiteral("clicked"));
        QTRY_VERIFY(events.isActiveWindow());
        // Raising the window takes the place of the action, so the count stays at the one click
        // made while the item was enabled.
        QCOMPARE(triggered.count(), 1);
    }

    void itemsOnTheBus()
    {
        // What QtDBus says when it drops a member it cannot marshal.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unregistered|Cannot relay|cannot be marshalled")));
        const QString address = privateBus();
        if (address.isEmpty())
            QSKIP("no dbus-daemon");
        {
            // A second connection under its own name stands for the panel. The items register on
            // theirs, so all traffic between the two really passes through the daemon.
            QDBusConnection host = QDBusConnection::connectToBus(address, QStringLiteral("host"));
            QVERIFY(host.isConnected());
            // QtDBus can marshal the menu's and item's own structures only after their types are
            // registered with it.
            SniItem::registerTypes();
            QMenu menu;
            menu.addAction(QStringLiteral("Exit && Unload"));
            SniItem weekday(QStringLiteral("TavrinCal-1-weekday"), QStringLiteral("Tavrin Calendar 1 (weekday)"));
            SniItem day(QStringLiteral("TavrinCal-3-day"), QStringLiteral("Tavrin Calendar 3 (day)"));
            weekday.setIcon(square(Qt::green));
            weekday.setToolTip(QStringLiteral("Tip"));
            // Only this item gets a menu; the other keeps none, to show what is exported in that
            // case.
            weekday.setMenu(&menu);
            QVERIFY(weekday.show());
            QVERIFY(day.show());
            // This call may block: it is answered by the daemon, which is a separate process, not
            // by the item in this thread.
            QVERIFY(host.interface()->isServiceRegistered(weekday.serviceName()));
            QSignalSpy clicks(&weekday, &SniItem::activated);

            // Reads one property as a panel would, through the standard Properties interface, and
            // unwraps the variant in the reply. It waits at most 500 * 10 ms = 5 s. Without a
            // reply the argument list is empty and the result an invalid variant, so the caller's
            // comparison fails instead of hanging.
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
            // Both items use the same object path and differ in their service name, so each must
            // answer with its own values.
            QCOMPARE(get(day, "Id").toString(), QStringLiteral("TavrinCal-3-day"));
            QCOMPARE(get(day, "Title").toString(), QStringLiteral("Tavrin Calendar 3 (day)"));
            QCOMPARE(get(weekday, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));
            // An item without a menu names this path instead of leaving the property empty.
            QCOMPARE(get(day, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/NO_DBUSMENU"));
            // Structures arrive as a raw QDBusArgument and have to be cast to the registered type.
            // Simple values such as the strings above come ready to use.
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
                // The replies are not needed; what counts is that each call makes the item emit
                // activated.
                host.asyncCall(m);
            }
            // Messages from one connection arrive in the order sent, so the three clicks can be
            // matched to the methods by position. The numbers 1, 2 and 4 are left, right and
            // middle.
            QTRY_COMPARE(clicks.count(), 3);
            QCOMPARE(clicks[0].first().toInt(), 1);
            QCOMPARE(clicks[1].first().toInt(), 2);
            QCOMPARE(clicks[2].first().toInt(), 4);

            // A host hands over the desktop's activation token before the
            // click: the window the click brings up finds it.
            ActivationToken::drop();
            // The token is noted inside the signal, because that is the moment at which a window
            // opened by the click would ask for it.
            QStringList tokenAtClick;
            auto atClick = connect(&weekday, &SniItem::activated, this,
                                   [&tokenAtClick] { tokenAtClick << ActivationToken::current(); });
            QDBusMessage provide = QDBusMessage::createMethodCall(weekday.serviceName(), "/StatusNotifierItem",
                                                                  "org.kde.StatusNotifierItem",
                                                                  "ProvideXdgActivationToken");
            provide << QStringLiteral("host-token_1");
            QDBusMessage activate = QDBusMessage::createMethodCall(weekday.serviceName(), "/StatusNotifierItem",
                                                                   "org.kde.StatusNotifierItem", "Activate");
            activate << 0 << 0;
            // Both calls go out without waiting in between. The order on the connection alone
            // ensures that the token is there before the click.
            QDBusPendingCall provided = host.asyncCall(provide);
            host.asyncCall(activate);
            QTRY_COMPARE(tokenAtClick.size(), 1);
            QVERIFY(provided.isFinished());
            // A method the item does not have would be answered with an error message, which also
            // counts as finished.
            QCOMPARE(provided.reply().type(), QDBusMessage::ReplyMessage);
            QCOMPARE(tokenAtClick.first(), QStringLiteral("host-token_1"));
            // The lambda refers to the local list, so it is disconnected before more clicks can
            // come, and the token is dropped so that it does not stay set in this process.
            disconnect(atClick);
            ActivationToken::drop();

            // The menu as the host reads it.
            QDBusMessage m = QDBusMessage::createMethodCall(weekday.serviceName(), "/MenuBar", "com.canonical.dbusmenu",
                                                            "GetLayout");
            // Root item, full depth and, with the empty list, all properties, like the direct call
            // layout(0, -1, {}).
            m << 0 << -1 << QStringList();
            QDBusPendingCall call = host.asyncCall(m);
            QTRY_VERIFY(call.isFinished());
            QCOMPARE(call.reply().type(), QDBusMessage::ReplyMessage);
            // Argument 0 of the reply is the revision, which is used further down; argument 1 is
            // the tree.
            const SniMenuLayout layout = qdbus_cast<SniMenuLayout>(call.reply().arguments().value(1).value<QDBusArgument>());
            QCOMPARE(layout.children.size(), 1);
            QCOMPARE(layout.children[0].properties.value("label").toString(), QStringLiteral("Exit & Unload"));

            // What panels listen for when items change, with the signatures
            // they expect.
            QDBusPendingCall introspect = host.asyncCall(QDBusMessage::createMethodCall(
                weekday.serviceName(), "/MenuBar", "org.freedesktop.DBus.Introspectable", "Introspect"));
            // QTRY_VERIFY runs the event loop, which the item needs in order to answer.
            QTRY_VERIFY(introspect.isFinished());
            const QString introspection = introspect.reply().arguments().value(0).toString();
            // Exactly the menu's members, each with the signature hosts expect:
            // a member whose types D-Bus cannot marshal would be missing here.
            QCOMPARE(dbusMenuMembers(introspection), QStringList({
                "method AboutToShow i -> b",
                "method AboutToShowGroup ai -> aiai",
                "method Event isvu -> ",
                "method EventGroup a(isvu) -> ai",
                "method GetGroupProperties aias -> a(ia{sv})",
                "method GetLayout iias -> u(ia{sv}av)",
                "method GetProperty is -> v",
                "property IconThemePath as",
                "property Status s",
                "property TextDirection s",
                "property Version u",
                "signal ItemActivationRequested iu",
                "signal ItemsPropertiesUpdated a(ia{sv})a(ias)",
                "signal LayoutUpdated ui",
            }));

            // Both signals go to the one slot, so m_menuSignals also shows which came first.
            QVERIFY(host.connect(weekday.serviceName(), QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                 QStringLiteral("ItemsPropertiesUpdated"), this, SLOT(menuSignal(QDBusMessage))));
            QVERIFY(host.connect(weekday.serviceName(), QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                 QStringLiteral("LayoutUpdated"), this, SLOT(menuSignal(QDBusMessage))));
            // Waits in the same way as get, but returns the whole message, so callers can check
            // for an error as well as read the arguments.
            const auto menuCall = [&](const char* method, const QVariantList& args) {
                QDBusMessage m = QDBusMessage::createMethodCall(weekday.serviceName(), "/MenuBar",
                                                                "com.canonical.dbusmenu", method);
                m.setArguments(args);
                QDBusPendingCall c = host.asyncCall(m);
                for (int i = 0; i < 500 && !c.isFinished(); ++i)
                    QTest::qWait(10);
                return c.reply();
            };
            // The revision the host got with its layout. The single change below must raise it by
            // exactly one.
            const uint revision = call.reply().arguments().value(0).toUInt();
            QCOMPARE(menuCall("AboutToShow", {0}).arguments().value(0).toBool(), false);

            // Greyed while a modal window is open: the host is told.
            QAction* exit = menu.actions().first();
            exit->setEnabled(false);
            // One change gives two signals: first the property that changed, then the new
            // revision.
            QTRY_COMPARE(m_menuSignals.size(), 2);
            QCOMPARE(m_menuSignals[0].member(), QStringLiteral("ItemsPropertiesUpdated"));
            QCOMPARE(m_menuSignals[0].signature(), QStringLiteral("a(ia{sv})a(ias)"));
            const SniMenuItemList updated = qdbus_cast<SniMenuItemList>(m_menuSignals[0].arguments().value(0));
            QCOMPARE(updated.size(), 1);
            QCOMPARE(updated[0].id, layout.children[0].id);
            QCOMPARE(updated[0].properties, QVariantMap({{"enabled", false}}));
            QCOMPARE(m_menuSignals[1].member(), QStringLiteral("LayoutUpdated"));
            QCOMPARE(m_menuSignals[1].arguments().value(0).toUInt(), revision + 1);
            QCOMPARE(m_menuSignals[1].arguments().value(1).toInt(), 0);

            // Every read answers with the current state.
            QCOMPARE(menuCall("AboutToShow", {0}).arguments().value(0).toBool(), true);
            // Asks for two properties of one item. The answer must hold just these two, the label
            // among them although it never changed.
            const QDBusMessage group = menuCall("GetGroupProperties", {QVariant::fromValue(QList<int>{layout.children[0].id}),
                                                                        QStringList{"enabled", "label"}});
            const SniMenuItemList props = qdbus_cast<SniMenuItemList>(group.arguments().value(0));
            QCOMPARE(props.size(), 1);
            QCOMPARE(props[0].properties, QVariantMap({{"enabled", false}, {"label", "Exit & Unload"}}));
            // Reading the layout, even with only one property requested, counts as the host being
            // up to date: AboutToShow answers true before it and false after it.
            const QDBusMessage relaid = menuCall("GetLayout", {0, -1, QStringList{"enabled"}});
            QCOMPARE(relaid.arguments().value(0).toUInt(), revision + 1);
            const SniMenuLayout now = qdbus_cast<SniMenuLayout>(relaid.arguments().value(1).value<QDBusArgument>());
            QCOMPARE(now.children[0].properties.value("enabled").toBool(), false);
            QCOMPARE(menuCall("AboutToShow", {0}).arguments().value(0).toBool(), false);

            // Clicks may come as a group.
            exit->setEnabled(true);
            // Enabling sends another pair. Waiting for both makes sure that the item is enabled
            // and announced before it is clicked.
            QTRY_COMPARE(m_menuSignals.size(), 4);
            QSignalSpy triggered(exit, &QAction::triggered);
            const QDBusMessage events = menuCall(
                "EventGroup", {QVariant::fromValue(SniMenuEventList{{layout.children[0].id, "clicked", QDBusVariant(0), 0}})});
            // The reply type is checked on its own because a wrong argument signature would be
            // answered with an error and not with a click.
            QCOMPARE(events.type(), QDBusMessage::ReplyMessage);
            QTRY_COMPARE(triggered.count(), 1);
            // Or one at a time.
            QCOMPARE(menuCall("Event", {layout.children[0].id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u})
                         .type(),
                     QDBusMessage::ReplyMessage);
            QTRY_COMPARE(triggered.count(), 2);
            // The value comes back wrapped in a D-Bus variant and has to be unwrapped, as in get.
            const QDBusMessage property = menuCall("GetProperty", {layout.children[0].id, QStringLiteral("label")});
            QCOMPARE(property.arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("Exit & Unload"));
            // No ids: every item; an id the menu lacks is named as such.
            QCOMPARE(qdbus_cast<SniMenuItemList>(menuCall("GetGroupProperties", {QVariant::fromValue(QList<int>()),
                                                                                  QStringList{"label"}})
                                                     .arguments()
                                                     .value(0))
                         .size(),
                     2);
            // Item 0 exists and 999 does not. The reply's second list names the ids that were not
            // found, so it holds only 999.
            const QDBusMessage shown = menuCall("AboutToShowGroup", {QVariant::fromValue(QList<int>{0, 999})});
            QCOMPARE(shown.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(qdbus_cast<QList<int>>(shown.arguments().value(1)), QList<int>{999});

            // Hidden: the name leaves the bus, which tells the watcher.
            weekday.hide();
            // Read after hide: the item keeps its old name until it is shown again, so the name
            // can still be looked up here.
            const QString oldName = weekday.serviceName();
            QTRY_VERIFY(!host.interface()->isServiceRegistered(oldName));
            // Shown again, it comes under a name no host has seen: one still
            // dropping the old item cannot take the new one for it.
            QVERIFY(weekday.show());
            QVERIFY(weekday.serviceName() != oldName);
            QVERIFY(weekday.serviceName() != day.serviceName());
            QVERIFY(host.interface()->isServiceRegistered(weekday.serviceName()));
            QVERIFY(!host.interface()->isServiceRegistered(oldName));
            // The service name is new but the Id is not, so a host can still recognise the item by
            // it.
            QCOMPARE(get(weekday, "Id").toString(), QStringLiteral("TavrinCal-1-weekday"));
        }
        // Done after the block, when the handle and the items are gone. Without it, the next
        // connectToBus with this name would return the old connection instead of opening a new
        // one.
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    }

    // Panels that keep a copy of the menu hear of each change to an item, on
    // the bus, with the types they expect.
    void menuChangesReachTheBus_data()
    {
        // Names the step taken on the action; the other two columns give the one property and
        // value that must reach the host for it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // The check mark travels as the number 1, not as true, while the enabled state is a real
        // boolean.
        QTest::newRow("check mark") << "check" << "toggle-state" << QVariant(1);
        QTest::newRow("greyed") << "disable" << "enabled" << QVariant(false);
        // The caption passes through the label translation, so "&Voice Chime" arrives with an
        // underscore.
        QTest::newRow("caption") << "caption" << "label" << QVariant(QStringLiteral("_Voice Chime"));
    }
    void menuChangesReachTheBus()
    {
        QFETCH(QString, change);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        // QtDBus only prints a warning when it leaves out a member it cannot marshal. This turns
        // such a warning into a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unregistered|Cannot relay|cannot be marshalled")));
        const QString address = privateBus();
        if (address.isEmpty())
            QSKIP("no dbus-daemon");
        // The list belongs to the test object and still holds the signals of earlier tests and
        // rows, which would spoil the count below.
        m_menuSignals.clear();
        {
            QDBusConnection host = QDBusConnection::connectToBus(address, QStringLiteral("host"));
            QVERIFY(host.isConnected());
            QMenu menu;
            QAction* chime = menu.addAction(QStringLiteral("&Westminster"));
            // Made checkable before the first read, so the host already knows toggle-state as 0.
            // Checking the item later is then a changed value and not a new property.
            chime->setCheckable(true);
            SniItem item(QStringLiteral("TavrinCal-2-month"), QStringLiteral("Tavrin Calendar 2 (month)"));
            item.setMenu(&menu);
            QVERIFY(item.show());
            // Only this signal is connected, so a change gives exactly one entry; the layout
            // signal that goes with it is not recorded here.
            QVERIFY(host.connect(item.serviceName(), QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                                 QStringLiteral("ItemsPropertiesUpdated"), this, SLOT(menuSignal(QDBusMessage))));
            // The host reads the menu first: changes are told of what it has.
            QDBusMessage m = QDBusMessage::createMethodCall(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu",
                                                            "GetLayout");
            m << 0 << -1 << QStringList();
            QDBusPendingCall call = host.asyncCall(m);
            QTRY_VERIFY(call.isFinished());
            const SniMenuLayout layout = qdbus_cast<SniMenuLayout>(call.reply().arguments().value(1).value<QDBusArgument>());
            QCOMPARE(layout.children.size(), 1);
            // The known starting value, without which the later 1 would not prove a change.
            QCOMPARE(layout.children[0].properties.value("toggle-state").toInt(), 0);

            if (change == QLatin1String("check"))
                chime->setChecked(true);
            else if (change == QLatin1String("disable"))
                chime->setEnabled(false);
            else
                chime->setText(QStringLiteral("&Voice Chime"));
            // Polls with the event loop running, since the change is first held back by the
            // exporter and then has to pass through the daemon.
            QTRY_COMPARE(m_menuSignals.size(), 1);
            const QDBusMessage signal = m_menuSignals.first();
            QCOMPARE(signal.signature(), QStringLiteral("a(ia{sv})a(ias)"));
            const SniMenuItemList updated = qdbus_cast<SniMenuItemList>(signal.arguments().value(0));
            QCOMPARE(updated.size(), 1);
            QCOMPARE(updated[0].id, layout.children[0].id);
            // The whole map is compared, so any further property sent along would fail the test.
            QCOMPARE(updated[0].properties, QVariantMap({{property, value}}));
            QVERIFY(qdbus_cast<SniMenuItemKeysList>(signal.arguments().value(1)).isEmpty());
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    }

private:
    // Filled by menuSignal and kept from one test to the next; a test that counts its entries has
    // to begin with an empty list.
    QList<QDBusMessage> m_menuSignals;
};

// Creates the application object that the menus and windows need and runs the private slots in the
// order of their declaration.
QTEST_MAIN(tst_snimenu)
#include "tst_snimenu.moc"
