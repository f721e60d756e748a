/*
 * Plays the chime that state.Chime selects. The file choices set a name and share one open, play,
 * wait and close sequence; the spoken time instead plays a series of clips, each with its own such
 * sequence. Both block until the sound is over.
 */
#include "HourlyChime.h"

#include "PlayWaveAndWait.h"
#include "SoundFolder.h"
#include "WavePlayer.h"
#include "platform/Clock.h"
#include "storage/AppState.h"

namespace {

QString ta(int n)
{
    return QStringLiteral("ta%1.wav").arg(n);
}

} // namespace

QStringList SpokenTimeClips(const QTime& time)
{
    int h = time.hour();
    const int m = time.minute();
    bool pm = false;
    // Hour 0 is spoken as 12 am, while hour 12 keeps its number and becomes pm.
    if (h == 0) {
        h = 12;
    } else if (h == 12) {
        pm = true;
    } else if (h > 12) {
        h -= 12;
        pm = true;
    }

    // For example, 0:05 gives ta12, ta0, ta5, am; 13:42 gives ta1, ta40, ta2, pm; and 9:00 gives
    // ta9, oclock, am.
    QStringList clips{ta(h)};
    const int tens = m / 10;
    const int ones = m % 10;
    if (m == 0) {
        clips << QStringLiteral("oclock.wav");
    } else if (m < 10) {
        clips << ta(0) << ta(ones);
    } else if (m < 20) {
        clips << ta(m);
    } else {
        clips << ta(tens * 10);
        if (ones != 0)
            clips << ta(ones);
    }
    clips << (pm ? QStringLiteral("pm.wav") : QStringLiteral("am.wav"));
    return clips;
}

void HourlyChime(AppState& state, WavePlayer& mmcon)
{
    // Clears the name left by an earlier sound, which a Chime value without a case would otherwise
    // play again.
    mmcon.setFileName(QString());
    mmcon.setWait(true);

    switch (state.Chime) {
    case 1:
        mmcon.setFileName(SoundClip(QStringLiteral("chime.wav")));
        break;
    case 2:
        mmcon.setFileName(SoundClip(QStringLiteral("chimes.wav")));
        break;
    case 3:
        mmcon.setFileName(SoundClip(QStringLiteral("clockchm.wav")));
        break;
    case 6:
        mmcon.setFileName(state.CustomChime);
        break;
    case 4:
        // SayTheTime() opens and closes every clip itself, so the shared commands below must be
        // skipped.
        SayTheTime(state, mmcon);
        return;
    case 8:
        return;
    default:
        // Names nothing: the commands below then play nothing.
        break;
    }

    mmcon.Command(QStringLiteral("Open"));
    mmcon.Command(QStringLiteral("Play"));
    WaitForWaveAndClose(mmcon);
}

void SayTheTime(AppState& state, WavePlayer& mmcon)
{
    PlayWaveAndWait(mmcon, SoundClip(QStringLiteral("theader.wav")));
    // The clock is read only now: the opening clip takes its time.
    const QTime now = state.clock().time();
    for (const QString& clip : SpokenTimeClips(now))
        PlayWaveAndWait(mmcon, SoundClip(clip));
}
