#pragma once
#include "Cadastro.h"
#include "Janela.h"
#include "Relatorio.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QSqlQueryModel;
class QTableView;
class TLinhaFoto;
class TPainelDetalhe;
class TXDBDateEdit;
class TXDBLookUp;

// Register of the teachers (tprofessor) with their class and subject assignments of the
// working year (tprofessorturmas), photo and e-mail export. Codes from the counter
// UltimoProfessor; closing the window saves a pending change through Gravar's checks.
class TF_Professor : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Professor(QWidget *pai = nullptr);

    void BtExportaEmailClick();
    // List search: the first teacher whose name is equal to or after the text.
    void PesquisaMudou(const QString &texto);
    // Opens the teacher chosen in the list on its "Pessoal" tab (double click, Enter).
    void Grade1DblClick() override;

    QLineEdit *Edit1 = nullptr;           // "Nome do Professor"
    TXDBDateEdit *EditDataNasc = nullptr;
    QLineEdit *EditApelido = nullptr, *EditCPF = nullptr, *EditRG = nullptr, *EditExpedidor = nullptr;
    TGrupoOpcoes *RadioSexo = nullptr, *RadioSituacao = nullptr, *RadioTipo = nullptr;
    TXDBDateEdit *EditAdmissao = nullptr;
    QLineEdit *EditNivel = nullptr;
    QSpinBox *EditCarga = nullptr;
    TCaixaSN *Folga[5] = {};
    QPlainTextEdit *MemoObs = nullptr;
    TLinhaFoto *LinhaFoto = nullptr;      // the photo with "Foto" and "Limpar"
    QLabel *ImageFoto = nullptr;
    QPushButton *BtFoto = nullptr, *BtLimpaFoto = nullptr;
    QGroupBox *Grupo2 = nullptr;          // address fields
    QLabel *LbNomeEndereco = nullptr, *LbNomeTurmas = nullptr;
    QLineEdit *EditEndereco = nullptr, *EditBairro = nullptr, *EditCidade = nullptr, *EditEstado = nullptr,
              *EditCEP = nullptr, *EditTelefone = nullptr, *EditEmail = nullptr;
    QPushButton *BtExportaEmail = nullptr;
    QLineEdit *EditPesquisa = nullptr;    // "Digite o nome do professor para consulta"

    TPainelDetalhe *BoxTurmas = nullptr;  // "PROFESSOR x TURMAS"
    QTableView *GradeTurmas = nullptr;
    TXDBLookUp *LookTurma = nullptr, *LookDisciplina = nullptr;
    QSpinBox *EditCargaTurma = nullptr;
    QLineEdit *EditAnoTurma = nullptr;
    QPushButton *BtEditarT = nullptr, *BtNovoT = nullptr, *BtGravarT = nullptr, *BtExcluirT = nullptr;
    ConsultaSql *Atribuicoes = nullptr;      // assignments of the teacher in the working year

protected:
    bool validaGravacao() override;
    // Excluir: the teacher with its assignments of the working year (asked when it has some),
    // in one transaction.
    bool podeExcluir() override;
    bool excluiRegistro(QString *erro) override;
    void aoMostrar() override;

private:
    void mostraNome();
    QSqlQueryModel *m_turmasAno = nullptr;
    QVariant m_atribuicoesDe;   // teacher whose assignments go with the delete under way
};

// Teacher lists: the list of teachers filtered by type and situation, the classes and their
// teachers of the working year, and the birth dates of the filtered teachers.
class TF_RelProfessores : public TJanela
{
    Q_OBJECT
public:
    explicit TF_RelProfessores(const QString &conexao = TJanela::conexaoPrograma(), QWidget *pai = nullptr);

    // The filtered teachers, in name order: the columns the lists print, read and open.
    std::unique_ptr<ConsultaSql> Professores() const;
    QString textoTipo() const;
    QString textoSituacao() const;

    // The layouts, filled and ready (tests read their items; the buttons preview them).
    std::unique_ptr<Relatorio> ListProf() const;       // "Relação de Professores"
    std::unique_ptr<Relatorio> R6() const;             // "Turmas e Professores"
    std::unique_ptr<Relatorio> ListaDN() const;        // "Lista Professores D.N."

    QGroupBox *RadioTipo = nullptr, *RadioSituacao = nullptr;
    QList<QRadioButton *> OpcoesTipo, OpcoesSituacao;
    QPushButton *BtRelacao = nullptr, *BtTurmas = nullptr, *BtListaDN = nullptr, *BtFecha = nullptr;
};
