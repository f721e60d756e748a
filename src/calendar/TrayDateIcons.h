#pragma once

#include "platform/Clock.h"

#include <QDate>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>

class AppState;
class LocaleFormats;

// Today's weekday, month and day as three tray icons. The controls are tray
// icon controls reached through their properties "TrayIcon" and "InTray".
// They read weekday, month, day from left to right on every host: the order
// of adding follows what is known of the host, measured again each time the
// icons dock where the host tells their places, and the user may reverse it.
class TrayDateIcons : public QObject
{
    Q_OBJECT

public:
    static constexpr int SetCount = 2;     // 0 black, 1 white
    static constexpr int PictureCount = 50;

    explicit TrayDateIcons(AppState& state);

    void setControls(const std::array<QObject*, 3>& controls);
    QObject* control(int index) const { return m_controls.at(size_t(index)); }

    // Puts today's pictures into the enabled icons and switches them on; with
    // forceReset all three leave the tray first. Without it, a call in the
    // same minute as the last one, with nothing else changed, sends nothing.
    void UpdateTrayIcons(bool ForceReset);

    // The host puts the newest icon on the left: add day, month, weekday.
    bool IsXPOrLater = false;
    // The user's choice to read the icons the other way round.
    bool ReverseOrder() const { return m_reverse; }
    void setReverseOrder(bool reverse);
    // Sets IsXPOrLater from the host's known order and the user's choice,
    // and names the icons so that a host that remembers icons places them
    // in reading order.
    void LearnHostOrder();
    // The icons' names: "TavrinCal-1-weekday" ..., a round's number after them.
    static QString itemId(int index, int round);
    // The icons' titles for hosts and screen readers, in the user's
    // language: "Tavrin Calendar 2 (month)", or "(day)" where the day
    // comes first.
    static QString itemTitle(int index, bool dayFirst);
    // The round of names to use given the names the host remembers in its
    // order, left to right.
    static int NameRound(const QStringList& known, bool reverse);
    // Where the host tells the icons' places and they do not read as
    // wanted, adds them the other way round (once per host start).
    void MeasureOrder();
    // Whether a tray host runs now, as the controls know it.
    bool TrayHostPresent() const;

    // Picture numbers in a set: 1-31 days, 32-43 months, 44-50 Su..Sa.
    static int dayPicture(const QDate& d) { return d.day(); }
    static int monthPicture(const QDate& d) { return 31 + d.month(); }
    static int weekdayPicture(const QDate& d) { return 43 + (d.dayOfWeek() % 7) + 1; }

    // ImageList1(set), picture n.
    static QIcon picture(int set, int n);
    // The shipped picture that shows the glyph text ("Th", "12/", "17"), or 0.
    static int shippedPicture(const QString& text);
    // Icon `index` for the day in the given formats: 0 the weekday, 1 and 2
    // month and day in the locale's order. A shipped picture where one shows
    // the text, else one drawn for it.
    static QIcon datePicture(int index, const QDate& d, int set, const LocaleFormats& formats);

signals:
    // A tray host came, went or restarted (the icons are already updated).
    void trayHostChanged();

private slots:
    void hostChanged();
    void iconPlaced();

private:
    void put(int index, const QIcon& icon);
    void putTip(const QDate& d);
    void putTitles(bool dayFirst);
    void setInTray(int index, bool on);

    // What the last complete update put into the tray.
    struct Shown
    {
        QDate date;
        QTime minute;
        int set = -1;
        bool weekday = false;
        bool dateIcons = false;
        bool newestLeft = false;
        bool operator==(const Shown&) const = default;
    };
    void forgetShown();
    void sendIcons(bool forceReset);
    void chooseItemNames();

    AppState& m_state;
    ClockMinute m_clockMinute;
    Shown m_shown;
    int m_updates = 0;
    // An update asked for while one runs (the controls yield to events) waits
    // for it to end, then runs, forced if any of the asks was.
    bool m_updating = false;
    bool m_updateAsked = false;
    bool m_forceAsked = false;
    std::array<QPointer<QObject>, 3> m_controls;
    bool m_reverse = false;
    int m_flipsLeft = 1;
    int m_nameRound = 0;
    // The tip the controls came with; the date in words goes before it.
    QString m_hint;
    QTimer m_hostTimer;
    QTimer m_measureTimer;
};
