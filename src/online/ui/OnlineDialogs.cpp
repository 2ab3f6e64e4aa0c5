/*
 * Lets the reader choose the download folder, set up the ISP, and say which downloaded articles to
 * delete. Both dialogs take their OK and Cancel buttons from okCancel() and override accept(),
 * where they store the result before closing, so cancelling leaves the stored path or choice as it
 * was. Neither dialog deletes files or saves a setting; the code that opens one reads the result
 * from it afterwards.
 */
#include "online/ui/OnlineDialogs.h"

#include "online/CCloud.h"
#include "ui/DialogFrame.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These ids become the widgets' object names, so a lookup by name depends on them.
constexpr int kEditPath = 182;
constexpr int kButtonIsp = 183;
constexpr int kRadioSession = 1037;
constexpr int kRadioAll = 1038;
constexpr int kMaxPath = 255;

// The connection names QDialog::accept, but the slot is virtual, so OK runs the override in the
// dialog passed in. The dialog owns the button box.
QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

COnlineConfigDlg::COnlineConfigDlg(QWidget* parent, CCloud* cloud,
                                   std::function<bool(const QString&)> askYesNo)
    : QDialog(parent, qm::kDialogFrame)
    , cloud_(cloud)
    , askYesNo_(std::move(askYesNo))
{
    setWindowTitle(QStringLiteral("Configure"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Online file cache:"), this), 0, 0, 1, 2);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::number(kEditPath));
    edit_->setMaxLength(kMaxPath);
    grid->addWidget(edit_, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Internet Service Provider:"), this), 2, 0);
    isp_ = new QPushButton(QStringLiteral("Configure"), this);
    isp_->setObjectName(QString::number(kButtonIsp));
    // Push buttons in a dialog are auto-default, so without this Enter in the path box could start
    // the ISP set-up instead of OK.
    isp_->setAutoDefault(false);
    isp_->setEnabled(cloud_ && cloud_->IsAvailable());
    connect(isp_, &QPushButton::clicked, this, &COnlineConfigDlg::onConfigureIsp);
    grid->addWidget(isp_, 2, 1);
    grid->addWidget(okCancel(this), 3, 0, 1, 2);
    setFixedWidth(300);
}

// The edit box cuts the text to 255 characters while path_ keeps it whole, so after a cancel
// GetPath() still returns exactly what was set.
void COnlineConfigDlg::SetPath(const QString& path)
{
    path_ = path;
    edit_->setText(path);
}

bool COnlineConfigDlg::ask(const QString& text)
{
    if (askYesNo_)
        return askYesNo_(text);
    return QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
}

void COnlineConfigDlg::onConfigureIsp()
{
    const auto tell = [this](const QString& text) {
        QMessageBox::information(this, windowTitle(), text);
    };
    // The button was enabled or disabled once, at construction, so the state is tested again at
    // the click.
    if (!cloud_ || !cloud_->IsAvailable()) {
        tell(QStringLiteral("Online service is not available."));
        return;
    }
    if (cloud_->IsBusy()) {
        tell(QStringLiteral("ISP cannot be changed while downloading is in progress."));
        return;
    }
    cloud_->ConfigureIsp();
    if (afterIspSetUp_)
        afterIspSetUp_();
}

// Yes means "let me enter another", so it returns with the dialog still open. No accepts the text
// as it stands, even when it is empty or names a missing directory.
void COnlineConfigDlg::accept()
{
    const QString text = edit_->text();
    if (text.isEmpty()) {
        if (ask(QStringLiteral("No download directory is specified.  Do you want to enter one?")))
            return;
    } else if (!CCloud::DirectoryExists(text)) {
        // Only the copy in the question loses its last separator: "C:\Cache\" is shown as
        // "C:\Cache" but stored as typed.
        QString shown = text;
        if (shown.endsWith(u'/') || shown.endsWith(u'\\'))
            shown.chop(1);
        if (ask(QStringLiteral("The \"%1\" directory does not exist or is not a directory.  Do "
                               "you want to enter another one?")
                    .arg(shown)))
            return;
    }
    // Stored before the base call, which closes the dialog and emits its signals, so a listener
    // already reads the new path.
    path_ = text;
    QDialog::accept();
}

CDeleteFilesDlg::CDeleteFilesDlg(QWidget* parent)
    : QDialog(parent, qm::kDialogFrame)
{
    setWindowTitle(QStringLiteral("Delete Downloaded Files"));
    auto* column = new QVBoxLayout(this);
    session_ = new QRadioButton(QStringLiteral("Delete articles downloaded this session"), this);
    session_->setObjectName(QString::number(kRadioSession));
    all_ = new QRadioButton(QStringLiteral("Delete all downloaded articles"), this);
    all_->setObjectName(QString::number(kRadioAll));
    // One button is checked from the start, and radio buttons sharing a parent exclude each other,
    // so accept() can take "not session" to mean "all".
    session_->setChecked(true);
    column->addWidget(session_);
    column->addWidget(all_);
    column->addWidget(okCancel(this));
}

void CDeleteFilesDlg::accept()
{
    choice_ = session_->isChecked() ? 1 : 2;
    QDialog::accept();
}
