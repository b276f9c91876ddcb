#pragma once
#include "ControlesVinculados.h"
#include "Dm_Base.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <functional>

class QAbstractItemModel;
class QDataWidgetMapper;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class ModeloDataset;
class TDBZeros;

// The register window: a "Cadastro" tab with the code field and the edit group, a
// "Consulta - (F2)" tab with the list, the navigator and the buttons Editar, Novo, Gravar,
// Cancelar, Excluir and Fechar. A register configures it (dataset, fields, required fields,
// key source, delete checks, copies rewritten on rename, variant points) and adds nothing
// else unless it has features of its own:
//
//   TF_Cadastro::Configuracao c;
//   c.titulo = "Cadastro de Ensino";  c.cabecalho = "Cadastro de Tipo de Ensino";
//   c.dataset = Dm_Base->TGrau;
//   c.chave = TF_Cadastro::ChaveNova::Contador;  c.contador = Contador::UltimoGrau;
//   TF_Cadastro w(c);
//   auto *ed = w.adicionaCampo("Descrição do ensino", "Grau", CampoTexto(30, Caixa::Maiuscula));
//   w.exigeCampo("Grau", "O Campo Descrição Precisa ser Preenchido");
//   w.colunasLista({"Codigo", "Grau"}, {"Código", "Ensino"});
//   w.verificaExclusao("Select count(Grau) as Total From tturma where Grau = :achagrau", "...");
//
// Where a register differs from the usual one in behaviour (Fechar locked while editing, what
// closing does, Enter in the list, direct editing, ...), it says so in c.comportamento, where
// every such switch is; a new variation of behaviour is a switch there, not a flag elsewhere.
//
// Layout of a larger register, all through the calls below: inner tabs, each with its own
// edit group (adicionaAba), tabs beside "Cadastro" and the list (adicionaAbaExterna), fields
// placed in a given group (adicionaCampo with the group), a group of choices in columns
// (TGrupoOpcoes::defineColunas), several controls on one row (adicionaLinha, binding each with
// vinculaCampo), panels in the "Cadastro" tab (adicionaPainel, a TPainelDetalhe for rows of the
// record), buttons in the bar (adicionaBotao), a search above the list (adicionaPesquisa) and
// keys (atalho). An open register (or any window) is found by its class with
// RegistroJanelas::aberta: a register needs no global of its own.
//
// Saving: the edit groups' values go to the dataset, the required fields are checked in the
// order given, the key of a new record is completed, the copies of a renamed field are
// rewritten and the record is saved IN ONE TRANSACTION; the window enters Browse only when
// the save succeeded (a failure shows the database's message and keeps the typed values).
// After a save or a delete the look-up cursor and the list are read again, so the list shows
// what the table holds. A user of type "V" gets the window read-only: the buttons stay
// disabled, Enter and double click start nothing, and the register's datasets (and those
// given to somenteLeituraTambem) refuse every change while the window is open.
class TF_Cadastro : public QDialog
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Inserindo, Editando };
    // Key of a new record completed by the window; typed, auto-increment and natural keys: Nenhuma.
    // Contador takes the code when the record is saved; ContadorNoNovo when Novo is pressed (shown
    // at once; a new record cancelled afterwards leaves a gap in the codes).
    enum class ChaveNova { Nenhuma, Contador, MaiorMaisUm, ContadorNoNovo };
    enum class AoFechar { Nada, Cancela, Grava };
    // A move of the record navigator.
    enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };

    // How the window behaves, every switch in one place. A register turns on only those where it
    // differs from the usual register.
    struct Comportamento
    {
        bool fecharTravado = false;     // Fechar disabled while inserting or editing
        bool temF2 = true;              // F2 and the reset on entering the list exist
        bool listaReinicia = true;      // entering the list tab cancels and browses
        bool editarMostraCadastro = true;   // Editar shows the "Cadastro" tab
        AoFechar aoFechar = AoFechar::Nada;
        bool exclusaoExigeRegistro = false; // Excluir does nothing, asks nothing, while inserting or with no record
        bool navegacao = true;          // the record navigator and the record counter
        // The form is open to typing in every state (no Editar): Gravar saves what it shows,
        // the record shown (put into editing, and its row locked, only then) or a new one after
        // Novo or when there is no record; Novo, Gravar and Excluir stay enabled; choosing
        // another record drops what was typed.
        bool edicaoDireta = false;
        bool enterNaListaAbre = false;  // Enter in the list does what a double click does
        bool encolheEmTelaEstreita = false;   // on a screen narrower than 800 pixels: 5/6 of the size
        bool somenteLeitura = false;    // the window changes nothing, whoever the user (a viewer never does)
    };

    struct Configuracao
    {
        QString titulo;                 // window caption
        QString cabecalho;              // bold title of the header bar
        Dataset *dataset = nullptr;     // register dataset (a table, or a query with an update table)
        Tabela *consulta = nullptr;     // look-up cursor (Editar finds the code in it), optional
        bool listaNaConsulta = false;   // the list shows the look-up cursor
        QString campoCodigo = QStringLiteral("Codigo");   // empty: no code field
        QString rotuloCodigo = QStringLiteral("Código");  // caption of the code field
        ChaveNova chave = ChaveNova::Nenhuma;
        Contador contador = Contador::UltimoGrau;         // ChaveNova::Contador, ContadorNoNovo
        QString mensagemSemCodigo;      // ContadorNoNovo: shown (before the database's message) when no code can be taken
        QString sqlMaiorCodigo;                            // ChaveNova::MaiorMaisUm
        int digitos = 6;                                   // width of a completed code
        QString mensagemFalhaExclusao;  // a failed delete shows this (empty: the database's message)
        QString mensagemAlteracao;      // shown before a changed record is saved
        QString tituloConsulta = QStringLiteral("Consulta - (F2)");   // caption of the list tab
        // Object names of the bar's buttons, in order ("BtFechar", "BtNovo", ...); the others
        // are hidden. Empty: Editar, Novo, Gravar, Cancelar, Excluir, Fechar.
        QStringList barra;
        Comportamento comportamento;
    };

    explicit TF_Cadastro(const Configuracao &config, QWidget *pai = nullptr);
    ~TF_Cadastro() override;

    // --- fields ---------------------------------------------------------------------------
    // A field of an edit group (Grupo1 when none is given): label and control, bound through
    // its USER property; the label is the control's buddy. Returns the control. An empty field
    // name places a control that is not bound.
    template<class W>
    W *adicionaCampo(const QString &rotulo, const QString &campo, W *controle, QGroupBox *grupo = nullptr)
    {
        colocaNaLinha(rotulo, controle, grupo);
        vinculaControle(campo, controle);
        return controle;
    }
    // Binds a control the register laid out itself (see adicionaLinha) to a field: it follows
    // the record, is written on Gravar and takes its place in the order of the fields.
    template<class W>
    W *vinculaCampo(const QString &campo, W *controle)
    {
        vinculaControle(campo, controle);
        return controle;
    }
    // Several controls on one row of an edit group, the label the first one's buddy; returns
    // the row. The controls are bound one by one with vinculaCampo.
    QWidget *adicionaLinha(const QString &rotulo, const QList<QWidget *> &controles, QGroupBox *grupo = nullptr);
    // Shows or hides the row of an edit group that holds the control.
    void mostraLinha(QWidget *controle, bool visivel);
    // Required fields, checked on Gravar in the order given.
    void exigeCampo(const QString &campo, const QString &mensagem);
    // Value of a field in every new record.
    void valorPadrao(const QString &campo, const QVariant &valor);

    // --- layout ---------------------------------------------------------------------------
    struct Aba
    {
        QWidget *pagina = nullptr;
        QVBoxLayout *layout = nullptr;   // the page's layout: its group first, then what the register adds
        QGroupBox *grupo = nullptr;      // its edit group, or null
    };
    // An inner tab of the "Cadastro" tab (PageControl2, in place of the edit group). The first
    // tab holds Grupo1; a later one gets an edit group of its own named nomeGrupo (none when
    // empty). Every edit group is enabled with the edit state.
    Aba adicionaAba(const QString &titulo, const QString &nome, const QString &nomeGrupo = {});
    // A tab of the window after "Cadastro" and the list (PageControl1): its page, with a vertical
    // layout for what the register puts in it (no edit group).
    Aba adicionaAbaExterna(const QString &titulo, const QString &nome);
    // A panel of the "Cadastro" tab, below the edit group (or the inner tabs), or above it.
    void adicionaPainel(QWidget *painel, int esticar = 0, bool acima = false);
    // A button of the bottom bar, before Fechar (or after it).
    QPushButton *adicionaBotao(const QString &texto, const QString &nome, const QString &dica = {},
                               bool depoisDeFechar = false);
    // A search edit above the list (nome: its object name), with the label as buddy and, when
    // given, the choices of "Consultar por" beside it (padrao: the one chosen at first). Entering
    // the list empties the text, chooses padrao again and puts the focus in the edit; Enter in
    // it moves to the list. pesquisaMudou tells every change of the text or of the choice.
    QLineEdit *adicionaPesquisa(const QString &rotulo, const QString &nome, Caixa caixa = Caixa::Maiuscula,
                                const QStringList &consultarPor = {}, int padrao = 0);
    QList<QRadioButton *> opcoesPesquisa() const { return m_opcoesPesquisa; }
    int opcaoPesquisa() const;
    // A key of the register: anywhere in the window, or only in one control.
    void atalho(int tecla, std::function<void()> acao, QWidget *alvo = nullptr);

    void colunasLista(const QStringList &campos, const QStringList &titulos);
    // The list shows a model of the register's own (a search, say) in place of the register's
    // dataset: the window neither follows its rows nor moves the register with them; the
    // register does that itself (Grade1DblClick). The window does not take the model over.
    void listaPropria(QAbstractItemModel *modelo);
    // The list shows a dataset of the register's own (a search query): these columns, with these
    // titles (the field names when none); it is read again after a save or a delete.
    ModeloDataset *listaPropria(Dataset *ds, const QStringList &campos, const QStringList &titulos = {});
    // A check that refuses a delete: the statement's first column of the first row (a count)
    // must be below 1. Every parameter of the statement receives the record's code.
    void verificaExclusao(const QString &sql, const QString &mensagem);
    // Copies of a field kept in other tables: when the field's value on save differs from
    // the value it had when the insert or edit began, the statements run inside the save's
    // transaction with :novo, :antigo and, for any other :Nome, the field Nome of the record.
    // Their own errors are ignored, unless copiasObrigatorias: then a copy that fails fails the
    // save, and nothing is written. exigeAntigo: nothing when the old value is empty.
    void propagaRenomeacao(const QString &campo, const QStringList &sqls, bool exigeAntigo = false,
                           bool copiasObrigatorias = false);
    // Another dataset of the window gets the viewer's rule: read-only while the window is open.
    void somenteLeituraTambem(Dataset *ds);

    // --- handlers -----------------------------------------------------------------------
    void BtNovoClick();
    void BtEditarClick();
    bool BtGravarClick();     // true when saved
    void BtCancelarClick();
    void BtExcluirClick();
    void BtFecharClick();
    void TeclaF2();
    // The navigator's buttons: a pending change is dropped, the focus goes to the code.
    void navega(Navegacao para);
    // Double click on the list (default: shows the "Cadastro" tab).
    virtual void Grade1DblClick();

    Estado estado() const { return m_estado; }
    bool somenteLeitura() const { return m_somenteLeitura; }
    const Configuracao &configuracao() const { return m_cfg; }
    Dataset *dataset() const { return m_cfg.dataset; }
    QWidget *controleDe(const QString &campo) const;
    // Area of the list tab for the register's own controls (below the list).
    QVBoxLayout *areaConsulta() const { return m_areaConsulta; }
    // Gives the focus to a control, showing the inner tab that holds it.
    void focaControle(QWidget *controle);

    // Controls (object names as the windows name them)
    QLabel *LbCabecalho = nullptr;
    QLabel *LbTotalReg = nullptr;     // "Total de Reg."
    QLabel *LbRegistro = nullptr;     // position / number of records
    QTabWidget *PageControl1 = nullptr;
    QWidget *Cadastro = nullptr;
    QWidget *Consulta = nullptr;
    QTabWidget *PageControl2 = nullptr;   // inner tabs, when the register has them
    TDBZeros *DBZeros1 = nullptr;
    QGroupBox *Grupo1 = nullptr;
    QTableView *Grade1 = nullptr;
    QWidget *Navegador1 = nullptr;
    QToolButton *BtPrimeiro = nullptr, *BtAnterior = nullptr, *BtProximo = nullptr, *BtUltimo = nullptr;
    QPushButton *BtEditar = nullptr, *BtNovo = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr,
                *BtExcluir = nullptr, *BtFechar = nullptr;

