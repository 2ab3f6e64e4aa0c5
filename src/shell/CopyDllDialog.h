#pragma once

// The small window shown while a missing resource bundle is copied beside the program.

#include <QDialog>

class CCopyDLL : public QDialog {
    Q_OBJECT
public:
    /// `name` is the bundle's file name; the copy goes from `source` to `destination`.
    CCopyDLL(QString name, QString source, QString destination, QWidget* parent = nullptr);

    /// Shows the window, copies, and returns QDialog::Accepted when the file was copied,
    /// Rejected (after "Copy file failed:  %s") when not.
    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QString source_;
    QString destination_;
};
