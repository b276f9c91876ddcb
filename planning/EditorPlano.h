#pragma once
#include "DadosPlanos.h"
#include "Janela.h"

#include <QList>
#include <QPointer>

class ConsultaSql;
class Dataset;
class ModeloDataset;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTableView;
class QVBoxLayout;
class Tabela;
class TXDBLookUp;

// The base of the plan editors (annual, bimonthly, lesson plans). The plan shown is the current
// row of the plan's dataset of the data module. Its boxes "Turma" (series), "Componente
// Curricular", "Professor" and "Unidade Temática" and the fields each editor adds are bound to the
// plan: a change typed or picked puts the plan into editing by itself (a new plan when there is
// none). Beside the boxes: the series register, the subject and teacher searches, the theme panel
// ("R") and the thematic-unit register. The bottom bar: the record navigator, Editar, Novo,
// Gravar, Excluir, "Consulta" (the panel of the plan list with its filter boxes) and Fechar.
//
// Saving a plan ("Gravar", and moving off a changed plan: the navigator, a plan chosen in the list,
// Novo, closing the window) checks its required values (RegrasPlanos::exigidos) and, for a teacher
// user, that the plan is the teacher's (RegrasPlanos::recusaDoDono, on the plan as stored and as
// it would be saved); a refused or failed save shows its message and keeps the plan in editing with
// what was typed, and the move does not happen. An unchanged plan in editing is dropped on moving.
// Excluir deletes only a teacher's own plan. A teacher user sees only the plans of the linked
// teacher (the dataset is filtered while the window is open), chooses among the subjects assigned
// to the teacher in the working year, and finds only the teacher in the teacher box and search.
//
// What sets one editor apart is given here: its kind and dataset, its texts, how its themes are
// listed, and the hooks below (the fields and filters it adds, the values of a new plan, what it
// refreshes when the plan, the subject or the theme changes).
class TEditorPlano : public TJanela
{
    Q_OBJECT
public:
    struct Configuracao
    {
        TipoPlano tipo = TipoPlano::Anual;
        Tabela *dataset = nullptr;
        QString titulo;            // window caption
        QString cabecalho;         // heading panel
        QString tituloConsulta;    // heading of the plan list panel
        QString perguntaExclusao;  // the question before a delete
        QString rotuloFiltroDisciplina = QStringLiteral("Componente curricular");   // the list's subject filter
        DadosPlanos::FormaTemas formaTemas = DadosPlanos::FormaTemas::PorPartes;
        // Columns of the plan list: fields of the list and their titles (a field's name when empty).
        QStringList camposLista, titulosLista;
    };

    TEditorPlano(const Configuracao &config, QWidget *pai, const QString &conexao);
    ~TEditorPlano() override;

    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };

    // --- the bar ------------------------------------------------------------------------------
    void BtNovoClick();
    void BtEditarClick();
    bool BtGravarClick();       // true when the plan is saved (or nothing was pending)
    void BtExcluirClick();
    void BitBtn2Click();        // "Consulta"
    // The navigator: a changed plan is saved first; false when it could not be (no move).
    bool navega(Movimento m);

    // --- boxes and searches -------------------------------------------------------------------
    void SpeedButton1Click();   // subject search
    void SpeedButton3Click();   // teacher search
    void SpeedButton2Click();   // series register
    void SpeedButton15Click();  // thematic-unit register
    void SpeedButton16Click();  // "R": the theme panel
    // The theme list (qTemas) rebuilt from the series and subject boxes and the search text.
    void Edit1Change();

    // --- theme panel ---------------------------------------------------------------------------
    void sButton2Click();       // "Registra e Fecha"
    void sButton3Click();       // "Fecha sem Registrar"
    void DBGrid1DblClick();

    // --- plan list panel -----------------------------------------------------------------------
    void FiltraPlanos();
    void SMDBGrid1DblClick();   // moves to the plan of the list's current row
    void BitBtn3Click();        // "Fechar" of the list

    Dataset *plano() const;
    // Whether there is a plan shown: a row of the dataset, or one being inserted.
    bool temPlano() const;

    // Controls (object names as the windows name them)
    QLabel *LbCabecalho = nullptr;
    TXDBLookUp *DBLookupComboBox2 = nullptr;   // "Turma" (series)
    TXDBLookUp *DBLookupComboBox1 = nullptr;   // "Componente Curricular"
    TXDBLookUp *DBLookupComboBox3 = nullptr;   // "Professor"
    TXDBLookUp *DBLookupComboBox4 = nullptr;   // "Unidade Temática"
    QToolButton *SpeedButton2 = nullptr, *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton15 = nullptr;
    QWidget *Navegador1 = nullptr;
    QToolButton *BtPrimeiro = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr, *BtUltimo = nullptr;
    QPushButton *BtEditar = nullptr, *BtNovo = nullptr, *BtGravar = nullptr, *BtExcluir = nullptr, *BitBtn2 = nullptr,
                *BtFechar = nullptr;
    // Theme panel "UNIDADES TEMÁTICAS"
    QFrame *SMFramePanel3 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *sButton2 = nullptr, *sButton3 = nullptr;
    // Plan list panel
    QFrame *SMFramePanel2 = nullptr;
    QTableView *SMDBGrid1 = nullptr;
    TXDBLookUp *XDBLookUp3 = nullptr, *XDBLookUp1 = nullptr, *XDBLookUp2 = nullptr;   // series, subject, teacher
    QToolButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr;   // their "L"
    QPushButton *BitBtn3 = nullptr;
    // The window's lists
    ConsultaSql *qSeries = nullptr, *qDisciplinas = nullptr, *qProfessores = nullptr, *qTemas = nullptr,
                *qFiltro = nullptr;

