#pragma once
#include "Janela.h"

#include <QStringList>

class ModeloLinhas;
class QPushButton;
class QTableView;
class QToolButton;
class TCampoBusca;

// "Registro de informações sobre uso e acesso a Internet / Modalidade ensino": the survey on
// internet use of the students enrolled in a class in the working year (computer, kind of
// access, family support, cell phone, WhatsApp number, kept in the student record) and the
// teaching mode of each enrolment, in a grid. "Monta turma" loads the class; "Grava" writes
// the rows changed, all or nothing, and then another class can be loaded.
class TF_UsoInternet : public TJanela
{
    Q_OBJECT
public:
    explicit TF_UsoInternet(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    // The coded columns of the grid, their pick lists and the letter each entry stores (its
    // first letter).
    struct Escolhas
    {
        int coluna;
        QStringList itens;
    };
    static const QList<Escolhas> &escolhas();
    // The letter a picked entry or a typed text stores in a coded column: the entry's first
    // letter, or the first character typed.
    static QString letra(const QString &texto);

    void SpeedButton2Click();
    bool BitBtn5Click(); // "Monta turma": false when no class was loaded
    bool BitBtn1Click(); // "Grava": false when nothing was written

    // The grid's columns.
    enum Coluna { ColCodigo, ColNome, ColComputador, ColInternet, ColApoio, ColCelular, ColTelefone, ColModalidade };

    TCampoBusca *CampoTurma = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLinhas *tblalunos = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    void aoMostrar() override;

private:
    QString m_turma;
};
