/*
 * Runs a dialog that turns a typed address, or an existing entry, into the calendar entries to
 * store; storing them is left to the caller. When adding, cmdFind_Click starts a discovery,
 * found() keeps its result in m_found and fills the fields, and chosen() later builds entries from
 * that result and the widgets. When changing, the search is skipped and chosen() edits a copy of
 * m_entry. The sign of m_index tells the two modes apart, while m_haveFound and m_passwordAsked
 * decide what updateOk() and chosen() may use. Callers read chosen(), user() and password() after
 * the dialog is accepted.
 */
#include "frmCalendarEntry.h"

#include "othercalendars/OtherCalendars.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// What the window tells of the address, for the log.
Q_LOGGING_CATEGORY(lcCalendarEntry, "tavrin.calendars", QtWarningMsg)

namespace {

// What the user typed, as an address: a path stays a path (with ~ for home).
QUrl addressUrl(const QString& typed)
{
    // Pasted text often has blanks around it, and the prefix tests below would miss a path with a
    // leading one. With the home directory /home/u, "~/cal.ics" becomes "/home/u/cal.ics": mid(1)
    // drops the tilde but keeps the slash.
    QString text = typed.trimmed();
    if (text.startsWith(QStringLiteral("~/")))
        text = QDir::homePath() + text.mid(1);
    // A leading slash marks a local path. fromLocalFile also escapes characters such as # and %,
    // which a plain URL parse would read as syntax.
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    QUrl url(text, QUrl::TolerantMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
    return url;
}

QString kindWord(CalendarKind kind)
{
    switch (kind) {
    case CalendarKind::File: return QStringLiteral("a calendar file");
    case CalendarKind::Feed: return QStringLiteral("a calendar feed");
    case CalendarKind::CalDav: return QStringLiteral("a CalDAV server");
    }
    // Reached for a value outside the three kinds; the switch has no default label, so a compiler
    // can warn when a new kind is added.
    return {};
}

} // namespace

// For adding: m_index keeps its -1, which the other methods test to know the mode. The colour has
// to be set before build(), which paints it on the colour button.
frmCalendarEntry::frmCalendarEntry(OtherCalendars& calendars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_calendars(calendars)
{
    setWindowTitle(QStringLiteral("Add Calendar"));
    // The count serves as the next palette position: with 3 calendars present the new one gets
    // paletteColor(3).
    m_color = OtherCalendarList::paletteColor(calendars.count());
    build(true);
}

// For changing: m_entry is a copy, so cancelling leaves the list untouched. value() gives a
// default entry when the index is out of range, where at() would assert.
frmCalendarEntry::frmCalendarEntry(OtherCalendars& calendars, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_calendars(calendars)
    , m_index(index)
    , m_entry(calendars.entries().value(index))
{
    setWindowTitle(QStringLiteral("Calendar Properties"));
    m_color = m_entry.color;
    build(false);
}

// Creates the widgets, connects them, then fills them for the mode. The order matters: setting
// txtName's text below already fires updateOk(), which uses cmdOk and cmdFind, so the buttons must
// exist by then.
void frmCalendarEntry::build(bool adding)
{
    setObjectName(QStringLiteral("frmCalendarEntry"));
    auto* form = new QFormLayout;

    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setMinimumWidth(380);
    txtAddress->setPlaceholderText(QStringLiteral("https://, webcal:// or a file's path"));
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // In a dialog push buttons are auto-default, so Enter could press this one when it has the
    // focus. updateOk() moves the default between Find and OK instead.
    cmdBrowse->setAutoDefault(false);
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(txtAddress, 1);
    addressRow->addWidget(cmdBrowse);
    addressRow->addWidget(cmdFind);
    auto* addressLabel = new QLabel(QStringLiteral("A&ddress:"), this);
    addressLabel->setBuddy(txtAddress);
    form->addRow(addressLabel, addressRow);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    // The text may come from the discovery's error, so it is shown literally; automatic detection
    // could render it as rich text.
    lblStatus->setTextFormat(Qt::PlainText);
    form->addRow(QString(), lblStatus);

    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    m_userLabel = new QLabel(QStringLiteral("&User name:"), this);
    m_userLabel->setBuddy(txtUser);
    form->addRow(m_userLabel, txtUser);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    m_passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
    m_passwordLabel->setBuddy(txtPassword);
    form->addRow(m_passwordLabel, txtPassword);
    lblSecretStore = new QLabel(
        QStringLiteral("No secret store is available: the password is kept only until the program ends."), this);
    lblSecretStore->setObjectName(QStringLiteral("lblSecretStore"));
    lblSecretStore->setWordWrap(true);
    form->addRow(QString(), lblSecretStore);

    lstCollections = new QListWidget(this);
    lstCollections->setObjectName(QStringLiteral("lstCollections"));
    lstCollections->setMinimumHeight(90);
    m_collectionsLabel = new QLabel(QStringLiteral("Ca&lendars found (tick the ones to show):"), this);
    m_collectionsLabel->setBuddy(lstCollections);
    form->addRow(m_collectionsLabel);
    form->addRow(lstCollections);

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    nameLabel->setBuddy(txtName);
    form->addRow(nameLabel, txtName);
    cmdColor = new QPushButton(QStringLiteral("C&olour..."), this);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setAutoDefault(false);
    chkReminders = new QCheckBox(QStringLiteral("&Reminders ring"), this);
    chkReminders->setObjectName(QStringLiteral("chkReminders"));
    spnRefresh = new QSpinBox(this);
    spnRefresh->setObjectName(QStringLiteral("spnRefresh"));
    // One minute up to one day, 1440 minutes; the spin box clamps a stored value outside this
    // range.
    spnRefresh->setRange(1, 24 * 60);
    spnRefresh->setSuffix(QStringLiteral(" minutes"));
    spnRefresh->setValue(m_index >= 0 ? m_entry.refreshMinutes : OtherCalendarList::DefaultRefreshMinutes);
    auto* refreshLabel = new QLabel(QStringLiteral("Refresh &every:"), this);
    refreshLabel->setBuddy(spnRefresh);
    auto* lookRow = new QHBoxLayout;
    lookRow->addWidget(cmdColor);
    lookRow->addWidget(chkReminders);
    lookRow->addStretch(1);
    form->addRow(QString(), lookRow);
    form->addRow(refreshLabel, spnRefresh);

    auto* buttons = new QDialogButtonBox(this);
    cmdOk = buttons->addButton(adding ? QStringLiteral("&Add") : QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The window follows its size hint, so it grows and shrinks as the password fields and the
    // collection list are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFind, &QPushButton::clicked, this, &frmCalendarEntry::cmdFind_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmCalendarEntry::cmdBrowse_Click);
    connect(cmdColor, &QPushButton::clicked, this, &frmCalendarEntry::cmdColor_Click);
    connect(txtName, &QLineEdit::textChanged, this, &frmCalendarEntry::updateOk);
    connect(lstCollections, &QListWidget::itemChanged, this, &frmCalendarEntry::updateOk);
    // textEdited fires for typing but not for setText(), so filling the address by code does not
    // come through here. cmdBrowse_Click therefore resets m_haveFound itself.
    connect(txtAddress, &QLineEdit::textEdited, this, [this] {
        // Another address: what was found no longer holds.
        m_haveFound = false;
        lstCollections->clear();
        updateOk();
    });
    // Enter in the address finds; elsewhere it adds once something was found.
    connect(txtAddress, &QLineEdit::returnPressed, this, &frmCalendarEntry::cmdFind_Click);
    // Enter in the password tries the address again with the credentials typed. When changing an
    // entry, cmdFind_Click returns at once.
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmCalendarEntry::cmdFind_Click);

    lblSecretStore->setVisible(!m_calendars.credentials().secretStoreAvailable());
    // Availability can change while the window is open, so the notice follows the signal as well
    // as the state read above.
    connect(&m_calendars.credentials(), &CalendarCredentials::secretStoreAvailabilityChanged, this,
            [this](bool available) { lblSecretStore->setVisible(!available); });
    m_collectionsLabel->hide();
    lstCollections->hide();
    setColor(m_color);
    if (adding) {
        showPasswordFields(false);
        chkReminders->setChecked(false);
        txtName->setEnabled(false);
        lblStatus->setText(QStringLiteral("Type the address and choose Find."));
        txtAddress->setFocus();
    } else {
        // Changing: the address stays; a password may be given again.
        QUrl url = m_entry.fetchUrl();
        txtAddress->setText(m_entry.url);
        txtAddress->setReadOnly(true);
        cmdFind->hide();
        cmdBrowse->hide();
        // The prefix covers both http and https. Other schemes, such as file, get no password
        // fields, and user() and password() then return empty strings.
        const bool remote = url.scheme().startsWith(QLatin1String("http"));
        showPasswordFields(remote);
        txtUser->setText(url.userName());
        // A user name that is part of the stored address is locked, since chosen() returns the
        // address unchanged in this mode. With none stored, one can be typed for the password.
        txtUser->setReadOnly(!url.userName().isEmpty());
        txtName->setText(m_entry.name);
        chkReminders->setChecked(m_entry.reminders);
        const CalendarStatus status = m_calendars.status(m_index);
        lblStatus->setText(status.needsPassword ? QStringLiteral("The server asks for a user name and password.")
                                                : QString());
        // An empty label would still take up a row in the form, so it is hidden when there is
        // nothing to say.
        lblStatus->setVisible(!lblStatus->text().isEmpty());
        txtName->setFocus();
    }
    updateOk();
}

// Keeps the colour for chosen() and paints a square as tall as the text on the button. An invalid
// colour shows as grey, but m_color stays invalid.
void frmCalendarEntry::setColor(const QColor& color)
{
    m_color = color;
    const int size = fontMetrics().height();
    QPixmap p(size, size);
    p.fill(color.isValid() ? color : QColor(Qt::gray));
    cmdColor->setIcon(QIcon(p));
}

// Also switches whether the typed credentials count: cmdFind_Click, chosen(), user() and
// password() all test m_passwordAsked and ignore the fields while it is false.
void frmCalendarEntry::showPasswordFields(bool shown)
{
    m_passwordAsked = shown;
    m_userLabel->setVisible(shown);
    txtUser->setVisible(shown);
    m_passwordLabel->setVisible(shown);
    txtPassword->setVisible(shown);
}

void frmCalendarEntry::cmdBrowse_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Calendar File"), QString(),
                                                      QStringLiteral("iCalendar Files (*.ics);;All Files (*)"));
    // An empty path means the file dialog was cancelled; the address and any earlier result stay
    // as they were.
    if (path.isEmpty())
        return;
    // setText() does not emit textEdited, so the earlier result is dropped by hand before the
    // search starts.
    txtAddress->setText(path);
    m_haveFound = false;
    cmdFind_Click();
}

void frmCalendarEntry::cmdColor_Click()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, QStringLiteral("Calendar Colour"));
    // getColor returns an invalid colour on cancel, which must not replace the current one.
    if (chosen.isValid())
        setColor(chosen);
}

