#pragma once

#include <QListWidget>
#include <QStringList>

// The lines of a list box, top to bottom.
inline QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}
