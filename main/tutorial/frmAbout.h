#pragma once

#include <QDialog>

// The about box: the banner, who made the program, its web page and the copyright.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
