/*
 * Waits for the modal window a test is about to open, runs the test's action on it and closes it
 * if it stays open. drive() arms a Watch before the opening call; its first look is queued on the
 * event loop and so runs inside the window's own exec(). From there a 50 ms ticker enforces the
 * deadlines. A Watch deletes itself when its window is gone, when the test function or row has
 * changed or, if no window came, when armedCount shows that a newer one was armed.
 */
#include "ModalDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace ModalDialog {
namespace {

// A watch for late windows ends when the next one is armed.
int armedCount = 0;

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

void closeWindow(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->done(QDialog::Rejected);
    else
        w->close();
}

class Watch : public QObject
{
public:
    // The names are copied, as the row may be over when they are compared. Windows already up are
    // noted, so a watch armed inside another's action does not take the outer dialog for its own.
    Watch(const QMetaObject* type, std::function<void(QWidget*)> action, bool* reached,
          const std::source_location& where)
        : QObject(qApp)
        , m_type(type)
        , m_action(std::move(action))
        , m_reached(reached)
        , m_file(where.file_name())
        , m_line(int(where.line()))
        , m_function(QTest::currentTestFunction())
        , m_tag(QTest::currentDataTag())
        , m_generation(++armedCount)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_shownBefore.append(w);
        connect(&m_ticker, &QTimer::timeout, this, &Watch::tick);
        QTimer::singleShot(0, this, &Watch::firstLook);
    }

private:
    bool sameTest() const
    {
        return QTest::currentTestFunction() && m_function == QTest::currentTestFunction()
            && m_tag == QTest::currentDataTag();
    }

    // The top modal window, unless it was already up when this was armed.
    QWidget* newModal() const
    {
        QWidget* m = QApplication::activeModalWidget();
        return m && !m_shownBefore.contains(m) ? m : nullptr;
    }

    // Only the first failure is reported, at the line that called whenModal.
    void fail(const QString& what)
    {
        if (!m_failed)
            QTest::qFail(qPrintable(what), m_file, m_line);
        m_failed = true;
    }

    void finish()
    {
        m_ticker.stop();
        deleteLater();
    }

    void firstLook()
    {
        if (!sameTest())
            return finish();
        QWidget* m = newModal();
        const bool found = m && m_type->cast(m);
        // Written only in this first look: later ticks leave it alone, since the caller's variable
        // may be gone by then.
        if (m_reached)
            *m_reached = found;
        // Started before the action, so that ticks still arrive while the action waits in an event
        // loop of its own.
        m_ticker.start(50);
        if (!found) {
            if (m) {
                fail(QStringLiteral("expected a modal %1, got %2").arg(QString::fromLatin1(m_type->className()),
                                                                     describe(m)));
                closeWindow(m);
            }
            else if (!m_reached)
                fail(QStringLiteral("no modal %1 came up").arg(QString::fromLatin1(m_type->className())));
            return; // the ticker closes one that comes too late
        }
        m_dialog = m;
        // Access keys and clicks need the window active.
        if (!QTest::qWaitForWindowActive(m))
            qWarning("modal window did not become active: %s", qPrintable(describe(m)));
        m_deadline.setRemainingTime(ActionLimitMs);
        // A check that failed earlier in the test must not count as a failure of the action and
        // cut its closing time to 0.
        const bool failedBefore = QTest::currentTestFailed();
        if (m_dialog)
            m_action(m_dialog);
        if (!m_dialog || !m_dialog->isVisible())
            return finish();
        // A failed check returns from the action: nothing more will close it.
        m_deadline.setRemainingTime(!failedBefore && QTest::currentTestFailed() ? 0 : CloseLimitMs);
        // The failed check has been reported already; closing the window then adds no second
        // message.
        m_failed = m_failed || QTest::currentTestFailed();
        tick();
    }

    void tick()
    {
        if (!sameTest())
            return finish();
        if (!m_dialog) {
            // A newer watch now looks for windows, and one that comes up may be its own.
            if (m_generation != armedCount)
                return finish();
            if (QWidget* late = newModal()) {
                fail(QStringLiteral("%1 came up after the test stopped looking for it").arg(describe(late)));
                closeWindow(late);
            }
            return;
        }
        if (!m_dialog->isVisible())
            return finish();
        if (!m_deadline.hasExpired())
            return;
        fail(QStringLiteral("%1 was still open; closed by the test").arg(describe(m_dialog)));
        // Windows it opened go first; one a tick, as each returns from its exec().
        QWidget* top = QApplication::activeModalWidget();
        // With a message box open over the dialog, this tick closes the box and a later one the
        // dialog.
        closeWindow(top && !m_shownBefore.contains(top) ? top : m_dialog.data());
    }

    const QMetaObject* m_type;
    std::function<void(QWidget*)> m_action;
    bool* m_reached;
    const char* m_file;
    int m_line;
    QByteArray m_function;
    QByteArray m_tag;
    int m_generation;
    QList<QPointer<QWidget>> m_shownBefore;
    QPointer<QWidget> m_dialog;
    QDeadlineTimer m_deadline;
    QTimer m_ticker;
    bool m_failed = false;
};

} // namespace

void drive(const QMetaObject* type, std::function<void(QWidget*)> action, bool* reached,
           const std::source_location& where)
{
    new Watch(type, std::move(action), reached, where);
}

} // namespace ModalDialog
