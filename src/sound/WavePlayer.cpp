/*
 * Turns the text commands Open, Play and Close into calls on one output, which is made at the
 * first Open and kept for later ones. Until it exists, Play and Close do nothing, Mode() reports
 * not open and clipMs() is 0.
 */
#include "WavePlayer.h"

#include "SoundPluginLoader.h"

WavePlayer::WavePlayer(QObject* parent)
    : QObject(parent)
{
}

WavePlayer::~WavePlayer() = default;

void WavePlayer::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    emit fileNameSet(fileName);
}

void WavePlayer::setWait(bool wait)
{
    m_wait = wait;
    emit waitSet(wait);
}

void WavePlayer::setFeedHook(FeedHook hook)
{
    m_feedHook = std::move(hook);
    if (m_output)
        m_output->setFeedHook(m_feedHook);
}

void WavePlayer::Command(const QString& command)
{
    // Sent before the command is acted on, so unknown commands and those that fail are announced
    // too.
    emit commandIssued(command, m_fileName);
    if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0) {
        if (!m_output) {
            m_output = createWaveOutput(this);
            // m_output stays null here, so the next Open tries again.
            if (!m_output)
                return;
            m_output->setFeedHook(m_feedHook);
        }
        m_output->open(m_fileName);
    } else if (command.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0) {
        if (m_output)
            m_output->play();
    } else if (command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0) {
        if (m_output)
            m_output->close();
    }
}

int WavePlayer::Mode() const
{
    if (!m_output || !m_output->isOpen())
        return ModeNotOpen;
    return m_output->isPlaying() ? ModePlaying : ModeStopped;
}

qint64 WavePlayer::clipMs() const
{
    return m_output ? m_output->clipMs() : 0;
}
