/*
 * Builds a read-only window for one occurrence of another calendar. The constructor does the work
 * in one pass: it turns the occurrence's fields into text, puts them in labels and a text box, and
 * lays these out. Nothing refers back to the occurrence afterwards, so it need not outlive the
 * constructor.
 */
#include "frmOtherItem.h"

#include "platform/TimeText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text format keeps markup in a calendar's text from being rendered; it appears as typed,
// and the user can select it to copy.
QLabel* field(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QPixmap swatch(const QColor& colour, int size)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.isValid() ? colour : QColor(Qt::gray));
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return p;
}

} // namespace

frmOtherItem::frmOtherItem(const OtherOccurrence& item, const QDate& day, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOtherItem"));
    setWindowTitle(item.summary.isEmpty() ? item.calendarName : item.summary);
    const QLocale locale;

    lblSummary = field(item.summary, "lblSummary", this);
    QFont heading = lblSummary->font();
    heading.setBold(true);
    lblSummary->setFont(heading);

    auto* calendarRow = new QHBoxLayout;
    auto* dot = new QLabel(this);
    // Two thirds of the line height, so the dot follows the font: a height of 18 gives 12 pixels.
    dot->setPixmap(swatch(item.color, fontMetrics().height() * 2 / 3));
    lblCalendar = field(item.calendarName, "lblCalendar", this);
    calendarRow->addWidget(dot);
    calendarRow->addWidget(lblCalendar, 1);

    // An all-day date is taken as it stands, since converting it to local time could move it to a
    // neighbouring day. A timed start is converted first.
    QString when = TimeText::longDate(item.allDay ? item.start.date() : item.start.toLocalTime().date(), locale);
    if (item.allDay) {
        // An all-day end is the day after the last one.
        const QDate last = item.end.isValid() ? item.end.date().addDays(-1) : QDate();
        // Start 3 March and end 4 March give 3 March as the last day, so no range is added; an end
        // of 6 March adds "- 5 March". Without a valid end, `last` is invalid too.
        if (last.isValid() && last > item.start.date())
            when += QStringLiteral(" - ") + TimeText::longDate(last, locale);
        when += QStringLiteral(", ") + OtherItemText::timeRange(item, day, locale);
    } else {
        when += QStringLiteral(", ") + OtherItemText::timeRange(item, item.start.toLocalTime().date(), locale);
    }
    lblWhen = field(when, "lblWhen", this);
    lblLocation = field(item.location, "lblLocation", this);

    txtDescription = new QPlainTextEdit(item.description, this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    txtDescription->setMinimumSize(320, 120);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Calendar:"), calendarRow);
    form->addRow(QStringLiteral("When:"), lblWhen);
    // The label already belongs to the dialog, so without a row in the form it has to be hidden or
    // it would show outside the layout.
    if (!item.location.isEmpty())
        form->addRow(QStringLiteral("Where:"), lblLocation);
    else
        lblLocation->hide();

    auto* buttons = new QDialogButtonBox(this);
    cmdClose = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addLayout(form);
    layout->addWidget(txtDescription, 1);
    layout->addWidget(buttons);
    cmdClose->setDefault(true);
    cmdClose->setFocus();
}
