#include "TrayDateIcons.h"

#include "platform/Clock.h"
#include "storage/AppState.h"

#include <QVariant>

TrayDateIcons::TrayDateIcons(AppState& state)
    : m_state(state)
{
}

void TrayDateIcons::setControls(const std::array<QObject*, 3>& controls)
{
    for (size_t i = 0; i < controls.size(); ++i)
        m_controls[i] = controls[i];
}

QIcon TrayDateIcons::picture(int set, int n)
{
    static QIcon cache[SetCount][PictureCount];
    if (set < 0 || set >= SetCount || n < 1 || n > PictureCount)
        return QIcon();
    QIcon& icon = cache[set][n - 1];
    if (icon.isNull()) {
        icon = QIcon(QStringLiteral(":/tray/%1/%2.png")
                         .arg(set == 0 ? QLatin1String("black") : QLatin1String("white"))
                         .arg(n, 2, 10, QLatin1Char('0')));
    }
    return icon;
}

void TrayDateIcons::put(int index, int pictureNumber, int set)
{
    if (QObject* c = m_controls.at(size_t(index)))
        c->setProperty("TrayIcon", QVariant::fromValue(picture(set, pictureNumber)));
}

void TrayDateIcons::setInTray(int index, bool on)
{
    if (QObject* c = m_controls.at(size_t(index)))
        c->setProperty("InTray", on);
}

void TrayDateIcons::UpdateTrayIcons(bool ForceReset)
{
    if (ForceReset) {
        setInTray(0, false);
        setInTray(1, false);
        setInTray(2, false);
    }
    const int set = m_state.IconSet;
    // Today is read afresh for each picture, so midnight needs no special case.
    const auto today = [this] { return m_state.clock().today(); };
    if (!IsXPOrLater) {
        if (m_state.DOWIcon) {
            put(0, weekdayPicture(today()), set);
            setInTray(0, true);
        }
        if (m_state.DateIcons) {
            put(1, monthPicture(today()), set);
            setInTray(1, true);
            put(2, dayPicture(today()), set);
            setInTray(2, true);
        }
    } else {
        if (m_state.DateIcons) {
            put(2, dayPicture(today()), set);
            setInTray(2, true);
            put(1, monthPicture(today()), set);
            setInTray(1, true);
        }
        if (m_state.DOWIcon) {
            put(0, weekdayPicture(today()), set);
            setInTray(0, true);
        }
    }
}
