#include "PlayWaveAndWait.h"

#include "WavePlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void PlayWaveAndWait(WavePlayer& player, const QString& path)
{
    player.setFileName(path);
    player.Command(QStringLiteral("Open"));
    player.Command(QStringLiteral("Play"));
    WaitForWaveAndClose(player);
}

void WaitForWaveAndClose(WavePlayer& player)
{
    if (player.Mode() == WavePlayer::ModePlaying) {
        // Each pass sleeps until some event arrives; the wake-up timer makes sure
        // one does every 10 ms, so the loop neither spins a core nor misses the end.
        QTimer wake;
        wake.start(10);
        while (player.Mode() == WavePlayer::ModePlaying)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    player.Command(QStringLiteral("Close"));
}
