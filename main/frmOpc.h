#pragma once

#include <QDialog>

// The options dialog.
class frmOpc : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpc(QWidget *parent = nullptr);
};
