/*
 * Checks the stored prompt date and, when the reminder is due, shows a window and waits in a
 * nested event loop for the reader's answer. OK, Enter, Escape and the close box end that loop
 * through loop_, which is set only while it runs. ShowIfDue then stores the next prompt date
 * according to showAgain_, which onOk takes from the check box.
 */
#include "online/ui/CNewEditionReminderDlg.h"

#include "online/NewEditionSchedule.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "ui/ProgramTitle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using namespace qm::settings;

namespace {

// Both exit codes differ from the 0 and -1 that ShowIfDue returns without showing a window, so a
// caller can tell the cases apart.
constexpr int kResultOk = 1;
constexpr int kResultClosed = 2;

// The maker's address and telephone lines belong to the deployment; these are neutral.
const QString kEditionAddress = QStringLiteral("www.quillmark.example");
const char* const kTelephoneLines[] = {
    "North America: (000) 000-0000",
    "United Kingdom: 00000 000000",
    "Elsewhere: +00 000 000 0000",
};

} // namespace

CNewEditionReminderDlg::CNewEditionReminderDlg(QWidget* owner, qm::ProfileFile& settings,
                                               Clock today)
    // Not a child of the owner: disabling the owner would disable the reminder with it.
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
    , owner_(owner)
    , settings_(settings)
    , today_(today ? std::move(today) : Clock([] { return QDate::currentDate(); }))
    , ownerLink_(*this)
{
    setObjectName(QStringLiteral("CNewEditionReminderDlg"));
    setWindowTitle(qm::programTitle());
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    // The size is fixed because the controls and the painted text sit at absolute positions.
    setFixedSize(kClientWidth, kClientHeight);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("1"));
    // Centred: (450 - 76) / 2 puts the left edge at 187.
    ok_->setGeometry((kClientWidth - 76) / 2, 198, 76, 32);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CNewEditionReminderDlg::onOk);

    check_ = new QCheckBox(QStringLiteral("Don't display this message again."), this);
    check_->setObjectName(QString::number(kCheckBoxId));
    check_->setGeometry((kClientWidth - 256) / 2, 243, 256, 24);
}

CNewEditionReminderDlg::~CNewEditionReminderDlg() = default;

int CNewEditionReminderDlg::ShowIfDue()
{
    using Kind = qm::NewEditionDecision::Kind;
    // The date is read once, so the decision and the next prompt date rest on the same day even if
    // the window stays open past midnight.
    const QDate today = today_();
    const qm::NewEditionDecision decision =
        qm::DecideNewEditionReminder(settings_.getString(kSectionProduct, kKeyNextPrompt), today);
    switch (decision.kind) {
    case Kind::Scheduled:
        // The decision carries a date in write for this case: it is stored now and no window
        // appears on this run.
        settings_.writeString(kSectionProduct, kKeyNextPrompt, *decision.write);
        return 0;
    case Kind::Off:
        return -1;
    case Kind::NotDue:
        return 0;
    case Kind::Due:
        break;
    }
    const int result = RunModal();
    // Written after the window has closed, because showAgain_ has its final value only then.
    // Closing without OK leaves showAgain_ unchanged, so a tick in the check box counts only
    // together with OK.
    settings_.writeString(kSectionProduct, kKeyNextPrompt,
                          qm::NextPromptAfterReminder(showAgain_, today));
    return result;
}

int CNewEditionReminderDlg::RunModal()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(0, 0), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    ownerLink_.attach(owner_);
    show();
    raise();
    activateWindow();
    ok_->setFocus();
    if (owner_)
        owner_->setEnabled(false);
    QEventLoop loop;
    loop_ = &loop;
    const int result = loop.exec();
    // loop is a local object, so the pointer is cleared as soon as exec returns; a later click or
    // close finds null and exits nothing.
    loop_ = nullptr;
    ownerLink_.detach();
    // The owner is enabled before the reminder hides, because a disabled window cannot take the
    // activation back. owner_ is a QPointer and reads null here if the owner was destroyed during
    // the loop.
    if (owner_) {
        owner_->setEnabled(true);
        owner_->update();
    }
    hide();
    return result;
}

void CNewEditionReminderDlg::onOk()
{
    showAgain_ = !check_->isChecked();
    if (loop_)
        loop_->exit(kResultOk);
}

void CNewEditionReminderDlg::closeEvent(QCloseEvent* event)
{
    // The close is refused and only ends the loop; RunModal hides the window itself once the owner
    // is enabled again.
    event->ignore();
    if (loop_)
        loop_->exit(kResultClosed);
}

void CNewEditionReminderDlg::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget lacks the Enter and Escape handling of QDialog, so the keys are mapped here.
    // Escape goes through close() and so ends in closeEvent.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onOk();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CNewEditionReminderDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setWeight(QFont::Thin);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int step = painter.fontMetrics().height();
    int y = 15 + painter.fontMetrics().ascent();
    const auto line = [&](const QString& text) {
        painter.drawText(20, y, text);
        y += step;
    };
    line(QStringLiteral("A more recent version of Quillmark is available.  If you "));
    line(QStringLiteral("would like to order the latest version of Quillmark, please "));
    line(QStringLiteral("visit our website at ") + kEditionAddress + QStringLiteral(" or call "));
    line(QStringLiteral("Customer Service at one of the following numbers:"));
    y += step;
    for (const char* phone : kTelephoneLines)
        line(QString::fromLatin1(phone));
    y += step;
    line(QStringLiteral("This message will appear every 30 days."));
}