void frmCalendarEntry::say(const QString& text)
{
    lblStatus->setText(text);
    // The category starts at warning level, so this line appears only when debug output is enabled
    // for it.
    qCDebug(lcCalendarEntry, "add: %s", qUtf8Printable(text));
}

// Starts a search and returns; the answer arrives in found(). Does nothing when changing an entry
// or when the address is blank.
void frmCalendarEntry::cmdFind_Click()
{
    if (m_index >= 0 || txtAddress->text().trimmed().isEmpty())
        return;
    // A search still running is aborted before m_discovery is pointed at the new one. The QPointer
    // reads null once the old object is deleted, so no dangling pointer is used here.
    if (m_discovery)
        m_discovery->abort();
    Credentials credentials;
    // The first attempt carries no credentials. They are added once the server has asked and the
    // fields are visible.
    if (m_passwordAsked)
        credentials = {txtUser->text(), txtPassword->text()};
    m_haveFound = false;
    lstCollections->clear();
    say(QStringLiteral("Looking at the address..."));
    // Find stays disabled until found() enables it again, and updateOk() turns OK off because
    // m_haveFound is now false.
    cmdFind->setEnabled(false);
    updateOk();
    m_discovery = m_calendars.discover(addressUrl(txtAddress->text()), credentials);
    // Connected after discover() has returned, so the result has to be delivered later, from the
    // event loop, to reach found().
    connect(m_discovery, &CalDavDiscovery::finished, this, &frmCalendarEntry::found);
}

