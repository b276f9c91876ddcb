#pragma once
#include "DadosHistorico.h"
#include "Janela.h"
#include "SeriesHistorico.h"

#include <optional>

class ModeloLinhas;
class PainelEducacaoFisica;
class PainelTransferencia;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class TCampoBusca;

// "Histórico escolar": one student's transcript, a series, year or adult-education stage at a
// time. The mode ("Série", "Ano", "EJA") and the position in its list choose the view: the
// student's rows of that code (and, in "Série" and "Ano", of that course system), with the
// columns of its group. Subjects are added and deleted, the school header of a year is
// registered, marks are edited in the grid or in the row panel and saved with "Gravar
// Edição", a year is built from the grade book; the side panels keep physical education and
// the transfer. The student is the one the student chooser confirmed (the main data module's
// TAluno1 when it is there, else the working context's AlunoSelecionado).
class TF_Historico1 : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Historico1(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    // Handlers, named as the buttons they serve.
    void BtEditarClick();   // the view switch
    void BtGravarClick();
    void BtCancelarClick();
    void BitBtn1Click();    // "Adicionar"
    void BitBtn9Click();    // "Excluir" one subject
    void BitBtn2Click();    // "Excluir" the series year
    void BitBtn3Click();    // "Registra Unidade Escolar"
    void Grade1DblClick();  // the row panel
    void BitBtn11Click();   // "Grava / Sai"
    void BitBtn8Click();    // "Observações"
    void BitBtn10Click();   // "Selecionar aluno"
    void BitBtn12Click();   // shows "ANO PARA MONTAR"
    void BitBtn13Click();   // builds the year typed there
    void BtFecharClick();

    // The view applied: its code ("" before one is chosen) and the course ("F" or "E").
    QString SerieEditada() const { return m_visao ? m_visao->codigo : QString(); }
    QString TipoEnsino() const;
    QString AlunoEditado() const { return m_aluno.codigo; }
    // The header of the current series year, as the header dialog edits it.
    DadosHistorico::Cabecalho Cabecalho;

    QLabel *Panel2 = nullptr, *Panel6 = nullptr, *Panel8 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QListWidget *Lista1 = nullptr, *Lista2 = nullptr, *Lista3 = nullptr;
    QTableView *Grade1 = nullptr;
    ModeloLinhas *Linhas = nullptr;
    QLineEdit *EdEstabelecimento = nullptr, *EdAno = nullptr, *EdCidade = nullptr, *EdEstado = nullptr,
              *EdResultado = nullptr, *EdDiasLetivos = nullptr;
    QPushButton *BitBtn3 = nullptr;
    TCampoBusca *Db1 = nullptr;
    QLineEdit *CargaCH = nullptr, *EditNota = nullptr;
    QDoubleSpinBox *RxAD = nullptr, *RxFalta = nullptr;
    QLabel *LbRxAD = nullptr, *LbRxFalta = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn9 = nullptr;
    QPushButton *BtEditar = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr, *BitBtn2 = nullptr, *BitBtn8 = nullptr,
                *BitBtn12 = nullptr, *BitBtn10 = nullptr, *BtFechar = nullptr;
    // the row panel
    QFrame *Panel13 = nullptr;
    QLabel *LbEscolaAno = nullptr;
    QLineEdit *EdDisciplina = nullptr, *EdNotaFinal = nullptr, *EdAulasDadas = nullptr, *EdFaltas = nullptr,
              *EdCH = nullptr;
    QPushButton *BitBtn11 = nullptr;
    // the build panel
    QFrame *Panel15 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *BitBtn13 = nullptr;
    // the side panels
    QTabWidget *Paineis = nullptr;
    PainelEducacaoFisica *EducacaoFisica = nullptr;
    PainelTransferencia *Transferencia = nullptr;

    // Writes the grid's changed rows (one transaction); false, after the database's message,
    // when they could not be written (they stay as typed).
    bool salva();
    // The grid's changed rows and what the transfer record's fields hold; false after the
    // database's message.
    bool salvaTudo();
    // The opening, run each time the window shows: the student confirmed, the side panels and
    // the view of the mode and position chosen.
    void abre();

protected:
    void aoMostrar() override;
    void done(int r) override;

private:
    SeriesHistorico::Modo modo() const;
    QListWidget *listaDoModo() const;
    void mostraListaDoModo();
    void modoClicado(QRadioButton *botao);
    void leVisao();
    void aplicaColunas(const QList<int> &visiveis);
    int linhaAtual() const;
    void mostraCabecalhoDaLinha();
    DadosHistorico::Cabecalho cabecalhoDaLinha(int linha) const;
    bool registraCabecalho();
    void habilitaEdicao(bool editando);

    DadosHistorico::AlunoHistorico m_aluno;
    std::optional<SeriesHistorico::Visao> m_visao;
    QList<int> m_colunas;   // the grid columns shown
};
