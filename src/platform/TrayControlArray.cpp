/*
 * Creates tray icon controls by ProgID and keeps them in a vector whose positions serve as the
 * control indexes. Commands go out as property writes by name, while a control's mouse signal
 * passes through its own IndexRelay, which emits the array's signal with the index added.
 */
#include "TrayControlArray.h"

#include <QMenu>

namespace {

// Adds the index to one control's events.
class IndexRelay : public QObject
{
    Q_OBJECT

public:
    // Being a child of the control, the relay is deleted along with it; the array is only pointed
    // to.
    IndexRelay(int index, TrayControlArray* owner, QObject* control)
        : QObject(control)
        , m_index(index)
        , m_owner(owner)
    {
    }

public slots:
    void click(int button) { emit m_owner->MouseClick(m_index, button); }
    void doubleClick(int button) { emit m_owner->MouseDblClick(m_index, button); }

private:
    int m_index;
    TrayControlArray* m_owner;
};

} // namespace

TrayControlArray::TrayControlArray(QObject* parent)
    : QObject(parent)
{
}

TrayControlArray::~TrayControlArray()
{
    // No property puts here: they yield to pending events, and the owning
    // window may be half destroyed. Each control removes its icon itself.
    m_controls.clear();
}

bool TrayControlArray::Create(int count, const QVariantMap& propertyBag, ControlLoader loader)
{
    LastError.clear();
    for (int i = 0; i < count; ++i) {
        LoadedControl control = loader.Create(QStringLiteral("orvSysTray6.orvSysTray"), propertyBag);
        if (!control) {
            LastError = loader.LastError;
            return false;
        }
        QObject* object = control.object();
        // The size before push_back is the new control's index, so a second Create after two
        // controls goes on at 2.
        auto* relay = new IndexRelay(int(m_controls.size()), this, object);
        // Connected by signature text because the control is known only as a QObject; the match is
        // made at run time.
        connect(object, SIGNAL(MouseClick(int)), relay, SLOT(click(int)));
        connect(object, SIGNAL(MouseDblClick(int)), relay, SLOT(doubleClick(int)));
        m_controls.push_back(std::move(control));
    }
    return true;
}

QObject* TrayControlArray::at(int index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return m_controls[size_t(index)].object();
}

void TrayControlArray::setTrayIcon(int index, const QIcon& picture)
{
    if (QObject* control = at(index))
        control->setProperty("TrayIcon", QVariant::fromValue(picture));
}

void TrayControlArray::setInTray(int index, bool value)
{
    if (QObject* control = at(index))
        control->setProperty("InTray", value);
}

bool TrayControlArray::InTray(int index) const
{
    const QObject* control = at(index);
    return control && control->property("InTray").toBool();
}

void TrayControlArray::setTrayMenu(QMenu* menu)
{
    // Reaches only the controls that exist now; any created later need another call.
    for (const LoadedControl& control : m_controls)
        control.object()->setProperty("TrayMenu", QVariant::fromValue<QObject*>(menu));
}

void TrayControlArray::Clear()
{
    // Icons are switched off while their controls still exist. The size is read anew on each pass,
    // as a property put can let other events run.
    for (int i = 0; i < size(); ++i)
        setInTray(i, false);
    m_controls.clear();
}

#include "TrayControlArray.moc"
