#pragma once

#include <QStringList>

// Sorts list[low .. high] (inclusive) in place, ordinal comparison, middle pivot.
void QuickSort(QStringList& list, qint32 low, qint32 high);