signals:
    void pesquisaMudou();

protected:
    // Variant points in code: defaults of a new record beyond valorPadrao, checks after the
    // required fields (false stops the save; the check shows its message), after a save.
    virtual void novoRegistro() {}
    virtual bool validaGravacao() { return true; }
    virtual void aposGravar(bool /*inclusao*/) {}
    // The value a field copied by propagaRenomeacao had when the insert or edit began.
    QVariant valorAntigo(const QString &campo) const;
    // Variant points of Excluir, in the order it runs them: the question asked (none when
    // empty: a register that checks before it asks does both in podeExcluir); after the
    // answer "Sim" and the checks of verificaExclusao, the register's own checks (false stops;
    // the check shows its message); the delete itself (false: *erro is shown, unless the
    // configuration gives mensagemFalhaExclusao). An override of excluiRegistro that deletes
    // rows of other tables with the record uses excluiComDependentes.
    virtual QString perguntaExclusao();
    virtual bool podeExcluir() { return true; }
    virtual bool excluiRegistro(QString *erro);

    // A statement of the register with its bound values.
    struct Instrucao
    {
        QString sql;
        QVariantMap valores;   // ":nome" -> value
    };
    // Deletes the record with rows of other tables in ONE transaction: the record's row lock is
    // taken first and its transaction holds the statements and the delete; when any of them
    // fails nothing is deleted and *erro holds the database's message.
    bool excluiComDependentes(const QList<Instrucao> &dependentes, QString *erro);

    // Run each time the program shows the register (as TJanela::aoMostrar), after the register
    // has taken its first state: the lists the register reads for the working year, and the like.
    virtual void aoMostrar() {}

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;
    // Tab, Shift+Tab and Enter go through the controls in the order they are laid out.
    bool focusNextPrevChild(bool proximo) override;

