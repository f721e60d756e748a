/*
 * Builds and runs the modal About window. The constructor places the widgets from positions in
 * twips and records that layout in m_designed; ShowAbout() then fills in the product's texts, goes
 * back to the recorded layout, lets fitCaptions() widen it where the desktop's font needs more
 * room, and blocks until the window closes. The web and update buttons pass through openAddress(),
 * which uses one opener shared by the whole process, or the desktop when none is set, and then
 * closes the window.
 */
#include "frmAbout.h"

#include "AboutSettings.h"
#include "shared/ScreenMetrics.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QUrl>
#include <utility>

// Kept outside the unnamed namespace because Q_INIT_RESOURCE declares a function that must be
// found at global scope. Without the call the linker may drop the library's resources, and the
// pictures would be missing.
void InitAboutResources()
{
    // The window lives in a static library linked into both deliverables.
    Q_INIT_RESOURCE(about);
}

namespace {

// Made empty at first use and returned by reference, so that setUrlOpener() can assign to it.
frmAbout::UrlOpener& urlOpener()
{
    static frmAbout::UrlOpener opener;
    return opener;
}

// Position and size are converted separately. At 15 twips to the pixel (96 dpi) the logo's 2160 by
// 1425 becomes 144 by 95 pixels.
QRect twipRect(double left, double top, double width, double height)
{
    return QRect(ScreenMetrics::twipsToPixelsX(left), ScreenMetrics::twipsToPixelsY(top),
                 ScreenMetrics::twipsToPixelsX(width), ScreenMetrics::twipsToPixelsY(height));
}

QFont sansSerif(double points)
{
    // Where this font is not installed, the style hint asks for another sans serif one, whose
    // widths may differ; fitCaptions() makes up for that.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// A read-only text box made to look like a label: no frame, no scroll bars, the button colour as
// background. It takes no focus, so the keyboard moves between the buttons only.
QPlainTextEdit* flatText(QWidget* parent)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFont(sansSerif(8.25));
    // The default margin would push the text away from its designed corner.
    edit->document()->setDocumentMargin(0);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    edit->setPalette(pal);
    return edit;
}

QLabel* picture(QWidget* parent, const QString& resource, double l, double t, double w, double h)
{
    auto* label = new QLabel(parent);
    label->setGeometry(twipRect(l, t, w, h));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap(resource));
    return label;
}

// Designed positions, in twips.
constexpr double kLine1X = 2280;
// With kLine1X this bounds the cell in which ShowAbout() centres the logo.
constexpr double kLine2Y = 1920;
constexpr double kLogoWidth = 2160;
constexpr double kLogoHeight = 1425;
constexpr double kOrvaneTop = 2160;
constexpr double kOtherAppsTop = 2880;
constexpr double kButtonHeight = 615;

} // namespace

