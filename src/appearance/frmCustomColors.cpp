#include "frmCustomColors.h"

#include "appearance/CalendarLook.h"
#include "storage/Settings.h"
#include "shared/CenterForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

qint32 CalendarAppearance::*const frmCustomColors::ButtonColor[ColorButtons] = {
    &CalendarAppearance::ForeColor,         // "Days"
    &CalendarAppearance::TitleForeColor,    // "Title"
    &CalendarAppearance::TrailingForeColor, // "Other Text"
    &CalendarAppearance::MonthBackColor,    // "Background"
    &CalendarAppearance::TitleBackColor,    // "Title Background"
};

namespace {
constexpr int Margin = 10;       // designed space around the controls
constexpr int FitMargin = 6;     // kept right of and below a sample that outgrows the design
const char* const ColorCaptions[frmCustomColors::ColorButtons] = {
    QT_TRANSLATE_NOOP("frmCustomColors", "Days"), QT_TRANSLATE_NOOP("frmCustomColors", "Title"),
    QT_TRANSLATE_NOOP("frmCustomColors", "Other Text"), QT_TRANSLATE_NOOP("frmCustomColors", "Background"),
    QT_TRANSLATE_NOOP("frmCustomColors", "Title Background")};
} // namespace

frmCustomColors::frmCustomColors(const CalendarAppearance& calendarLook, const QDate& today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_colorChooser(&frmCustomColors::chooseColor)
    , m_fontChooser(&frmCustomColors::chooseFont)
{
    setObjectName(QStringLiteral("frmCustomColors"));
    setWindowTitle(tr("Customize Calendar Colors"));
    // It blocks the calendar window only: the tray icons still react.
    setWindowModality(Qt::WindowModal);

    // The buttons stand left of the sample, so a sample grown by a larger font
    // never covers them: the dialog only has to grow to the right and down.
    auto* panel = new QWidget(this);
    auto* colours = new QGroupBox(tr("Colors"), panel);
    auto* colourGrid = new QGridLayout(colours);
    for (int i = 0; i < ColorButtons; ++i) {
        cmdColor[i] = new QPushButton(tr(ColorCaptions[i]), colours);
        cmdColor[i]->setObjectName(QStringLiteral("cmdColor%1").arg(i));
        cmdColor[i]->setAutoDefault(false);
        colourGrid->addWidget(cmdColor[i], i / 2, i % 2, 1, i == ColorButtons - 1 ? 2 : 1);
        connect(cmdColor[i], &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
    }
    cmdFont = new QPushButton(tr("Font"), panel);
    cmdFont->setObjectName(QStringLiteral("cmdFont"));
    cmdReset = new QPushButton(tr("Reset to Defaults"), panel);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdOk = new QPushButton(tr("Ok"), panel);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(tr("Cancel"), panel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdFont, cmdReset, cmdCancel})
        b->setAutoDefault(false);
    cmdOk->setDefault(true);

    auto* panelLayout = new QGridLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(colours, 0, 0, 1, 2);
    panelLayout->addWidget(cmdFont, 1, 0);
    panelLayout->addWidget(cmdReset, 1, 1);
    panelLayout->setRowStretch(2, 1);
    panelLayout->addWidget(cmdOk, 3, 0);
    panelLayout->addWidget(cmdCancel, 3, 1);

    // Load: the sample at today's month, the design size taken around it in
    // the default look, then calendar 1's look.
    CalSample = new QCalendarWidget(this);
    CalSample->setObjectName(QStringLiteral("CalSample"));
    CalSample->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    CalSample->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    CalSample->setSelectedDate(today);
    CalSample->setCurrentPage(today.year(), today.month());
    setSampleLook(CalendarAppearance{});

    const QSize sample = CalSample->size();
    const QSize panelHint = panel->sizeHint();
    const int panelHeight = qMax(panelHint.height(), sample.height());
    panel->setGeometry(Margin, Margin, panelHint.width(), panelHeight);
    CalSample->move(Margin + panelHint.width() + Margin, Margin);
    DesignWidth = CalSample->x() + sample.width() + Margin;
    DesignHeight = Margin + panelHeight + Margin;
    setFixedSize(DesignWidth, DesignHeight);

    setSampleLook(calendarLook);
    FitToSample();

    connect(cmdFont, &QPushButton::clicked, this, &frmCustomColors::cmdFont_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmCustomColors::cmdReset_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmCustomColors::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCustomColors::setSampleLook(const CalendarAppearance& look)
{
    m_sample = look;
    // The calendar chooses its own size from its font, within the screen.
    ApplyAppearanceWithin({CalSample}, m_sample, [this] {
        CalSample->resize(CalendarSizeHint(CalSample));
        return QSize(CalSample->x() + CalSample->width() + FitMargin, CalSample->y() + CalSample->height() + FitMargin);
    }, WindowRoom(this));
}

void frmCustomColors::FitToSample()
{
    const int right = CalSample->x() + CalSample->width();
    const int bottom = CalSample->y() + CalSample->height();
    const int w = right > DesignWidth ? right + FitMargin : DesignWidth;
    const int h = bottom > DesignHeight ? bottom + FitMargin : DesignHeight;
    setFixedSize(w, h);
    CenterForm(this);
}

std::optional<QColor> frmCustomColors::chooseColor(QWidget* parent, const QColor& preset)
{
    // Qt's own dialog always shows the custom colours beside the basic ones.
    QColorDialog dialog(preset, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Like its owner, it leaves the tray icons free.
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.currentColor();
}

// The family's own name for the style that fits the font's weight and slant.
// The font dialog looks for "Normal" or "Bold Italic" and, in a family that
// says "Book" or "Regular Italic", selects the first style listed (an oblique
// or a condensed one), which an unchanged "OK" would then take.
static QString fittingStyle(const QFont& font)
{
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(font.family())) {
        const QFont f = QFontDatabase::font(font.family(), style, 10);
        int score = qAbs(f.weight() - font.weight());
        if (f.italic() != font.italic())
            score += 10000;
        if (f.stretch() != font.stretch() && f.stretch() != QFont::AnyStretch)
            score += 1000;
        // Of equals, the plainest name: "Book" before "Condensed".
        if (score < bestScore || (score == bestScore && style.size() < best.size())) {
            best = style;
            bestScore = score;
        }
    }
    return best;
}

std::optional<QFont> frmCustomColors::chooseFont(QWidget* parent, const QFont& preset)
{
    // A missing name ("MS Sans Serif") or a generic one ("Sans Serif") lists
    // no Bold in the dialog's styles; the installed family standing in for it does.
    QFont offered = preset;
    offered.setFamily(QFontInfo(preset).family());
    offered.setStyleName(fittingStyle(offered));
    QFontDialog dialog(offered, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    // The dialog shows the installed font standing in for a missing one
    // ("MS Sans Serif") and whole sizes only (8.25 shows as 8). What it showed
    // and is taken back unchanged keeps the stored name and size.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont chosen = dialog.currentFont();
    if (chosen.family() == shown.family())
        chosen.setFamily(preset.family());
    if (chosen.pointSizeF() == shown.pointSizeF())
        chosen.setPointSizeF(preset.pointSizeF());
    return chosen;
}

void frmCustomColors::cmdColor_Click(int Index)
{
    if (Index < 0 || Index >= ColorButtons)
        return;
    qint32 CalendarAppearance::*const member = ButtonColor[Index];
    // A system colour is offered as the colour it shows now.
    const QColor preset = OleColor::toColor(m_sample.*member, QApplication::palette());
    const std::optional<QColor> chosen = m_colorChooser(this, preset);
    if (!chosen || !chosen->isValid())
        return;
    CalendarAppearance look = m_sample;
    look.*member = OleColor::fromColor(*chosen);
    setSampleLook(look);
}

void frmCustomColors::cmdFont_Click()
{
    const std::optional<QFont> chosen = m_fontChooser(this, CalendarFont(m_sample));
    if (!chosen)
        return;
    const QFont& f = *chosen;
    if (!(f.pointSizeF() > 0.0) || f.family().trimmed().isEmpty())
        return; // a font the sample cannot take changes nothing
    // A size typed beyond the dialog's list would not be taken back at the next start.
    const double size = std::clamp(f.pointSizeF(), Settings::MinFontSize, Settings::MaxFontSize);
    CalendarAppearance look = m_sample;
    look.FontName = f.family();
    look.FontSize = size;
    look.FontBold = f.bold();
    look.FontItalic = f.italic();
    look.FontUnderline = f.underline();
    look.FontStrikethrough = f.strikeOut();
    setSampleLook(look);
    FitToSample();
}

void frmCustomColors::cmdReset_Click()
{
    CalendarAppearance look; // the built-in look
    // The background has no button; it is reset with the rest.
    setSampleLook(look);
    FitToSample();
}

void frmCustomColors::ApplyToCalendar()
{
    if (m_hooks.applyToCalendar)
        m_hooks.applyToCalendar(m_sample);
}

void frmCustomColors::cmdOk_Click()
{
    ApplyToCalendar();
    if (m_hooks.updateCaledarDisplay)
        m_hooks.updateCaledarDisplay();
    if (m_hooks.saveSettings)
        m_hooks.saveSettings();
    accept();
}
