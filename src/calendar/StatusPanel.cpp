/*
 * A label that reports clicks by its index, and the accessibility interface that presents it to
 * screen readers. Mouse release, the activating keys and an accessible action all end in the same
 * clicked signal, so a receiver handles one path. The panel does not flip its own checked state on
 * a click: that changes only through setChecked(), which also announces it. The interface keeps no
 * copy of the state and asks the panel each time.
 */
#include "StatusPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

class StatusPanelAccessible : public QAccessibleWidget
{
public:
    explicit StatusPanelAccessible(StatusPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    StatusPanel* panel() const { return static_cast<StatusPanel*>(widget()); }

    QAccessible::Role role() const override
    {
        // Worked out on each call, since makeControl() may run after the interface was created
        // with the StaticText role.
        return panel()->isControl() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // A control's name says what it does, then what it shows (the date).
        const QString shown = panel()->text();
        const QString name = panel()->accessibleName();
        if (name.isEmpty())
            return shown;
        // With the name "Show today" and the text "5 May" this gives "Show today, 5 May" in the
        // untranslated form; the pattern is translatable so a language can change the order.
        return shown.isEmpty() ? name : StatusPanel::tr("%1, %2", "what a panel does, what it shows").arg(name, shown);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (panel()->isCheckable()) {
            s.checkable = true;
            s.checked = panel()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Put first, ahead of what the base class offers. doAction() accepts both the toggle and
        // the press name, whichever of them is listed here.
        if (panel()->isControl())
            names.prepend(panel()->isCheckable() ? toggleAction() : pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (panel()->isControl() && (action == pressAction() || action == toggleAction()))
            emit panel()->clicked(panel()->index());
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* statusPanelFactory(const QString&, QObject* object)
{
    auto* panel = qobject_cast<StatusPanel*>(object);
    // A null result lets Qt go on to other factories for objects that are not status panels.
    return panel ? new StatusPanelAccessible(panel) : nullptr;
}

} // namespace

StatusPanel::StatusPanel(int index, QWidget* parent)
    : QLabel(parent)
    , m_index(index)
{
    // Runs for every panel, but Qt ignores a factory that is already installed.
    QAccessible::installFactory(statusPanelFactory);
    setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(index));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMargin(1);
}

void StatusPanel::makeControl(const QString& accessibleName)
{
    m_control = true;
    // Tab only: a click on the panel leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
}

void StatusPanel::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    QAccessible::State changed;
    // This marks which state changed, not its new value, so it is true when unchecking as well;
    // the value itself comes from state().
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the panel before letting go cancels the click. There is no test for m_control:
    // a plain panel reports mouse clicks too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}

void StatusPanel::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter arrives with KeypadModifier set, so that one is masked out; with Ctrl,
    // Alt or Shift held the key goes on to QLabel.
    if (m_control && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            emit clicked(m_index);
            return;
        default:
            break;
        }
    }
    QLabel::keyPressEvent(event);
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The style's own focus rectangle is faint on the sunken panel: a ring
    // in the selection colour, as wide as the panel's frame.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the line, so an inset of half its width keeps the ring whole: on a
    // panel 100 wide the line runs from 1 to 99 and the stroke covers 0 to 2 and 98 to 100.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