frmAbout::frmAbout(const AboutProduct& product, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_product(product)
{
    InitAboutResources();
    setFixedSize(ScreenMetrics::twipsToPixelsX(6255), ScreenMetrics::twipsToPixelsY(4320));
    QIcon designedIcon;
    designedIcon.addFile(QStringLiteral(":/about/control16.png"), QSize(16, 16));
    designedIcon.addFile(QStringLiteral(":/about/control32.png"), QSize(32, 32));
    setWindowIcon(designedIcon);

    Picture3 = picture(this, QStringLiteral(":/about/logo.png"), 0, 0, kLogoWidth, kLogoHeight);

    cmdOrvane = new QPushButton(tr("Orvane's Web"), this);
    cmdOrvane->setGeometry(twipRect(120, kOrvaneTop, 1935, kButtonHeight));
    cmdOtherApps = new QPushButton(tr("Product's Web"), this);
    cmdOtherApps->setGeometry(twipRect(120, kOtherAppsTop, 1935, kButtonHeight));

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The frame is three pixels wide around the designed position: 2280 twips is pixel 152 at 96
    // dpi, so it covers 151 to 153.
    Line1->setGeometry(ScreenMetrics::twipsToPixelsX(kLine1X) - 1, 0, 3, height());

    ProgDisp = new QLabel(this);
    ProgDisp->setGeometry(twipRect(2520, 120, 3615, 375));
    ProgDisp->setFont(sansSerif(12));
    VerDisp = new QLabel(this);
    VerDisp->setGeometry(twipRect(2520, 480, 3615, 255));
    VerDisp->setFont(sansSerif(9.75));

    txtProgType = flatText(this);
    txtProgType->setGeometry(twipRect(2760, 1200, 3132, 612));

    Line2 = new QFrame(this);
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Sunken);
    // Only position and width are used from this rectangle; the height of three pixels is set
    // below, centred on the line as for Line1.
    const QRect l2 = twipRect(kLine1X, kLine2Y, 6240 - kLine1X, 0);
    Line2->setGeometry(l2.x(), l2.y() - 1, l2.width(), 3);

    Picture1 = picture(this, QStringLiteral(":/about/suggestions.png"), 2400, 2040, 372, 372);
    txtInfo = flatText(this);
    txtInfo->setGeometry(twipRect(3000, 2040, 3015, 1575));
    Picture2 = picture(this, QStringLiteral(":/about/support.png"), 2400, 2640, 492, 372);
    Picture4 = picture(this, QStringLiteral(":/about/web.png"), 2400, 3120, 492, 495);

    Line3 = new QFrame(this);
    Line3->setFrameShape(QFrame::HLine);
    Line3->setFrameShadow(QFrame::Sunken);
    const QRect l3 = twipRect(kLine1X, 3720, 6240 - kLine1X, 0);
    Line3->setGeometry(l3.x(), l3.y() - 1, l3.width(), 3);

    cmdAbout_OK = new QPushButton(tr("OK!"), this);
    cmdAbout_OK->setGeometry(twipRect(2400, 3840, 1815, 372));
    cmdAbout_OK->setFont(sansSerif(9.75));
    cmdAbout_OK->setDefault(true);
    cmdCheckUpdate = new QPushButton(tr("Check for &Updates"), this);
    cmdCheckUpdate->setGeometry(twipRect(4320, 3840, 1815, 375));

    // Named as designed, so the window can be inspected from outside.
    setObjectName(QStringLiteral("frmAbout"));
    const std::pair<QWidget*, const char*> names[] = {
        {Picture3, "Picture3"}, {cmdOrvane, "cmdOrvane"}, {cmdOtherApps, "cmdOtherApps"},
        {Line1, "Line1"}, {ProgDisp, "ProgDisp"}, {VerDisp, "VerDisp"}, {txtProgType, "txtProgType"},
        {Line2, "Line2"}, {Picture1, "Picture1"}, {txtInfo, "txtInfo"}, {Picture2, "Picture2"},
        {Picture4, "Picture4"}, {Line3, "Line3"}, {cmdAbout_OK, "cmdAbout_OK"},
        {cmdCheckUpdate, "cmdCheckUpdate"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Tab starts at the OK button, although the web buttons were created before it.
    setTabOrder(cmdAbout_OK, cmdCheckUpdate);
    setTabOrder(cmdCheckUpdate, cmdOrvane);
    setTabOrder(cmdOrvane, cmdOtherApps);
    cmdAbout_OK->setFocus();

    setContactText(DesignedContactText());
    // Taken once all children have their places, since ShowAbout() restores from this list and
    // fitCaptions() walks it. A widget added after this point would be neither restored nor moved.
    m_designedSize = size();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_designed.append({child, child->geometry()});

    connect(cmdAbout_OK, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdOrvane, &QPushButton::clicked, this, [this] { openAddress(MakerWebSite()); });
    // ProductPage is read at the click, so the address that ShowAbout() sets later is the one
    // opened.
    connect(cmdOtherApps, &QPushButton::clicked, this, [this] { openAddress(ProductPage); });
    connect(cmdCheckUpdate, &QPushButton::clicked, this, &frmAbout::CheckForUpdates);
}

frmAbout::~frmAbout() = default;

// Three headings, each with its address below, parted by blank lines. The text ends with a line
// break, which ShowAbout() cuts off.
QString frmAbout::DesignedContactText()
{
    const QString crlf = QStringLiteral("\r\n");
    return tr("Send Suggestions To:") + crlf + SuggestionsAddress() + crlf + crlf + tr("Technical Support:") + crlf
        + SupportAddress() + crlf + crlf + tr("Visit Orvane on the Web:") + crlf + MakerWebSite() + crlf;
}

QString frmAbout::FreewareNotice()
{
    return tr("This program is freeware: use it and pass it on free of charge.");
}

void frmAbout::setContactText(const QString& text)
{
    // The member keeps the text as given, with CRLF; only the copy for the text box gets plain
    // line feeds.
    m_contactText = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtInfo->setPlainText(shown);
}

QString frmAbout::VersionLine() const
{
    // Passing all four to one arg() call fills them in together, so a % in the edition is not
    // taken for a place marker. Major 2, minor 1, edition " Pro" and revision 7 give "Version v2.1
    // Pro (Build 7)".
    return tr("Version v%1.%2%3 (Build %4)")
        .arg(QString::number(m_product.Major), QString::number(m_product.Minor), m_product.Edition,
             QString::number(m_product.Revision));
}

// The revision goes along as verrev; the edition is not sent.
QString frmAbout::UpdateCheckAddress() const
{
    return MakerWebSite() + QStringLiteral("/checkversion.asp?app=") + m_product.ProductName
        + QStringLiteral("&vermaj=") + QString::number(m_product.Major)
        + QStringLiteral("&vermin=") + QString::number(m_product.Minor)
        + QStringLiteral("&verrev=") + QString::number(m_product.Revision);
}

void frmAbout::ShowAbout(const QIcon& ProgIcon, qint32 ProgType, const QString& ProductWeb)
{
    // Every step runs whatever happened in the one before; none of them can
    // fail in a way worth stopping for.
    if (!ProgIcon.isNull())
        setWindowIcon(ProgIcon);
    // Any type but 1 clears the box, so a notice from an earlier showing does not stay.
    txtProgType->setPlainText(ProgType == 1 ? FreewareNotice() : QString());

    // Start from the designed text, so a second showing does not cut twice.
    QString info = DesignedContactText();
    // Removes the closing CRLF, two characters, which would otherwise show as an empty last line.
    info.chop(2);
    setContactText(info);

    setWindowTitle(tr("About %1").arg(m_product.ProductName));
    ProgDisp->setText(m_product.ProductName);
    VerDisp->setText(VersionLine());

    // Each showing starts from the designed layout.
    setFixedSize(m_designedSize);
    // fitCaptions() only ever grows widgets, so without this the widths added at the last showing
    // would remain.
    for (const auto& [child, rect] : std::as_const(m_designed))
        child->setGeometry(rect);

    if (ProductWeb.isEmpty()) {
        cmdOtherApps->setVisible(false);
        // The remaining button covers the place of both: 2880 - 2160 + 615 = 1335 twips.
        const double stretched = kOtherAppsTop - kOrvaneTop + kButtonHeight;
        cmdOrvane->setGeometry(twipRect(120, kOrvaneTop, 1935, stretched));
    } else {
        ProductPage = ProductWeb;
        cmdOtherApps->setText(tr("%1's Web").arg(m_product.ProductName));
        // Needed when an earlier showing without a product page has hidden the button.
        cmdOtherApps->setVisible(true);
        cmdOrvane->setGeometry(twipRect(120, kOrvaneTop, 1935, kButtonHeight));
    }
    // Must follow the texts and the choice of buttons, as it measures captions and skips hidden
    // widgets.
    fitCaptions();

    // The logo centred in the cell left of Line1, wherever fitting put it.
    const double logoTop = (kLine2Y - kLogoHeight) / 2;
    const double logoLeft = (kLine1X - kLogoWidth) / 2;
    // How far fitCaptions() pushed the line to the right. The logo follows by half of it: 20
    // pixels more room move it 10 from its designed left of 60 twips.
    const int line1Moved = Line1->x() - (ScreenMetrics::twipsToPixelsX(kLine1X) - 1);
    Picture3->move(ScreenMetrics::twipsToPixelsX(logoLeft) + line1Moved / 2, ScreenMetrics::twipsToPixelsY(logoTop));

    exec();
}

void frmAbout::fitCaptions()
{
    // The designed layout stays wherever the text fits. A caption wider than
    // its widget (the desktop's font stands in for the designed one and is
    // often wider) grows the widget; what lies right of it moves along, lines
    // reaching the right edge stretch, and the window widens.
    const QList<QWidget*> captioned = {ProgDisp, VerDisp, cmdOrvane, cmdOtherApps, cmdAbout_OK, cmdCheckUpdate};
    for (QWidget* widget : captioned) {
        // isVisible() would not do here: before exec() the window itself is not shown, so it would
        // be false for each child.
        if (widget->isHidden())
            continue;
        // Measured against the present width, so a button already grown along with its neighbour
        // adds only what it still lacks.
        const int delta = widget->sizeHint().width() - widget->width();
        if (delta <= 0)
            continue;
        // The edges are kept from before the change, because the loop resizes the widget itself
        // while others are still to be compared with them.
        const int oldLeft = widget->x();
        const int oldRight = widget->x() + widget->width();
        const int oldWidth = width();
        // The first matching case wins. At 96 dpi cmdOrvane spans 8 to 137: if it grows by 20,
        // cmdOtherApps grows alike and all from 137 on moves, lines included. If ProgDisp (168 to
        // 409) grows, VerDisp grows with it, while Line2 and Line3, which end at 416 in a window
        // 417 wide, are stretched; the 2 in the last test allows for that gap.
        for (const auto& [child, rect] : std::as_const(m_designed)) {
            // Widgets in one column with it (the web buttons) grow alike.
            if (child->x() == oldLeft && child->x() + child->width() == oldRight)
                child->resize(child->width() + delta, child->height());
            else if (child->x() >= oldRight)
                child->move(child->x() + delta, child->y());
            else if (child->x() + child->width() >= oldWidth - 2)
                child->resize(child->width() + delta, child->height());
        }
        // The window grows by the same amount, and the next caption is compared with this new
        // width.
        setFixedSize(oldWidth + delta, height());
    }
}

void frmAbout::CheckForUpdates()
{
    openAddress(UpdateCheckAddress());
}

// Closing the window ends the exec() in ShowAbout(), whether or not the address could be opened.
void frmAbout::openAddress(const QString& address)
{
    const QUrl url(address);
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
    QCoreApplication::processEvents();
    close();
}

// Holds for every About window of the process from now on; an empty opener brings the desktop's
// own back.
void frmAbout::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void ShowAboutWindow(const AboutProduct& product, const QIcon& ProgIcon, qint32 ProgType,
                     const QString& ProductWeb, QWidget* parent)
{
    // The window lives on the stack: the call returns after it is closed, and it is destroyed
    // then.
    frmAbout window(product, parent);
    window.ShowAbout(ProgIcon, ProgType, ProductWeb);
}
