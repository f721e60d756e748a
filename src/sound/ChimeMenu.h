#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class AppState;
class QAction;
class QMenu;
class QWidget;

// The "&Hourly Chime" menu of the calendar window: items 1 to 8 (5 and 7 are
// separators), exactly one of them checked, the one whose index is Chime.
class ChimeMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr int ItemCount = 8;
    static constexpr int CustomIndex = 6;
    static constexpr qint16 CaptionPathLength = 30;

    // Asks the user for a wave file; returns "" when cancelled.
    using OpenFileDialog = std::function<QString(QWidget* parent)>;

    ChimeMenu(AppState& state, std::function<void()> saveSettings, QWidget* parent);

    // The submenu (mnuChimeA), owned by the parent widget given above.
    QMenu* menu() const { return m_menu; }
    // Item `index` (1 to 8) of the menu, or nullptr.
    QAction* item(int index) const;

    // The handler of a click on item `index`.
    void mnuChime_Click(int index);

    // Puts the check mark on item Chime and writes the custom item's caption;
    // called after the settings have been loaded.
    void updateFromState();

    // Replaces the file dialog (tests).
    void setOpenFileDialog(OpenFileDialog dialog) { m_openFile = std::move(dialog); }

    static QString customCaption(const QString& customChime);
    // The dialog the custom item opens: title "Select Wave File...", wave files
    // only, an existing file must be chosen.
    static QString askForWaveFile(QWidget* parent);

private:
    void setChecked(int index, bool checked);

    AppState& m_state;
    std::function<void()> m_saveSettings;
    QWidget* m_parent;
    QMenu* m_menu;
    std::array<QAction*, ItemCount + 1> m_items{};
    OpenFileDialog m_openFile;
};