protected:
    const Configuracao &configuracao() const { return m_cfg; }
    // Where an editor lays its own fields, below the theme row.
    QVBoxLayout *areaPlano() const { return m_areaPlano; }
    // Where an editor adds filters of its own to the plan list (before the series box).
    QHBoxLayout *areaFiltros() const { return m_areaFiltros; }
    // Binds a control to a field of the plan through the control's USER property.
    void vincula(const QString &campo, QWidget *controle);
    // A memo in which Enter moves on to the next control instead of breaking the line.
    void enterSegue(QWidget *memo);
    // Puts the plan into editing (a new plan when there is none); false, after the database's
    // message, when it cannot be.
    bool poeEmEdicao();
    // Writes a value to a field of the plan, putting it into editing; false when it cannot be.
    bool escreve(const QString &campo, const QVariant &valor);
    // Saves the plan in editing as Gravar does (checks, owner, Post); false after the message.
    bool gravaPlano();
    // The five values that match other plans to this one.
    DadosPlanos::ChavePlano chave() const;
    // Shows the plan's values in the bound controls again.
    void mostraPlano();
    // A panel shown in front of the plan (hidden at first), under its heading; while one is
    // shown the plan's controls are disabled.
    QFrame *painel(const QString &nome, const QString &titulo);
    void mostraPainel(QFrame *p);
    void escondePainel(QFrame *p);

    // --- hooks of an editor --------------------------------------------------------------------
    // Values of a new plan (ano is set already when the table has it).
    virtual void novoPlano(Dataset &) {}
    // After the plan shown changed: opening, a move, Novo, Editar, Gravar, Excluir, Consulta, a
    // plan chosen in the list.
    virtual void planoMudou() {}
    // After the subject search chose a subject, and when the subject box is left.
    virtual void disciplinaMudou() {}
    // When the theme box is left, after "R", after a double click on a theme of the panel.
    virtual void temaMudou() {}
    // The editor's own filters of the plan list.
    virtual void completaFiltro(DadosPlanos::FiltroPlanos &) {}

    void aoMostrar() override;
    void done(int r) override;
    void reject() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    struct Vinculo
    {
        QString campo;
        QPointer<QWidget> controle;
    };
    void montaJanela();
    void montaBarra(QHBoxLayout *barra);
    void montaPainelTemas();
    void montaPainelLista();
    void escreveDoControle(const Vinculo &v);
    void aplicaPadroes();
    void escolhe(TXDBLookUp *caixa, const QString &campo, const QString &codigo);
    void habilitaBarra(bool navegacao);
    // Leaves the plan shown: saves it when changed, drops it otherwise; false when it could not be saved.
    bool saiDoPlano();
    void escolheTema();
    void abreListas();
    void defineRestricao(bool ativa);

    Configuracao m_cfg;
    QPointer<Tabela> m_ds;
    QVBoxLayout *m_areaPlano = nullptr;
    QHBoxLayout *m_areaFiltros = nullptr;
    QWidget *m_conteudo = nullptr;
    QList<Vinculo> m_vinculos;
    QList<QFrame *> m_paineis;
    QList<QPointer<QWidget>> m_enterSegue;
    ModeloDataset *m_modeloTemas = nullptr, *m_modeloFiltro = nullptr;
    bool m_carregando = false;
    bool m_alterado = false;       // the plan in editing was changed (its defaults aside)
    bool m_restrito = false;
    QString m_disciplinaBuscada;   // the subject last chosen through the subject search
    QString m_professorBuscado;    // the teacher last chosen through the teacher search
};
