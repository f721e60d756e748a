/*
 * Builds a menu of chimes in which one item carries the mark, and keeps that mark, the shared
 * AppState and the saved settings in step. A click first resets the marks from the state, then
 * mnuChime_Click() changes state and marks together and calls the save callback. When the state is
 * changed elsewhere, updateFromState() must be called to bring the menu after it.
 */
#include "ChimeMenu.h"
#include "WaveFileDialog.h"

#include "storage/AppState.h"
#include "storage/ShortenPath.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

ChimeMenu::ChimeMenu(AppState& state, std::function<void()> saveSettings, QWidget* parent)
    : QObject(parent)
    , m_state(state)
    , m_saveSettings(std::move(saveSettings))
    , m_parent(parent)
    , m_menu(new QMenu(tr("&Hourly Chime"), parent))
    , m_openFile(&ChimeMenu::askForWaveFile)
{
    m_menu->setObjectName(QStringLiteral("mnuChimeA"));
    // Positions are the item numbers stored in the state, so 0 is a filler; a null caption makes a
    // separator, as at 5.
    const char* captions[ItemCount + 1] = {nullptr,
                                           QT_TR_NOOP("&Dinky Chime"),
                                           QT_TR_NOOP("&Westminster Chime"),
                                           QT_TR_NOOP("&Grandfather Clock Chime"),
                                           QT_TR_NOOP("&Voice Chime"),
                                           nullptr,
                                           QT_TR_NOOP("&Custom..."),
                                           nullptr,
                                           QT_TR_NOOP("No Chime")};
    for (int i = 1; i <= ItemCount; ++i) {
        QAction* a = captions[i] ? m_menu->addAction(tr(captions[i])) : m_menu->addSeparator();
        a->setObjectName(QStringLiteral("mnuChime_%1").arg(i));
        if (captions[i]) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] {
                // Qt has already toggled the item; the handler alone moves the mark.
                for (int k = 1; k <= ItemCount; ++k)
                    setChecked(k, k == m_state.Chime);
                mnuChime_Click(i);
            });
        }
        m_items[size_t(i)] = a;
    }
    updateFromState();
}

QAction* ChimeMenu::item(int index) const
{
    if (index < 1 || index > ItemCount)
        return nullptr;
    return m_items[size_t(index)];
}

// A number out of range or on a separator is ignored, so a state of 0 marks nothing. setChecked()
// on an action emits toggled(), not triggered(), so no click follows.
void ChimeMenu::setChecked(int index, bool checked)
{
    if (QAction* a = item(index); a && a->isCheckable())
        a->setChecked(checked);
}

QString ChimeMenu::customCaption(const QString& customChime)
{
    return tr("&Custom... (%1)").arg(ShortenPath(customChime, CaptionPathLength));
}

QString ChimeMenu::askForWaveFile(QWidget* parent)
{
    return ChooseWaveFile(parent);
}

void ChimeMenu::mnuChime_Click(int index)
{
    if (index != CustomIndex) {
        // The old mark goes before the state changes, while its number is still known, and before
        // the new one is set: choosing 2 again clears and re-marks 2.
        setChecked(m_state.Chime, false);
        setChecked(index, true);
        m_state.Chime = qint16(index);
        if (m_saveSettings)
            m_saveSettings();
        return;
    }

    const QString file = m_openFile ? m_openFile(m_parent) : QString();
    // With no file chosen the previous chime, its mark and the custom path all stay, but the
    // settings are saved all the same.
    if (file.isEmpty()) {
        if (m_saveSettings)
            m_saveSettings();
        return;
    }
    m_state.CustomChime = file;
    item(CustomIndex)->setText(customCaption(m_state.CustomChime));
    setChecked(m_state.Chime, false);
    setChecked(CustomIndex, true);
    m_state.Chime = CustomIndex;
    if (m_saveSettings)
        m_saveSettings();
}

void ChimeMenu::updateFromState()
{
    for (int k = 1; k <= ItemCount; ++k)
        setChecked(k, k == m_state.Chime);
    item(CustomIndex)->setText(customCaption(m_state.CustomChime));
}
