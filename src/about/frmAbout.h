#pragma once

#include "AboutProduct.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// The About window shared by the program and the tray control library. Each
// deliverable passes its own product; everything else is the same.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // Asks the desktop to open an address; the answer is not looked at.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit frmAbout(const AboutProduct& product, QWidget* parent = nullptr);
    ~frmAbout() override;

    // Fills the window and shows it modally; returns once it is closed.
    void ShowAbout(const QIcon& ProgIcon, qint32 ProgType, const QString& ProductWeb);
    // Opens the update-check page, then closes the window.
    void CheckForUpdates();

    // The product page given to the last ShowAbout with a non-empty address.
    QString ProductPage;

    const AboutProduct& product() const { return m_product; }
    QString VersionLine() const;
    QString UpdateCheckAddress() const;
    // The contact text as the window shows it (lines joined by CR LF).
    QString ContactText() const { return m_contactText; }

    // Replaces the desktop opener for every About window (tests); an empty
    // function restores QDesktopServices::openUrl.
    static void setUrlOpener(UrlOpener opener);

    // Designed contact text, with the trailing CR LF that ShowAbout removes.
    static QString DesignedContactText();
    static QString FreewareNotice();

    QLabel* Picture3 = nullptr;
    QPushButton* cmdOrvane = nullptr;
    QPushButton* cmdOtherApps = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* ProgDisp = nullptr;
    QLabel* VerDisp = nullptr;
    QPlainTextEdit* txtProgType = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* Picture1 = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture4 = nullptr;
    QFrame* Line3 = nullptr;
    QPushButton* cmdAbout_OK = nullptr;
    QPushButton* cmdCheckUpdate = nullptr;

private:
    void openAddress(const QString& address);
    void fitCaptions();
    void setContactText(const QString& text);

    AboutProduct m_product;
    QSize m_designedSize;
    QList<std::pair<QWidget*, QRect>> m_designed;
    QString m_contactText;
};

// Registers the window's pictures (a static library's resources are not
// registered by themselves); safe to call more than once.
void InitAboutResources();

// Creates a fresh About window, shows it modally and destroys it when closed.
void ShowAboutWindow(const AboutProduct& product, const QIcon& ProgIcon, qint32 ProgType,
                     const QString& ProductWeb, QWidget* parent = nullptr);
