/*
 * Runs the helper programs of a test and finds or probes ports on 127.0.0.1. The waits here have a
 * time limit, so a program that hangs shows up as false instead of stalling the test.
 */
#include "RigProcess.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

bool RigProcess::start(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, args);
    return m_process.waitForStarted(20000);
}

// Asks the process to end and kills it if it's still there after 5 s. Returns at once when nothing
// runs, so the destructor may follow an explicit call.
void RigProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool waitForPort(int port)
{
    return QTest::qWaitFor(
        [port] {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
            return s.waitForConnected(200);
        },
        20000);
}

int freePort()
{
    QTcpServer s;
    // Port 0 lets the system choose; the listener closes on return, leaving the number unreserved.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool runTool(const QString& program, const QStringList& args, QByteArray* output)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
