// Finding the tray host's panel on a real X display, as panels and window
// managers lay out their windows: a panel client with a hidden tray owner and
// a shown panel window, and a window manager client that frames it.
#include "platform/TrayBackground.h"

#include <QGuiApplication>
#include <QtTest>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// A client of its own: windows of one connection share its resource id base.
class Client
{
public:
    Client() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~Client() { xcb_disconnect(m_c); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool ok() const { return !xcb_connection_has_error(m_c); }
    xcb_screen_t* screen() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data; }

    xcb_window_t window(xcb_window_t parent, int x, int y, int w, int h, const QColor& ground)
    {
        const xcb_window_t id = xcb_generate_id(m_c);
        // Override-redirect: the rig's tray host is no window manager, but
        // a real one would take these windows over.
        const quint32 values[] = {quint32(ground.rgb() & 0xffffff), 1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, id, parent, qint16(x), qint16(y), quint16(w), quint16(h), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen()->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        return id;
    }
    void map(xcb_window_t w) { xcb_map_window(m_c, w); }
    void reparent(xcb_window_t w, xcb_window_t parent, int x, int y)
    {
        xcb_reparent_window(m_c, w, parent, qint16(x), qint16(y));
    }
    void setCardinals(xcb_window_t w, const char* property, const char* type, quint32 value)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(property), atom(type), 32, 1, &value);
    }
    xcb_atom_t atom(const char* name)
    {
        auto* r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, quint16(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    // Returns once the server has done all this client asked.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

private:
    xcb_connection_t* m_c;
};

const QColor kDark(0x22, 0x22, 0x22);
const QColor kLight(0xe0, 0xe4, 0xe8);

} // namespace

class TestTrayBackground : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            && qstrcmp(QTest::currentTestFunction(), "hostPanel") != 0)
            QSKIP("needs an X display");
    }

    // A panel drawn in no window: its colour is known from the program that
    // hosts the icons, or not at all.
    void hostPanel_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("set");
        QTest::newRow("GNOME Shell's top bar") << QStringLiteral("gnome-shell") << 1;
        QTest::newRow("LXQt: its theme's") << QStringLiteral("lxqt-panel") << -1;
        QTest::newRow("Plasma: its theme's") << QStringLiteral("plasmashell") << -1;
        QTest::newRow("no host") << QString() << -1;
    }
    void hostPanel()
    {
        QFETCH(QString, program);
        QFETCH(int, set);
        const QColor panel = TrayBackground::hostPanelColour(program);
        QCOMPARE(panel.isValid() ? TrayBackground::contrastingIconSet(panel) : -1, set);
    }

    // The panel window nested as deep as window managers put it: top-level
    // (no window manager), in a frame (openbox, xfwm4), in a frame's
    // wrapper (KWin). The tray owner is a hidden window of the same client.
    void panelOfTrayOwner_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("top-level, dark") << 0 << kDark;
        QTest::newRow("framed, dark") << 1 << kDark;
        QTest::newRow("framed, light") << 1 << kLight;
        QTest::newRow("frame and wrapper, dark") << 2 << kDark;
    }
    void panelOfTrayOwner()
    {
        QFETCH(int, frames);
        QFETCH(QColor, ground);
        Client panel, wm;
        QVERIFY(panel.ok() && wm.ok());
        const xcb_window_t root = panel.screen()->root;
        const xcb_window_t owner = panel.window(root, -10, -10, 1, 1, Qt::black);
        const xcb_window_t bar = panel.window(root, 0, 0, 320, 30, ground);
        // The window manager's frames are pale, with a border the panel
        // does not fill: the frame's colour must not be taken for the panel.
        xcb_window_t parent = root;
        int x = 300, y = 520;
        for (int i = 0; i < frames; ++i) {
            const xcb_window_t frame = wm.window(parent, x, y, 340, 50, QColor(0xf0, 0xf0, 0xf0));
            wm.map(frame);
            parent = frame;
            x = y = 4;
        }
        wm.sync();
        panel.reparent(bar, parent, x, y);
        panel.map(bar);
        panel.sync();

        QCOMPARE(TrayBackground::trayOwnerPanelColour(owner), ground);
        QCOMPARE(TrayBackground::contrastingIconSet(TrayBackground::trayOwnerPanelColour(owner)),
                 ground == kDark ? 1 : 0);
    }

    // A shown owner is the panel itself; a hidden owner whose client shows
    // nothing has no panel to read.
    void ownerShownOrNothing()
    {
        Client panel;
        QVERIFY(panel.ok());
        const xcb_window_t root = panel.screen()->root;
        const xcb_window_t shown = panel.window(root, 300, 600, 200, 24, kLight);
        panel.map(shown);
        panel.sync();
        QCOMPARE(TrayBackground::trayOwnerPanelColour(shown), kLight);

        Client lone;
        QVERIFY(lone.ok());
        const xcb_window_t hidden = lone.window(root, 300, 640, 200, 24, kDark);
        lone.sync();
        QVERIFY(!TrayBackground::trayOwnerPanelColour(hidden).isValid());
    }

    // A host of StatusNotifierItems owns no tray selection: its panel is its
    // dock window, framed by the window manager, found by the host's process.
    void dockOfProcess()
    {
        Client panel, other, wm;
        QVERIFY(panel.ok() && other.ok() && wm.ok());
        const xcb_window_t root = panel.screen()->root;
        const quint32 pid = quint32(QCoreApplication::applicationPid()) + 100000;
        const xcb_window_t frame = wm.window(root, 300, 680, 300, 40, QColor(0xf0, 0xf0, 0xf0));
        wm.map(frame);
        wm.sync();
        const xcb_window_t bar = panel.window(root, 0, 0, 292, 32, kDark);
        panel.setCardinals(bar, "_NET_WM_WINDOW_TYPE", "ATOM", panel.atom("_NET_WM_WINDOW_TYPE_DOCK"));
        panel.setCardinals(bar, "_NET_WM_PID", "CARDINAL", pid);
        panel.reparent(bar, frame, 4, 4);
        panel.map(bar);
        panel.sync();
        // A larger dock of another process: the host's own is the one.
        const xcb_window_t larger = other.window(root, 0, 720, 1000, 40, kLight);
        other.setCardinals(larger, "_NET_WM_WINDOW_TYPE", "ATOM", other.atom("_NET_WM_WINDOW_TYPE_DOCK"));
        other.setCardinals(larger, "_NET_WM_PID", "CARDINAL", pid + 1);
        other.map(larger);
        other.sync();

        QCOMPARE(TrayBackground::dockPanelColour(pid), kDark);
        // A host process with no dock window of its own: the largest dock.
        QCOMPARE(TrayBackground::dockPanelColour(pid + 2), kLight);
    }
};

QTEST_MAIN(TestTrayBackground)
#include "tst_traybackground.moc"
