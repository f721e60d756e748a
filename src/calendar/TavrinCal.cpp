#include "TavrinCal.h"

#include "platform/Clock.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/DataFolder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <unistd.h>

TavrinCal::TavrinCal(AppState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_processExit([](int code) { ::_exit(code); })
{
    setObjectName(QStringLiteral("TavrinCal"));
    setWindowTitle(QLatin1String(DesignCaption));

    m_timePanel = new QLabel(this);
    statusBar()->addWidget(m_timePanel);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TavrinCal::Timer1_Timer);

    ClockLoop::Hooks hooks;
    hooks.windowIsNormal = [this] { return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)); };
    hooks.showTime = [this] { showTime(); };
    hooks.yield = [] { QCoreApplication::processEvents(); };
    m_clockLoop = std::make_unique<ClockLoop>(m_state.clock(), std::move(hooks));
}

TavrinCal::~TavrinCal() = default;

QString TavrinCal::captionFor(const QString& editionText)
{
    return QStringLiteral("%1 v%2.%3 %4")
        .arg(QLatin1String(DesignCaption))
        .arg(TAVRIN_VERSION_MAJOR)
        .arg(TAVRIN_VERSION_MINOR)
        .arg(editionText);
}

void TavrinCal::Form_Load()
{
    m_state.allocateEventDays();
    m_state.EditionText = QString();
    setWindowTitle(captionFor(m_state.EditionText));
    InitDataFolder(m_state);
    m_timer1->start();
    m_clockLoop->rememberCurrentHour();
    hide();
}

void TavrinCal::Timer1_Timer()
{
    m_clockLoop->tick();
}

void TavrinCal::showTime()
{
    m_timePanel->setText(TimeText::systemTime(m_state.clock().time()));
}

void TavrinCal::closeEvent(QCloseEvent* event)
{
    if (!m_closingForGood) {
        // The close box only puts the program back into the tray.
        event->ignore();
        hide();
        return;
    }
    event->accept();
    Form_Unload();
}

void TavrinCal::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer1->stop();
}

void TavrinCal::ExitProgram()
{
    m_closingForGood = true;
    close();
    Form_Unload(); // close() skips the handler when the window was never shown
    m_processExit(0);
}

void TavrinCal::CloseForOtherReason()
{
    ExitProgram();
}