// Handles the three outcomes of a search. Only Found sets m_haveFound; after the other two OK
// stays disabled and the user can correct the input and search again.
void frmCalendarEntry::found(const AddressProbeResult& result)
{
    cmdFind->setEnabled(true);
    m_found = result;
    switch (result.outcome) {
    case AddressProbeResult::Outcome::NeedsPassword: {
        // Read before showPasswordFields() sets the flag. The first request gets the general
        // wording; when credentials were already sent, the server's own error is shown if there is
        // one.
        const bool first = !m_passwordAsked;
        showPasswordFields(true);
        say(first || result.errorText.isEmpty()
                               ? QStringLiteral("The server asks for a user name and password.")
                               : result.errorText);
        (txtUser->text().isEmpty() ? txtUser : txtPassword)->setFocus();
        // Selecting the old password lets the next typing replace it.
        txtPassword->selectAll();
        break;
    }
    case AddressProbeResult::Outcome::Failed:
        say(result.errorText.isEmpty() ? QStringLiteral("Nothing usable was found there.")
                                                      : result.errorText);
        txtAddress->setFocus();
        break;
    case AddressProbeResult::Outcome::Found:
        m_haveFound = true;
        // The default depends on the kind found, so it can be set only now; it replaces a tick
        // made before the search.
        chkReminders->setChecked(defaultReminders(result.kind));
        if (result.kind == CalendarKind::CalDav) {
            say(result.collections.isEmpty()
                                   ? QStringLiteral("The server holds no calendar with events.")
                                   : QStringLiteral("Found %1 with %2 calendar(s).")
                                         .arg(kindWord(result.kind))
                                         .arg(result.collections.size()));
            const bool one = result.collections.size() == 1;
            // Adding and ticking items would fire itemChanged, and with it updateOk(), for each
            // row. The call at the end of the method covers them all.
            const QSignalBlocker block(lstCollections);
            for (const CalDavCollection& c : result.collections) {
                // Rows follow the order of result.collections, and chosen() pairs them by
                // position, so the list must not be sorted or filtered.
                auto* item = new QListWidgetItem(c.displayName, lstCollections);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                // A sole collection is ticked at once, so OK becomes available without another
                // step; with several the user picks.
                item->setCheckState(one ? Qt::Checked : Qt::Unchecked);
                // User name and password are cut from the address before it is displayed.
                item->setToolTip(c.url.toString(QUrl::RemoveUserInfo));
            }
            m_collectionsLabel->show();
            lstCollections->show();
            // One calendar ticked or several: names and colours come from the server.
            txtName->setEnabled(false);
            txtName->setText(one ? result.collections.constFirst().displayName : QString());
            // The server's colour goes to the button, where the user can still change it. With
            // several collections the button does not decide their colours, see chosen().
            if (one && result.collections.constFirst().color.isValid())
                setColor(result.collections.constFirst().color);
            lstCollections->setCurrentRow(0);
            lstCollections->setFocus();
        } else {
            say(QStringLiteral("Found %1.").arg(kindWord(result.kind)));
            m_collectionsLabel->hide();
            lstCollections->hide();
            txtName->setEnabled(true);
            QString name = result.name;
            // Falls back to the file part of the address without its last suffix:
            // "/cal/team.work.ics" gives "team.work".
            if (name.isEmpty())
                name = QFileInfo(result.url.path()).completeBaseName();
            txtName->setText(name);
            txtName->setFocus();
            txtName->selectAll();
        }
        break;
    }
    updateOk();
}

