#pragma once

// The two dialogs of the Online menu: the online configuration ("Configure": the download
// folder and the ISP set-up) and "Delete Downloaded Files".

#include <QDialog>
#include <functional>

class CCloud;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "Configure": edit 182 holds the download folder, button 183 runs the ISP set-up.
class COnlineConfigDlg : public QDialog {
    Q_OBJECT
public:
    /// `cloud` may be null (no connection manager); `askYesNo` answers the dialog's questions
    /// (a message box when empty).
    COnlineConfigDlg(QWidget* parent, CCloud* cloud,
                     std::function<bool(const QString&)> askYesNo = {});

    void SetPath(const QString& path);
    QString GetPath() const { return path_; }
    /// Called after the ISP set-up: tells the What's Online window to show the last update
    /// again.
    void SetAfterIspSetUp(std::function<void()> afterIspSetUp)
    {
        afterIspSetUp_ = std::move(afterIspSetUp);
    }

    QLineEdit* pathEdit() const { return edit_; }
    QPushButton* ispButton() const { return isp_; }

public slots:
    void accept() override;

private:
    void onConfigureIsp();
    bool ask(const QString& text);

    CCloud* cloud_;
    std::function<bool(const QString&)> askYesNo_;
    std::function<void()> afterIspSetUp_;
    QLineEdit* edit_ = nullptr;
    QPushButton* isp_ = nullptr;
    QString path_;
};

/// "Delete Downloaded Files": 1037 this session's articles, 1038 all of them.
class CDeleteFilesDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDeleteFilesDlg(QWidget* parent);

    /// 0 before OK; then 1 (this session's) or 2 (all).
    int choice() const { return choice_; }
    QRadioButton* sessionButton() const { return session_; }
    QRadioButton* allButton() const { return all_; }

public slots:
    void accept() override;

private:
    QRadioButton* session_ = nullptr;
    QRadioButton* all_ = nullptr;
    int choice_ = 0;
};
