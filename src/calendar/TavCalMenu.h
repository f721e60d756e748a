#pragma once

#include <QWidget>
#include <array>

class QAction;
class QMenu;

// The hidden window that owns the tray pop-up menu. Its first item shows the
// banner picture; every click reports the item's index (1 .. 9).
class frmTavCalMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* DesignCaption = "TavrinCal Menu";
    static constexpr int ItemCount = 9;

    explicit frmTavCalMenu(QWidget* parent = nullptr);

    QMenu* mnuMainA() const { return m_menu; }
    // mnuMainB(index), 1 .. 9; separators are actions too.
    QAction* mnuMainB(int index) const { return m_items.at(size_t(index - 1)); }
    // Whether the first item shows the banner picture.
    bool bannerShown() const { return m_bannerShown; }

signals:
    void itemClicked(int index);

private:
    void Form_Load();

    QMenu* m_menu = nullptr;
    std::array<QAction*, ItemCount> m_items{};
    bool m_bannerShown = false;
};
