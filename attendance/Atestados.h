#pragma once
#include "Cadastro.h"

class ConsultaSql;
class ModeloDataset;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class TCampoBusca;
class TXDBDateEdit;

// "Atestados Médicos": the students' medical certificates of the working year (atestados, one
// per year, student and start date), entered, corrected, deleted and searched by the student's
// name. The student chosen shows his certificates of the year beside the form; a row of them
// fills the form. "Gravar" saves the form by its key (the year, the student shown, the start
// date): the certificate of that day is replaced, or a new one written; "Excluir" deletes the
// certificate of the student shown and the start date. The return date is proposed from the
// start and the days (RegrasAtestados::CalculaDataRetorno) as the user leaves either field.
class TF_Atestados : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Atestados(QWidget *pai = nullptr);
    ~TF_Atestados() override;

    // The form's buttons: they stand for the pattern's ones of the same name.
    bool BtGravarClick();
    void BtNovoClick();
    // The student search (SpeedButton1), and a code answered by it.
    void SpeedButton1Click();
    bool escolheAluno(const QString &codigo);
    void Edit4Change();
    void MostraAtestado();
    void CalculaDataRetorno();
    void Grade1DblClick() override;

    // The student shown, whose certificates Gravar and Excluir touch (empty: none).
    QString aluno() const;

    QLabel *Label4 = nullptr;     // the year
    TCampoBusca *Aluno = nullptr; // "Nome do aluno": Edit2 and SpeedButton1
    QLineEdit *Edit2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    TXDBDateEdit *DateEdit1 = nullptr; // "Data"
    QLineEdit *Edit3 = nullptr;        // "Dias"
    QLineEdit *Edit1 = nullptr;        // "Descrição"
    TXDBDateEdit *DateEdit2 = nullptr; // "Data de retorno"
    QWidget *Panel1 = nullptr;
    QTableView *SideGrade = nullptr; // the student's certificates of the year ("Grade1")
    QTableView *DBGrid1 = nullptr;   // the search list
    QLineEdit *Edit4 = nullptr;      // "Pesquisa:"
    ConsultaSql *qFiltro = nullptr, *qAtestados = nullptr;
    int AnoAtestado = 0;

protected:
    void showEvent(QShowEvent *e) override;
    bool validaGravacao() override;
    void aposGravar(bool inclusao) override;
    QString perguntaExclusao() override { return {}; }
    bool podeExcluir() override;
    bool excluiRegistro(QString *erro) override;

private:
    void abreFiltro();
    void limpaFormulario();
    void copiaLinha(Dataset &ds, bool comAluno);
    bool localiza();

    ModeloDataset *m_filtro = nullptr;
    bool m_aberta = false;
};

extern TF_Atestados *F_Atestados;
