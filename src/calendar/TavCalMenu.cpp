/*
 * Builds the pop-up menu once, in the constructor, and turns each triggered action into
 * itemClicked with its position counted from 1. The first entry is a picture when the banner can
 * be read, and otherwise an ordinary text item. A click on the picture takes its own way, through
 * the label's mouse handler, but triggers the same action and so ends in the same signal. The menu
 * owns the actions, and the window owns the menu.
 */
#include "TavCalMenu.h"

#include "platform/PngImage.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace {

// The banner item: the picture instead of the caption; a click triggers the
// item like any other.
class BannerAction : public QWidgetAction
{
public:
    BannerAction(const QString& caption, const QPixmap& banner, QObject* parent)
        : QWidgetAction(parent)
        , m_banner(banner)
    {
        setText(caption);
        // Caption and icon stay on the action itself, for whatever presents it without the label.
        setIcon(QIcon(banner));
    }

protected:
    // Qt calls this for each container the action is added to, so every call makes a new label,
    // owned by the parent passed in.
    QWidget* createWidget(QWidget* parent) override
    {
        auto* label = new BannerLabel(this, parent);
        label->setPixmap(m_banner);
        label->setContentsMargins(2, 2, 2, 2);
        label->setToolTip(text());
        return label;
    }

private:
    class BannerLabel : public QLabel
    {
    public:
        BannerLabel(QAction* action, QWidget* parent)
            : QLabel(parent)
            , m_action(action)
        {
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
                // The label handles the release itself, so it has to close the menu too: it climbs
                // to the nearest QMenu above it. That comes before trigger(), so that a slot which
                // opens a window or runs for long does not do so under an open pop-up.
                for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
                    if (auto* menu = qobject_cast<QMenu*>(w)) {
                        menu->hide();
                        break;
                    }
                }
                m_action->trigger();
            }
        }

    private:
        QAction* m_action;
    };

    QPixmap m_banner;
};

} // namespace

frmTavCalMenu::frmTavCalMenu(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmTavCalMenu"));
    setWindowTitle(QLatin1String(DesignCaption));
    Form_Load();
}

void frmTavCalMenu::Form_Load()
{
    m_menu = new QMenu(QStringLiteral("2ndMenu"), this);
    m_menu->setObjectName(QStringLiteral("mnuMainA"));
    // The banner's caption is the product's name: not translated.
    const char* captions[ItemCount] = {"Tavrin  Calendar",
                                       "-",
                                       QT_TR_NOOP("Say the Time"),
                                       "-",
                                       QT_TR_NOOP("Today's Events..."),
                                       QT_TR_NOOP("Daily Alarms..."),
                                       "-",
                                       QT_TR_NOOP("Restore"),
                                       QT_TR_NOOP("Exit && Unload")};
    const QPixmap banner = QPixmap::fromImage(readPng(QStringLiteral(":/banner/tavrin-banner.png")));
    for (int i = 1; i <= ItemCount; ++i) {
        // The array counts from 0 and the items from 1: item 3 takes captions[2], "Say the Time".
        const QString caption = i == 1 ? QString::fromLatin1(captions[0]) : tr(captions[i - 1]);
        QAction* action = nullptr;
        // If the picture could not be loaded, the item falls through to a plain action with the
        // caption, and bannerShown() stays false.
        if (i == 1 && !banner.isNull()) {
            action = new BannerAction(caption, banner, m_menu);
            m_bannerShown = true;
        } else {
            // A separator's "-" caption is not drawn: some styles show a separator's text.
            const bool separator = caption == QLatin1String("-");
            action = new QAction(separator ? QString() : caption, m_menu);
            action->setSeparator(separator);
        }
        action->setObjectName(QStringLiteral("mnuMainB_%1").arg(i));
        m_menu->addAction(action);
        // The number is captured by value, so each connection keeps its own. Separators use up
        // numbers as well, which is why "Today's Events..." reports 5.
        connect(action, &QAction::triggered, this, [this, i] { emit itemClicked(i); });
        m_items[size_t(i - 1)] = action;
    }
}
