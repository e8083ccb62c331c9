#pragma once

#include <QDialog>

// The first-start slide show: a welcome page and fourteen slides.
class frmTutorial : public QDialog
{
    Q_OBJECT

public:
    explicit frmTutorial(QWidget *parent = nullptr);
};
