// Reads arbitrary bytes as another calendar's iCalendar text, as it comes
// from a server, and checks what the windows rely on: instances in order,
// none ending before it starts, none outside the window, no item with more
// than the bound, every mark backed by an instance.
#include "othercalendars/CalendarExpansion.h"

#include <QHash>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "calendar check failed: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const ExpansionWindow window = ExpansionWindow::around(QDate(2025, 6, 15), 400, 50);
    const ExpandedCalendar c = expandCalendar({text}, window, QTimeZone("Europe/Berlin"));
    if (!c.error.isEmpty() && !c.instances.isEmpty())
        fail("error with instances");
    QHash<int, int> perItem;
    const WallTime from = wallTimeOf(window.first);
    const WallTime to = wallTimeOf(window.last.addDays(1));
    for (qsizetype i = 0; i < c.instances.size(); ++i) {
        const ExpandedInstance& x = c.instances[i];
        if (x.end < x.start)
            fail("ends before it starts");
        if (i > 0 && c.instances[i - 1].start > x.start)
            fail("out of order");
        if (x.item < 0 || x.item >= c.items.size())
            fail("item index");
        if (x.start >= to || (x.end > x.start ? x.end <= from : x.start < from))
            fail("outside the window");
        if (++perItem[x.item] > window.maxPerItem)
            fail("over the bound");
    }
    for (QDate d = window.first; d <= window.last; d = d.addDays(37)) {
        if (c.isMarked(d) != !c.instancesOn(d).isEmpty())
            fail("mark without instance");
    }
    for (const ExpandedReminder& r : c.reminders) {
        if (r.instance < 0 || r.instance >= c.instances.size() || r.alarm < 0
            || r.alarm >= c.itemOf(r.instance).alarms.size())
            fail("reminder index");
    }
    return 0;
}
