#include "TrayDateIcons.h"

#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/PngImage.h"
#include "platform/TrayGlyph.h"
#include "storage/AppState.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QVariant>
#include <algorithm>

namespace {

// Names in reading order, for hosts that sort their items by them. Icon 2
// shows the day where the locale puts it first, but keeps its name: hosts
// remember items by these (Xfce), and the number before it sorts them.
constexpr const char* kItemNames[3] = {"weekday", "month", "day"};

bool hasSignal(const QObject* object, const char* signature)
{
    return object->metaObject()->indexOfSignal(signature) >= 0;
}

} // namespace

TrayDateIcons::TrayDateIcons(AppState& state)
    : m_state(state)
    , m_clockMinute(state.clock())
{
    // Each control reports a host change or a docking: act once for all.
    m_hostTimer.setSingleShot(true);
    m_hostTimer.setInterval(0);
    connect(&m_hostTimer, &QTimer::timeout, this, [this] {
        const bool before = IsXPOrLater;
        const int namesBefore = m_nameRound;
        LearnHostOrder();
        m_flipsLeft = 1;
        UpdateTrayIcons(before != IsXPOrLater || namesBefore != m_nameRound);
        emit trayHostChanged();
    });
    m_measureTimer.setSingleShot(true);
    m_measureTimer.setInterval(150);
    connect(&m_measureTimer, &QTimer::timeout, this, &TrayDateIcons::MeasureOrder);
}

void TrayDateIcons::setControls(const std::array<QObject*, 3>& controls)
{
    forgetShown();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (m_controls[i])
            disconnect(m_controls[i], nullptr, this, nullptr);
        m_controls[i] = controls[i];
        QObject* c = controls[i];
        if (!c)
            continue;
        if (i == 0)
            m_hint = c->property("TrayTip").toString();
        c->setProperty("ItemId", itemId(int(i), m_nameRound));
        if (hasSignal(c, "TrayHostChanged()"))
            connect(c, SIGNAL(TrayHostChanged()), this, SLOT(hostChanged()));
        if (hasSignal(c, "IconPlaced()"))
            connect(c, SIGNAL(IconPlaced()), this, SLOT(iconPlaced()));
    }
    putTitles(LocaleFormats::current().trayTexts(m_clockMinute.today()).dayFirst);
}

QString TrayDateIcons::itemTitle(int index, bool dayFirst)
{
    // What the host shows and reads out for the icon: icons 2 and 3 hold
    // month and day in the locale's order. The number goes first, so hosts
    // that sort their items by title (Plasma) keep them in reading order
    // whatever the words.
    enum { Weekday, Month, Day } shows = index == 0 ? Weekday : (index == 1) != dayFirst ? Month : Day;
    const QString title = shows == Weekday ? tr("Tavrin Calendar %1 (weekday)")
                          : shows == Month ? tr("Tavrin Calendar %1 (month)")
                                           : tr("Tavrin Calendar %1 (day)");
    return title.arg(index + 1);
}

void TrayDateIcons::putTitles(bool dayFirst)
{
    // Set before the icons are added: a host reads the title as it takes
    // an icon, and the formats change only with the icons added anew.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const QString title = itemTitle(int(i), dayFirst);
        if (QObject* c = m_controls[i]; c && c->property("ItemTitle").toString() != title)
            c->setProperty("ItemTitle", title);
    }
}

void TrayDateIcons::hostChanged()
{
    // The host may have lost the icons: the next update sends everything.
    forgetShown();
    m_hostTimer.start();
}

void TrayDateIcons::forgetShown()
{
    m_shown = Shown();
    // An update running now (the control yields to events) must not record
    // what it sends as shown.
    ++m_updates;
}

void TrayDateIcons::iconPlaced()
{
    m_measureTimer.start();
}

bool TrayDateIcons::TrayHostPresent() const
{
    for (const auto& c : m_controls) {
        if (c)
            return c->property("TrayHostPresent").toBool();
    }
    return false;
}

void TrayDateIcons::LearnHostOrder()
{
    int order = 0;
    for (const auto& c : m_controls) {
        if (c) {
            order = c->property("TrayHostOrder").toInt();
            break;
        }
    }
    IsXPOrLater = (order < 0) != m_reverse;
    chooseItemNames();
}