private:
    struct Propagacao
    {
        QString campo;
        QStringList sqls;
        bool exigeAntigo = false;
        bool obrigatorias = false;
        QVariant antigo;
    };
    struct Verificacao
    {
        QString sql, mensagem;
    };
    struct Atalho
    {
        int tecla;
        std::function<void()> acao;
        QPointer<QWidget> alvo;
    };
    struct Protegido
    {
        QPointer<Dataset> ds;
        bool era;
    };

    void colocaNaLinha(const QString &rotulo, QWidget *controle, QGroupBox *grupo);
    void vinculaControle(const QString &campo, QWidget *controle);
    QFormLayout *formDe(QGroupBox *grupo) const;
    QGroupBox *novoGrupo(const QString &nome, QWidget *pai);
    void montaJanela();
    void montaBarra(QHBoxLayout *barra);
    void aplicaEstado(Estado e);
    void atualizaContador();
    void cancelaPendente();
    void ordenaPorCodigo();
    void lembraValores();
    bool inicioEdicao();
    bool iniciaEdicaoDireta();
    void novoDoDataset();
    QString proximoCodigoMaior();
    bool gravaComCopias();
    bool confereControles();
    bool numaTransacao(const std::function<bool()> &passos);
    bool verificaExclusoes(bool &recusado);
    void atualizaListas();
    void entrouNaLista();
    void focaPrimeiroCampo();
    // The first field that takes typing on the inner tab shown (the first field of the form
    // without inner tabs); the focus stays where it is when the tab has none.
    void focaPrimeiroCampoDaAba();
    void instalaFiltro();
    // The state the register takes the first time it is shown.
    void primeiroEstado();
    void poeModeloLista(QAbstractItemModel *modelo);
    bool linhaDaLista(int linha);

    Configuracao m_cfg;
    QPointer<Dataset> m_ds;
    QPointer<Tabela> m_cons;
    QString m_erro;
    Estado m_estado = Estado::Navegando;
    bool m_somenteLeitura = false;
    QList<Protegido> m_protegidos;
    bool m_mostrada = false;
    ModeloDataset *m_modeloCampos = nullptr;
    ModeloDataset *m_modeloLista = nullptr;
    QDataWidgetMapper *m_mapa = nullptr;
    QVBoxLayout *m_layoutCadastro = nullptr;
    int m_paineisAcima = 0;
    QHBoxLayout *m_barra = nullptr;
    QVBoxLayout *m_areaConsulta = nullptr;
    QList<QGroupBox *> m_grupos;
    QList<QPair<QString, QPointer<QWidget>>> m_campos;
    QList<QPair<QString, QString>> m_exigidos;
    QList<QPair<QString, QVariant>> m_padroes;
    QList<Verificacao> m_verificacoes;
    QList<Propagacao> m_propagacoes;
    QList<Atalho> m_atalhos;
    QLineEdit *m_pesquisa = nullptr;
    QList<QRadioButton *> m_opcoesPesquisa;
    int m_opcaoPadrao = 0;
    bool m_reiniciandoPesquisa = false;
    QString m_codigoProposto;
};
