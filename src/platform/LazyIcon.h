#pragma once

#include <QIcon>
#include <QString>

// An icon read from its file only when it is first drawn or measured: a
// large program icon set at start is otherwise decoded before anything shows.
QIcon LazyFileIcon(const QString& fileName);
