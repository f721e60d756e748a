#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A server a test starts for itself on 127.0.0.1, stopped by its own PID
// when the object goes.
class RigProcess
{
public:
    ~RigProcess() { stop(); }
    bool start(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    void stop();
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// Whether something accepts connections on 127.0.0.1:port, waiting up to 20 s.
bool waitForPort(int port);
int freePort();
// Runs a program to its end; true when it exits with 0.
bool runTool(const QString& program, const QStringList& args, QByteArray* output = nullptr);
