#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class ReportPreview;

// "Relatórios": the reports program's menu. It stays open behind every report.
class frmQuadrix : public QDialog
{
    Q_OBJECT

public:
    explicit frmQuadrix(QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_sair; }

    static QStringList entries();

public slots:
    // Acts on the selected entry; nothing happens without one.
    void OK();
    void Sair();

protected:
    // Esc is "Sair"; the close box only closes the menu, so an open catalogue stays until it is closed.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

signals:
    // A catalogue's preview, shown without waiting for it.
    void previewShown(ReportPreview *preview);

private:
    void catalogue(const QString &layout);

    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_sair;
};