QString TrayDateIcons::itemId(int index, int round)
{
    const QString id = QStringLiteral("TavrinCal-%1-%2").arg(index + 1).arg(QLatin1String(kItemNames[index]));
    return round == 0 ? id : id + QStringLiteral("-%1").arg(round);
}

int TrayDateIcons::NameRound(const QStringList& known, bool reverse)
{
    // A host that remembers items places those by its list, however they
    // arrive, and puts new ones before them, the newest first; the icons
    // are added so that new ones come out in reading order. A set of names
    // does when the ones it remembers are in reading order and come after
    // all new ones (as while the icons are being added). Otherwise the
    // first set that does, or one it has never seen.
    constexpr int rounds = 16;
    const std::array<int, 3> reading = reverse ? std::array<int, 3>{2, 1, 0} : std::array<int, 3>{0, 1, 2};
    for (int round = 0; round < rounds; ++round) {
        QList<qsizetype> at;
        for (int i : reading)
            at << known.indexOf(itemId(i, round));
        const auto firstKnown = std::find_if(at.cbegin(), at.cend(), [](qsizetype p) { return p >= 0; });
        const bool newOnesFirst = std::all_of(firstKnown, at.cend(), [](qsizetype p) { return p >= 0; });
        if (newOnesFirst && std::is_sorted(firstKnown, at.cend()))
            return round;
    }
    return 0;
}

void TrayDateIcons::chooseItemNames()
{
    QStringList known;
    for (const auto& c : m_controls) {
        if (c) {
            known = c->property("HostKnownItems").toStringList();
            break;
        }
    }
    const int round = NameRound(known, m_reverse);
    if (round == m_nameRound)
        return;
    m_nameRound = round;
    // The new names reach the host when the icons are next added.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i])
            m_controls[i]->setProperty("ItemId", itemId(int(i), round));
    }
    forgetShown();
}

void TrayDateIcons::setReverseOrder(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    IsXPOrLater = !IsXPOrLater;
    m_flipsLeft = 1;
    chooseItemNames();
}

void TrayDateIcons::MeasureOrder()
{
    QList<int> xs;
    for (int i = 0; i < 3; ++i) {
        QObject* c = m_controls.at(size_t(i));
        if (!c || !c->property("InTray").toBool())
            continue;
        const QRect r = c->property("IconGeometry").toRect();
        if (r.isEmpty())
            return; // not docked yet, or a host that keeps places to itself
        xs << r.center().x();
    }
    if (xs.size() < 2)
        return;
    const bool readsRight = m_reverse ? std::is_sorted(xs.crbegin(), xs.crend()) : std::is_sorted(xs.cbegin(), xs.cend());
    // Once per host start: a host with an order of its own would otherwise
    // have the icons re-added for ever.
    if (readsRight || m_flipsLeft <= 0)
        return;
    --m_flipsLeft;
    IsXPOrLater = !IsXPOrLater;
    UpdateTrayIcons(true);
}

QIcon TrayDateIcons::picture(int set, int n)
{
    static QIcon cache[SetCount][PictureCount];
    if (set < 0 || set >= SetCount || n < 1 || n > PictureCount)
        return QIcon();
    QIcon& icon = cache[set][n - 1];
    if (icon.isNull()) {
        const QString base = QStringLiteral(":/tray/%1/%2")
                                 .arg(set == 0 ? QLatin1String("black") : QLatin1String("white"))
                                 .arg(n, 2, 10, QLatin1Char('0'));
        icon.addPixmap(QPixmap::fromImage(readPng(base + QStringLiteral(".png"))));
        // The drawing for twice the pixels, on screens that have them, as
        // QIcon's own file loading adds it.
        if (qApp->devicePixelRatio() > 1.0)
            icon.addPixmap(QPixmap::fromImage(readPng(base + QStringLiteral("@2x.png"))));
    }
    return icon;
}

int TrayDateIcons::shippedPicture(const QString& text)
{
    static const QStringList weekdays = {QStringLiteral("Su"), QStringLiteral("M"),  QStringLiteral("Tu"),
                                         QStringLiteral("W"),  QStringLiteral("Th"), QStringLiteral("F"),
                                         QStringLiteral("Sa")};
    const qsizetype w = weekdays.indexOf(text);
    if (w >= 0)
        return 44 + int(w);
    const bool slash = text.endsWith(QLatin1Char('/'));
    const QString digits = slash ? text.chopped(1) : text;
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('0')))
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const int n = digits.toInt();
    if (slash)
        return n >= 1 && n <= 12 ? 31 + n : 0;
    return n >= 1 && n <= 31 ? n : 0;
}

