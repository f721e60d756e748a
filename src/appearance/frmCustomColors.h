#pragma once

#include "storage/CalendarAppearance.h"

#include <QDate>
#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QCalendarWidget;
class QPushButton;

// "Customize Calendar Colors": the user shapes the look on a sample calendar;
// only "Ok" hands it to the calendar window, which applies and stores it.
class frmCustomColors : public QDialog
{
    Q_OBJECT
public:
    // What "Ok" does on the caller's side, in this order.
    struct CalendarHooks
    {
        std::function<void(const CalendarAppearance&)> applyToCalendar; // set calendar 1's look
        std::function<void()> updateCaledarDisplay;                      // copy it to the others, relayout
        std::function<void()> saveSettings;
    };
    // The platform dialogs; both answer nullopt when cancelled. Replaceable for tests.
    using ColorChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& preset)>;
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& preset)>;

    // Which look value each colour button sets.
    static constexpr int ColorButtons = 5;
    static qint32 CalendarAppearance::*const ButtonColor[ColorButtons];

    // calendarLook: calendar 1's current look; today: the month the sample shows.
    frmCustomColors(const CalendarAppearance& calendarLook, const QDate& today, QWidget* parent = nullptr);

    void setCalendarHooks(CalendarHooks hooks) { m_hooks = std::move(hooks); }
    void setColorChooser(ColorChooser chooser) { m_colorChooser = std::move(chooser); }
    void setFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }

    // The sample's look (after "Ok": the look handed to the calendar window).
    const CalendarAppearance& look() const { return m_sample; }
    QSize designSize() const { return {DesignWidth, DesignHeight}; }

    static std::optional<QColor> chooseColor(QWidget* parent, const QColor& preset);
    static std::optional<QFont> chooseFont(QWidget* parent, const QFont& preset);

    QCalendarWidget* CalSample = nullptr;
    QPushButton* cmdColor[ColorButtons] = {};
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void setSampleLook(const CalendarAppearance& look);
    void FitToSample();
    void ApplyToCalendar();
    void cmdColor_Click(int Index);
    void cmdFont_Click();
    void cmdReset_Click();
    void cmdOk_Click();

    CalendarAppearance m_sample;
    int DesignWidth = 0;  // client size as designed, around the sample in the default look
    int DesignHeight = 0;
    CalendarHooks m_hooks;
    ColorChooser m_colorChooser;
    FontChooser m_fontChooser;
};