// Decides whether OK may be pressed. Changing needs a name; a CalDAV result needs at least one
// ticked collection; a file or feed needs both a result and a name.
void frmCalendarEntry::updateOk()
{
    bool ok = false;
    if (m_index >= 0)
        ok = !txtName->text().trimmed().isEmpty();
    else if (m_haveFound && m_found.kind == CalendarKind::CalDav)
        ok = !chosen().isEmpty();
    else
        ok = m_haveFound && !txtName->text().trimmed().isEmpty();
    cmdOk->setEnabled(ok);
    cmdOk->setDefault(ok);
    // Enter presses Find until OK is usable, then OK. When changing, Find is hidden and must not
    // become the default.
    cmdFind->setDefault(!ok && m_index < 0);
}

QVector<OtherCalendarEntry> frmCalendarEntry::chosen() const
{
    QVector<OtherCalendarEntry> entries;
    // Starting from the copy keeps the address and whatever else the window does not edit.
    if (m_index >= 0) {
        OtherCalendarEntry e = m_entry;
        e.name = txtName->text().trimmed();
        e.color = m_color;
        e.reminders = chkReminders->isChecked();
        e.refreshMinutes = spnRefresh->value();
        entries << e;
        return entries;
    }
    if (!m_haveFound)
        return entries;
    const auto withUser = [this](QUrl url) {
        // The user name rides in the address, so that several accounts on
        // one server each find their password; the password never does.
        url.setPassword(QString());
        if (m_passwordAsked && !txtUser->text().isEmpty())
            url.setUserName(txtUser->text());
        return url.toString();
    };
    if (m_found.kind == CalendarKind::CalDav) {
        // Position in the palette for the next new entry. With 2 calendars present and three
        // ticked, the second bringing its own colour, the result is paletteColor(2), that colour,
        // paletteColor(4).
        int n = m_calendars.count();
        for (int i = 0; i < lstCollections->count() && i < m_found.collections.size(); ++i) {
            if (lstCollections->item(i)->checkState() != Qt::Checked)
                continue;
            const CalDavCollection& c = m_found.collections.at(i);
            OtherCalendarEntry e;
            e.url = withUser(c.url);
            e.name = c.displayName;
            // Counts the rows listed, not those ticked. One ticked out of three still takes the
            // server's or a palette colour, while a sole collection takes the colour on the
            // button.
            const bool onlyOne = lstCollections->count() == 1;
            e.color = onlyOne ? m_color : (c.color.isValid() ? c.color : OtherCalendarList::paletteColor(n));
            e.reminders = chkReminders->isChecked();
            e.refreshMinutes = spnRefresh->value();
            entries << e;
            ++n;
        }
        return entries;
    }
    OtherCalendarEntry e;
    // A file is stored as a plain path, a feed as its address. toLocalFile() gives an empty string
    // for a URL that is not a local file, and the full URL is used then.
    e.url = m_found.kind == CalendarKind::File ? m_found.url.toLocalFile() : withUser(m_found.url);
    if (e.url.isEmpty())
        e.url = m_found.url.toString();
    e.name = txtName->text().trimmed();
    e.color = m_color;
    e.reminders = chkReminders->isChecked();
    e.refreshMinutes = spnRefresh->value();
    entries << e;
    return entries;
}

QString frmCalendarEntry::user() const
{
    return m_passwordAsked ? txtUser->text() : QString();
}

QString frmCalendarEntry::password() const
{
    return m_passwordAsked ? txtPassword->text() : QString();
}
