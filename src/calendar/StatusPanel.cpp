/*
 * A label that emits clicked with its index when the left button is released inside it; dragging
 * off before the release cancels the click.
 */
#include "StatusPanel.h"

#include <QMouseEvent>

StatusPanel::StatusPanel(int index, QWidget* parent)
    : QLabel(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(index));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMargin(1);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}
