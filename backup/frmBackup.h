#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

// "Cópias de Segurança": copies the database file to a place the user chooses (tab "Backup") and a
// backup back over the database (tab "Restauração"). It copies whole files and never opens them.
//
// Controls, by objectName:
//   SSTab1         the tab control: page 0 "Backup", page 1 "Restauração"
//   Text1          "Local do Banco de Dados:"                 (Backup: the file to copy)
//   Text2          "Destino da Cópia de Segurança (Backup)"   (Backup: the file to write)
//   Text3          "Local do Backup"                          (Restauração: the backup to put back)
//   Text4          "Destino da Restauração:"                  (Restauração: the database to replace)
//   Command1..4    the "..." button of Text1..Text4
//   Command5       "OK" of "Backup"          Command6  "Fechar" of "Backup"
//   Command7       "OK" of "Restauração"     Command8  "Fechar" of "Restauração"
//   CommonDialog1  the file dialog of the four "..." buttons (one at a time; they share its last
//                  folder and the last name it handed back)
class frmBackup : public QDialog
{
    Q_OBJECT

public:
    // `pasta` is the programs' folder, where the database bdados.mdb lies.
    explicit frmBackup(const QString &pasta, QWidget *parent = nullptr);

    // "OK" of each tab.
    void FazBackup();
    void Restaura();
    // "Fechar": starts the main program again and closes the window (the close box only closes it).
    void Fechar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Escolha { Abrir, Salvar };

    QWidget *pagina(const QString &legendaOrigem, QLineEdit *&origem, QPushButton *&procuraOrigem,
                    const QString &legendaDestino, QLineEdit *&destino, QPushButton *&procuraDestino, QPushButton *&ok,
                    QPushButton *&fechar, int primeiro);
    void procura(QLineEdit *caixa, const QString &titulo, const QString &filtro, Escolha escolha);
    void aviso(const QString &texto);
    void falha(const QString &texto);

    QTabWidget *m_abas;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
    QLineEdit *m_text3;
    QLineEdit *m_text4;
    // What the file dialog last handed back (a cancelled dialog hands it back again), and where it was.
    QString m_ultimoArquivo;
    QString m_ultimaPasta;
};
