// Another program the user types into, on the Wayland test desktop: a native
// window titled "e2e key window" that prints "ready" once it has the keyboard
// focus, then one line "key CODE" (Qt's key number) for each key pressed in
// it and "focus lost" when the focus goes. Runs until it is stopped.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>
#include <cstdio>

namespace {

class KeyWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white); }
    void focusInEvent(QFocusEvent*) override
    {
        if (!m_ready)
            say("ready");
        m_ready = true;
    }
    void focusOutEvent(QFocusEvent*) override { say("focus lost"); }
    void keyPressEvent(QKeyEvent* e) override { say(QByteArray("key ") + QByteArray::number(e->key())); }

private:
    static void say(const QByteArray& line)
    {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }
    bool m_ready = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("e2e-key-window"));
    KeyWindow window;
    window.setTitle(QStringLiteral("e2e key window"));
    window.resize(240, 100);
    window.show();
    return app.exec();
}