QIcon TrayDateIcons::datePicture(int index, const QDate& d, int set, const LocaleFormats& formats)
{
    const LocaleFormats::TrayTexts texts = formats.trayTexts(d);
    const QString& text = index == 0 ? texts.weekday : index == 1 ? texts.first : texts.second;
    if (const int n = shippedPicture(text))
        return picture(set, n);
    // One icon object per glyph: the tray is told of a picture only when it changes.
    static QHash<QString, QIcon> drawn;
    const QString key = QString::number(set) + QLatin1Char(' ') + text;
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, TrayGlyph::icon(text, set));
    return *it;
}

void TrayDateIcons::put(int index, const QIcon& icon)
{
    if (QObject* c = m_controls.at(size_t(index)))
        c->setProperty("TrayIcon", QVariant::fromValue(icon));
}

void TrayDateIcons::putTip(const QDate& d)
{
    const QString tip = LocaleFormats::current().trayTip(d, m_hint);
    for (const auto& c : m_controls) {
        if (c && c->property("TrayTip").toString() != tip)
            c->setProperty("TrayTip", tip);
    }
}

void TrayDateIcons::setInTray(int index, bool on)
{
    if (QObject* c = m_controls.at(size_t(index)))
        c->setProperty("InTray", on);
}

void TrayDateIcons::UpdateTrayIcons(bool ForceReset)
{
    // A clock tick or a host's news handled while a control yields would
    // otherwise start a second update in the middle of this one, adding
    // and removing the same icons in two orders at once.
    if (m_updating) {
        m_updateAsked = true;
        m_forceAsked = m_forceAsked || ForceReset;
        return;
    }
    m_updating = true;
    sendIcons(ForceReset);
    m_updating = false;
    if (m_updateAsked) {
        const bool force = m_forceAsked;
        m_updateAsked = m_forceAsked = false;
        UpdateTrayIcons(force);
    }
}

void TrayDateIcons::sendIcons(bool ForceReset)
{
    const int set = m_state.IconSet;
    // The clock ticks every second, but the pictures change only with the
    // date (a new minute, or the clock set, tells). Once a minute everything
    // is sent anyway, for an icon a host lost without telling.
    const ClockMinute::Reading& now = m_clockMinute.read();
    const Shown wanted{now.date, now.time, set, m_state.DOWIcon, m_state.DateIcons, IsXPOrLater};
    if (!ForceReset && wanted == m_shown)
        return;
    // A host has come and its order is not learnt yet: icons added now
    // would reach it in the old order, and the update for the host would
    // take them away and add them again while it still takes the first ones.
    if (!ForceReset && m_hostTimer.isActive())
        return;
    forgetShown();
    const int update = m_updates;

    // Overtaken while a control yielded (a host came and the icons must
    // reach it in its order, or the names changed): the update that
    // follows sends everything, and the rest of this one would reach the
    // host in an order no longer meant.
    const auto overtaken = [&] { return update != m_updates; };
    if (ForceReset) {
        for (int index = 0; index < 3 && !overtaken(); ++index)
            setInTray(index, false);
    }
    // Today is read afresh for each picture, so midnight needs no special case.
    const auto today = [this] { return m_clockMinute.today(); };
    const LocaleFormats& formats = LocaleFormats::current();
    // Icons 1 and 2 hold month and day in the locale's order (day first in
    // most of the world), so the host's order of the icons stays as it is.
    const auto show = [&](int index) {
        if (overtaken())
            return;
        put(index, datePicture(index, today(), set, formats));
        // Sending the picture yields too.
        if (!overtaken())
            setInTray(index, true);
    };
    putTitles(formats.trayTexts(today()).dayFirst);
    putTip(today());
    if (!IsXPOrLater) {
        if (m_state.DOWIcon)
            show(0);
        if (m_state.DateIcons) {
            show(1);
            show(2);
        }
    } else {
        if (m_state.DateIcons) {
            show(2);
            show(1);
        }
        if (m_state.DOWIcon)
            show(0);
    }
    if (update == m_updates)
        m_shown = wanted;
}
