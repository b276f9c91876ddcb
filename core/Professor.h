#pragma once
#include "Cadastro.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QDialog>

class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QSqlQueryModel;
class QTableView;
class TXDBDateEdit;
class TXDBLookUp;
class ModeloDataset;

// Check box bound to a yes/no text field: ticked "S", not ticked "N".
class TCaixaSN : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor USER true)
public:
    explicit TCaixaSN(const QString &texto, QWidget *pai = nullptr) : QCheckBox(texto, pai) {}
    QString Valor() const { return isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }
    void setValor(const QString &v) { setChecked(v == QLatin1String("S")); }
};

// Photo of a record shown in a label: the stored picture, or the picture file whose path
// the webcam capture stored. Empty when there is none.
void MostraFoto(QLabel *alvo, const QVariant &foto);

// Photo button of a register whose photo is written by the photo window: a pending change
// (a new record too) is saved first through Gravar's checks (when refused, nothing opens);
// then the window opens for the saved record's code with OrigemFoto = origem, and the
// record is read again and put into editing.
// The photo row of the teacher and staff registers: the 92x116 picture, "Foto" and "Limpar".
QWidget *CriaLinhaFoto(QLabel *&imagem, class QPushButton *&botaoFoto, class QPushButton *&botaoLimpa);
// "Limpar": clears the record's photo (entering edit first), unless the window is read-only.
void LimpaFotoDoRegistro(TF_Cadastro *janela, QLabel *imagem);
void FotoDoRegistro(TF_Cadastro *janela, const QString &campoCodigo, const QString &origem);

// Register of the teachers (tprofessor) with their class and subject assignments of the
// working year (tprofessorturmas), photo and e-mail export. Codes from the counter
// UltimoProfessor; closing the window saves a pending change through Gravar's checks.
class TF_Professor : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Professor(QWidget *pai = nullptr);
    ~TF_Professor() override;

    // Photo buttons. The photo is stored with the saved record: a pending change (a new
    // teacher too) is saved first through Gravar; when that save is refused, nothing opens.
    void BtFotoClick();
    void BtLimpaFotoClick();
    void BtExportaEmailClick();
    // Excluir: the teacher with its assignments of the working year (asked when it has some).
    void ExcluiProfessor();
    // List search: the first teacher whose name is equal to or after the text.
    void PesquisaMudou(const QString &texto);
    // Opens the teacher chosen in the list on its "Pessoal" tab (double click, Enter).
    void AbreDaLista();
    void Grade1DblClick() override { AbreDaLista(); }

    // Assignment box
    void BtNovoTurmaClick();
    void BtEditarTurmaClick();
    bool BtGravarTurmaClick();
    void BtExcluirTurmaClick();
    void AbreAtribuicoes();

    QTabWidget *PageControl2 = nullptr;   // "Pessoal", "Endereço", "Turmas"
    QLineEdit *Edit1 = nullptr;           // "Nome do Professor"
    TXDBDateEdit *EditDataNasc = nullptr;
    QLineEdit *EditApelido = nullptr, *EditCPF = nullptr, *EditRG = nullptr, *EditExpedidor = nullptr;
    TGrupoOpcoes *RadioSexo = nullptr, *RadioSituacao = nullptr, *RadioTipo = nullptr;
    TXDBDateEdit *EditAdmissao = nullptr;
    QLineEdit *EditNivel = nullptr;
    QSpinBox *EditCarga = nullptr;
    TCaixaSN *Folga[5] = {};
    QPlainTextEdit *MemoObs = nullptr;
    QLabel *ImageFoto = nullptr;
    QPushButton *BtFoto = nullptr, *BtLimpaFoto = nullptr;
    QGroupBox *Grupo2 = nullptr;          // address fields
    QLabel *LbNomeEndereco = nullptr, *LbNomeTurmas = nullptr;
    QLineEdit *EditEndereco = nullptr, *EditBairro = nullptr, *EditCidade = nullptr, *EditEstado = nullptr,
              *EditCEP = nullptr, *EditTelefone = nullptr, *EditEmail = nullptr;
    QPushButton *BtExportaEmail = nullptr;
    QLineEdit *EditPesquisa = nullptr;    // "Digite o nome do professor para consulta"

    QGroupBox *BoxTurmas = nullptr;       // "PROFESSOR x TURMAS"
    QTableView *GradeTurmas = nullptr;
    TXDBLookUp *LookTurma = nullptr, *LookDisciplina = nullptr;
    QSpinBox *EditCargaTurma = nullptr;
    QLineEdit *EditAnoTurma = nullptr;
    QPushButton *BtEditarT = nullptr, *BtNovoT = nullptr, *BtGravarT = nullptr, *BtExcluirT = nullptr;
    ConsultaSql *Atribuicoes = nullptr;      // assignments of the teacher in the working year

protected:
    void novoRegistro() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    bool excluiRegistro(QString *erro) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    void estadoBox(bool editando);
    void mostraNome();
    QDataWidgetMapper *m_mapaTurmas = nullptr;
    ModeloDataset *m_modeloTurmas = nullptr;
    QSqlQueryModel *m_turmasAno = nullptr;
    bool m_boxEditando = false;
    QVariant m_atribuicoesDe;   // teacher whose assignments go with the delete under way
};

extern TF_Professor *F_Professor;

// Teacher lists: the list of teachers filtered by type and situation, the classes and their
// teachers of the working year, and the birth dates of the filtered teachers.
class TF_RelProfessores : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RelProfessores(const QString &conexao = QStringLiteral("ADConnection"), QWidget *pai = nullptr);
    ~TF_RelProfessores() override;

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

private:
    QString m_conexao;
};

extern TF_RelProfessores *F_RelProfessores;
