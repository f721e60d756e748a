#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

// The request kinds and record fields of the notification-area shell.
inline constexpr quint32 NIM_ADD = 0;
inline constexpr quint32 NIM_MODIFY = 1;
inline constexpr quint32 NIM_DELETE = 2;
inline constexpr quint32 NIF_MESSAGE = 1;
inline constexpr quint32 NIF_ICON = 2;
inline constexpr quint32 NIF_TIP = 4;
inline constexpr quint32 kNotifyRecordSize = 88;
inline constexpr int kTipFieldLength = 64;
inline constexpr quint32 WM_MOUSEMOVE = 0x0200;
inline constexpr quint32 WM_LBUTTONDOWN = 0x0201;
inline constexpr quint32 WM_LBUTTONUP = 0x0202;
inline constexpr quint32 WM_LBUTTONDBLCLK = 0x0203;
inline constexpr quint32 WM_RBUTTONDOWN = 0x0204;
inline constexpr quint32 WM_RBUTTONUP = 0x0205;
inline constexpr quint32 WM_RBUTTONDBLCLK = 0x0206;
inline constexpr quint32 WM_MBUTTONDOWN = 0x0207;
inline constexpr quint32 WM_MBUTTONUP = 0x0208;
inline constexpr quint32 WM_MBUTTONDBLCLK = 0x0209;
// Posted to every control's window when a tray host comes, goes or restarts,
// and when the host has placed (docked) an icon.
inline constexpr quint32 WM_TRAYHOSTCHANGED = 0x8001;
inline constexpr quint32 WM_ICONPLACED = 0x8002;

// One icon's record, sent with every request to the shell.
struct NotifyRecord
{
    quint32 cbSize = 0;
    quintptr hWnd = 0;
    quint32 uID = 0;
    quint32 uFlags = 0;
    quint32 uCallbackMessage = 0;
    // Handle of the picture (its cache key) and the picture it names.
    qint64 hIcon = 0;
    QIcon icon;
    // Always exactly kTipFieldLength characters.
    QString szTip = QString(kTipFieldLength, QLatin1Char(' '));
};

// The tip field: text, one NUL, blanks, cut at 64 characters.
inline QString BuildTipField(const QString& text)
{
    QString field = text + QChar(0);
    if (field.size() > kTipFieldLength)
        field.truncate(kTipFieldLength);
    return field.leftJustified(kTipFieldLength, QLatin1Char(' '));
}

// What a tip field shows: everything before the first NUL.
inline QString TipFieldText(const QString& field)
{
    const qsizetype nul = field.indexOf(QChar(0));
    return nul < 0 ? field : field.left(nul);
}
