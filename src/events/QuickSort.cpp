/*
 * Swaps values across a middle pivot from both ends, then recurses into both parts; the pivot is
 * read first, so low..high must hold an element.
 */
#include "QuickSort.h"

void QuickSort(QStringList& list, qint32 low, qint32 high)
{
    qint32 i = low;
    qint32 j = high;
    const QString pivot = list.at(qint32((qint64(low) + high) / 2));
    while (i <= j) {
        while (list.at(i) < pivot && i < high)
            ++i;
        while (pivot < list.at(j) && j > low)
            --j;
        if (i <= j) {
            list.swapItemsAt(i, j);
            ++i;
            --j;
        }
    }
    if (low < j)
        QuickSort(list, low, j);
    if (i < high)
        QuickSort(list, i, high);
}
